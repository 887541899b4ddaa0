#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>

class CCompositeItemGeometry;
class CDDItem;
class COvalBIG;
class LCommander;
class LWindow;

// The modal editor of a circle's radius and name. The radius changes the element live;
// Cancel puts it back as it was, OK posts one undoable change.
class CCircleEditor
{
public:
    static constexpr std::int32_t kDialogID = kCircleEditorDialog;
    static constexpr PaneIDT kRadiusField = 16013;
    static constexpr PaneIDT kNameField = 16014;
    static constexpr PaneIDT kRadiusUnit = 16015;
    // Radii below this (millimetres) are not taken.
    static constexpr double kMinimumRadius = 1.0;

    static CCircleEditor& Instance();

    void PrepareDialog(CCompositeItemGeometry* element, COvalBIG* oval);
    void Execute(LCommander* application, CDDItem* pane);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CCircleEditor() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mDialog = nullptr;
};
