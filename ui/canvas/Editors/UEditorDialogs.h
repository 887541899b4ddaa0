#pragma once

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/system/MacTypes.h"

class CDDItem;
class CShapeSnapshot;
class CWorksheet;
class LAction;
class LCommander;
class LView;
class LWindow;

// What the element editors and the worksheet dialogs share: lengths shown in the user's unit
// (the model works in millimetres), the checks every Execute starts with, and posting the one
// action a dialog ends with.
class UEditorDialogs
{
public:
    // The preference QVUnits.
    static SInt32 Unit();
    // The unit's short name as the static text of the pane.
    static void SetUnitLabel(LView* dialog, PaneIDT paneID);
    // A number field read in the unit, answered in millimetres.
    static double GetLength(LView* dialog, PaneIDT paneID);
    // Millimetres shown in the unit.
    static void SetLength(LView* dialog, PaneIDT paneID, double mm, bool quiet);

    // The open worksheet, the pane's element and the dialog window: a missing one is a
    // programming error that ends the program.
    static CWorksheet* RequireWorksheet(const char* function);
    static CCompositeItemGeometry* RequireElement(CDDItem* pane, const char* function);
    static LWindow* RequireDialog(StDialogHandler& handler, const char* function);

    // The common start of an editor: the worksheet open and the pane's element there (both
    // required), and its first component of the editor's kind; else the internal-error alert
    // with the text, and null.
    template <class Component>
    static Component* EditedComponent(CDDItem* pane, const char* notOfTheKind, const char* function)
    {
        RequireWorksheet(function);
        auto* component = dynamic_cast<Component*>(RequireElement(pane, function)->GetBIGAtIndex(0));
        if (component == nullptr) {
            ShowInternalError(notOfTheKind);
        }
        return component;
    }

    // OK with the element inside the worksheet; otherwise the alert (string list 300, title
    // 110 and the editor's text) and false: the dialog stays open.
    static bool AcceptInsideWorksheet(CDDItem* pane, STextKey outsideText);
    // Cancel: the element's shape as the editor found it, and the pane in step.
    static void RestoreShape(CDDItem* pane, const CShapeSnapshot& opened);

    // The pane's frame fitted to its element, and the element drawn anew.
    static void RedrawResized(CDDItem* pane);
    static void RefreshCanvas();

private:
    static void ShowInternalError(const char* text);
};
