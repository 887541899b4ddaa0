/*
 * Resizes a rectangle stored as a polygon of four corners, and renames it. Execute takes a
 * snapshot and the starting size, then runs the dialog with callbacks that share one size
 * variable. A valid width or height goes straight to the element through ApplySize. OK posts the
 * starting and final values as one action, and any other ending restores the snapshot.
 */
#include "ui/canvas/Editors/CRectangleEditor.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/Actions/CIA_RectItemModified.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Editors/CShapeSnapshot.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

namespace
{
// Points 1 and 2 at the width, 2 and 3 at the height; point 0 stays the origin.
void ApplySize(CDDItem* pane, CPolyBIG* polygon, const CPoint& size)
{
    // Needs at least four points, which Execute checks before the dialog opens. For a size of (60,
    // 30), point 1 gets x 60, point 2 becomes (60, 30) and point 3 gets y 30; the other
    // coordinates keep their values.
    std::vector<CPoint> points = polygon->GetPoints();
    points[1].x = size.x;
    points[2].x = size.x;
    points[2].y = size.y;
    points[3].y = size.y;
    polygon->SetPoints(points);
    pane->GetElement()->AlignComponentsLeftTop(nullptr);
    UEditorDialogs::RedrawResized(pane);
    UEditorDialogs::RefreshCanvas();
}
} // namespace

CRectangleEditor& CRectangleEditor::Instance()
{
    static TNeverDestroyed<CRectangleEditor> editor;
    return *editor;
}

void CRectangleEditor::PrepareDialog(CCompositeItemGeometry* element, const CPoint& size)
{
    UEditorDialogs::SetLength(mDialog, kWidthField, size.x, true);
    UEditorDialogs::SetLength(mDialog, kHeightField, size.y, true);
    VKUPP::SetLEditTextValue(mDialog, kNameField, element->GetName());
    UEditorDialogs::SetUnitLabel(mDialog, kWidthUnit);
    UEditorDialogs::SetUnitLabel(mDialog, kHeightUnit);
}

void CRectangleEditor::Execute(LCommander* application, CDDItem* pane)
{
    auto* polygon = UEditorDialogs::EditedComponent<CPolyBIG>(
        pane, "Sorry, the given item doesn't contain a polygon component", __PRETTY_FUNCTION__);
    if (polygon == nullptr) {
        return;
    }
    if (polygon->GetNumberOfPoints() < 4) {
        // Not a rectangle's four corners: nothing to size.
        VKUAlerts::ShowInternalError("Sorry, the given item doesn't contain a polygon component");
        return;
    }
    CCompositeItemGeometry* element = pane->GetElement();
    // Taken before the dialog runs, because the edits change the element itself.
    const CShapeSnapshot opened(*element);
    // Point 2 is the corner opposite the origin, so its x is the width and its y the height.
    const CPoint initial = polygon->GetPoints()[2];
    const std::string initialName = element->GetName();
    CPoint size = initial;

    const bool accepted = UModalDialog::Run(
        kDialogID, application, mDialog, [&](LWindow&) { PrepareDialog(element, size); },
        [&](LWindow&) {
            // Checked at OK and not while typing, so a size may be tried out first; on failure
            // nothing is posted.
            if (!UEditorDialogs::AcceptInsideWorksheet(pane, txt_RectangleOutsideWorksheetText)) {
                return false;
            }
            LCommander::PostToChain(
                std::make_unique<CIA_RectItemModified>(pane, initial, initialName, size,
                                                       VKUPP::GetLEditTextValue(mDialog, kNameField)),
                application);
            return true;
        },
        [&](LWindow&, MessageT message) {
            // Other messages, such as one from the name field, change nothing live; the name is
            // read at OK.
            if (message != kWidthField && message != kHeightField) {
                return;
            }
            const double value = UEditorDialogs::GetLength(mDialog, message);
            // A smaller value is ignored and the last accepted size stays: typing 0.5 over a width
            // of 60 leaves 60 in the shape and in the posted action.
            if (value >= kMinimumSize) {
                (message == kWidthField ? size.x : size.y) = value;
                ApplySize(pane, polygon, size);
            }
        });
    if (!accepted) {
        UEditorDialogs::RestoreShape(pane, opened);
    }
}
