/*
 * Gathers small helpers that the canvas dialogs call at the start, during and at the end of their
 * work. Lengths pass through the preferred unit on their way in and out of a field, so callers
 * deal in millimetres alone. The Require functions check a pointer before handing it on, and the
 * last group judges, restores and redraws an edited element.
 */
#include "ui/canvas/Editors/UEditorDialogs.h"

#include "Source/Layouts/Actions/UActionSteps.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LAction.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LView.h"
#include "platform/framework/StDialogHandler.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Editors/CShapeSnapshot.h"
#include "ui/toolkit/fields/VKUPP.h"

// Asked anew at each call and not stored, so GetLength and SetLength follow the preference of the
// moment. A field filled under one unit must be read under the same one.
SInt32 UEditorDialogs::Unit()
{
    return UUnits::GetPreferredUnit();
}

void UEditorDialogs::SetUnitLabel(LView* dialog, PaneIDT paneID)
{
    VKUPP::SetLStaticTextValue(dialog, paneID, UUnits::GetUnitStr(Unit(), true));
}

double UEditorDialogs::GetLength(LView* dialog, PaneIDT paneID)
{
    return UUnits::Unit2MM(Unit(), VKUPP::GetCtrlDoubleValue(dialog, paneID));
}

void UEditorDialogs::SetLength(LView* dialog, PaneIDT paneID, double mm, bool quiet)
{
    VKUPP::SetCtrlDoubleValue(dialog, paneID, UUnits::MM2Unit(Unit(), mm), quiet);
}

CWorksheet* UEditorDialogs::RequireWorksheet(const char* function)
{
    // A borrowed pointer: EData stays the owner, and the caller must not delete it.
    CWorksheet* worksheet = EData.edWorksheet.get();
    CErr::CheckNull(worksheet, function, "No valid worksheet reference");
    return worksheet;
}

CCompositeItemGeometry* UEditorDialogs::RequireElement(CDDItem* pane, const char* function)
{
    // A null pane is turned into a null element, so one check covers both cases. The function
    // argument is the caller's name for the report.
    CCompositeItemGeometry* element = pane != nullptr ? pane->GetElement() : nullptr;
    CErr::CheckNull(element, function, "Failed to fetch geometry");
    return element;
}

LWindow* UEditorDialogs::RequireDialog(StDialogHandler& handler, const char* function)
{
    LWindow* dialog = handler.GetDialog();
    CErr::CheckNull(dialog, function, "Failed to fetch window reference from dialog");
    return dialog;
}

void UEditorDialogs::ShowInternalError(const char* text)
{
    VKUAlerts::ShowInternalError(text);
}

bool UEditorDialogs::AcceptInsideWorksheet(CDDItem* pane, STextKey outsideText)
{
    // Only a test: the element is neither moved nor shrunk, and the caller must keep its dialog
    // open on false.
    if (pane->IsInsideWorksheet()) {
        return true;
    }
    VKUAlerts::ShowAlertStr(txt_OutsideWorksheetTitle, outsideText);
    return false;
}

void UEditorDialogs::RestoreShape(CDDItem* pane, const CShapeSnapshot& opened)
{
    // Called before the shape changes, while the pane still stands where the edited element was.
    pane->Refresh();
    opened.Restore(*pane->GetElement());
    // Restore has also put back the element's position, so the pane is placed after it and redrawn
    // last.
    pane->PlaceAtPixelPosition();
    RedrawResized(pane);
}

void UEditorDialogs::RedrawResized(CDDItem* pane)
{
    UActionSteps::RedrawResized(pane);
}

void UEditorDialogs::RefreshCanvas()
{
    // The canvas may be absent; there is then nothing to redraw.
    if (EData.edCanvas != nullptr) {
        EData.edCanvas->Refresh();
    }
}
