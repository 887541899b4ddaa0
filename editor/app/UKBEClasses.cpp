#include "editor/app/UKBEClasses.h"

#include "editor/dialogs/Comparison/CCompDBC.h"
#include "editor/dialogs/UDialogClasses.h"
#include "editor/windows/CKBEMainWindow.h"

#include "platform/framework/URegistrar.h"
#include "ui/canvas/Info/CCIGPane.h"
#include "ui/canvas/Rulers/CRulerPane.h"
#include "ui/toolkit/UToolkitClasses.h"

void UKBEClasses::RegisterClasses()
{
    // --- Shell: the class library's and the toolkit's classes ('MsWn', 'DblT', 'ABal', ...)
    URegistrar::RegisterStandardClasses();
    UToolkitClasses::RegisterClasses();
    // The preview of one element, shared with the planner's information dialogs.
    CCIGPane::RegisterClass();

    // --- Main window (element view, element list, component list, rulers)
    CKBEMainWindow::RegisterClasses();
    CRulerPane::RegisterClass();

    // --- Generator, alignment and tool dialogs
    UDialogClasses::RegisterClasses();

    // --- Library dialogs, preferences and comparison
    CCompDBC::RegisterClass();
}
