#pragma once

#include "foundation/CPoint/CPoint.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"
#include "platform/system/MacTypes.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCompositeItemGeometry;
class CDDItem;
class CPolyBIG;
class CShapeSnapshot;
class LCommander;
class LWindow;

// The modal dialog of a polygon or line: mirrors it, scales it (the scale-factor dialog),
// makes a polygon a line or a line a polygon, and renames it. Changes show at once; Cancel
// puts the element back as it was, OK posts one undoable change.
class CPolygonEditDialog
{
public:
    static constexpr std::int32_t kDialogID = kPolygonEditDialog;
    static constexpr PaneIDT kPEMirrorLR = 22003;
    static constexpr PaneIDT kPEMirrorUD = 22004;
    static constexpr PaneIDT kPEScale = 22005;
    static constexpr PaneIDT kMakePolygon = 22006;
    static constexpr PaneIDT kMakeLine = 22007;
    static constexpr PaneIDT kNameField = 22015;

    static CPolygonEditDialog& Instance();
    ~CPolygonEditDialog();

    // Notes the element's shape and fills the dialog; false (after an alert) when the
    // element is no polygon.
    bool PrepareDialog(CDDItem* pane);
    void Execute(LCommander* application, CDDItem* pane);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CPolygonEditDialog();
    template <class T> friend class TNeverDestroyed;

    void Mirror(CDDItem* pane, bool xAxis);
    void SetKind(CDDItem* pane, bool polygon);

    LWindow* mDialog = nullptr;
    bool mIsLine = false;
    bool mInitialClosed = true;
    SInt32 mInitialSubType = 1;
    CCompositeItemGeometry* mElement = nullptr;
    CPolyBIG* mPolygon = nullptr;
    std::vector<CPoint> mInitialPoints;
    std::unique_ptr<CShapeSnapshot> mOpened;
};
