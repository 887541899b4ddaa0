#include "editor/app/UKBEClasses.h"

#include "editor/dialogs/Comparison/CCompDBC.h"

#include "platform/framework/URegistrar.h"
#include "ui/canvas/Info/CCIGPane.h"
#include "ui/toolkit/UToolkitClasses.h"

void UKBEClasses::RegisterClasses()
{
    // --- Shell: the class library's and the toolkit's classes ('MsWn', 'DblT', 'ABal', ...)
    URegistrar::RegisterStandardClasses();
    UToolkitClasses::RegisterClasses();
    // The preview of one element, shared with the planner's information dialogs.
    CCIGPane::RegisterClass();

    // --- Main window (element view, element list, component list, rulers)

    // --- Generator, alignment and tool dialogs

    // --- Library dialogs, preferences and comparison
    CCompDBC::RegisterClass();
}
