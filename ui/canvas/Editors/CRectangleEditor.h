#pragma once

#include "foundation/CPoint/CPoint.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>

class CCompositeItemGeometry;
class CDDItem;
class LCommander;
class LWindow;

// The modal editor of a rectangle's width, height and name. Sizes change the element live;
// Cancel puts it back as it was, OK posts one undoable change.
class CRectangleEditor
{
public:
    static constexpr std::int32_t kDialogID = kRectangleEditorDialog;
    static constexpr PaneIDT kWidthField = 17013;
    static constexpr PaneIDT kHeightField = 17014;
    static constexpr PaneIDT kNameField = 17015;
    static constexpr PaneIDT kWidthUnit = 17016;
    static constexpr PaneIDT kHeightUnit = 17017;
    // Sizes below this (millimetres) are not taken.
    static constexpr double kMinimumSize = 1.0;

    static CRectangleEditor& Instance();

    // Width and height (the size point, millimetres) in the unit, the element's name, the
    // unit labels; shows the window.
    void PrepareDialog(CCompositeItemGeometry* element, const CPoint& size);
    void Execute(LCommander* application, CDDItem* pane);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CRectangleEditor() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mDialog = nullptr;
};
