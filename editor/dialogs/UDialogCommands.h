#pragma once

#include "editor/windows/CKBEMainWindow.h"
#include "platform/framework/FrameworkMessages.h"

class App_QVE;

// The commands that open the find-and-replace, alignment and element-tool dialogs: each runs
// its dialog on the open library or the active element and, when it changed something,
// brings every display up to date and marks the library modified.
class UDialogCommands
{
public:
    static void FindReplace(App_QVE& application);
    static void ScaleElement(App_QVE& application);
    static void SimplifyElement(App_QVE& application);
    static void AlignIndividually(App_QVE& application);
    // New polygon, crossing, turnouts, turntable and transfer table: a new element filled by
    // the generator's dialog.
    static void NewGeneratedElement(App_QVE& application, CommandT command);
    // The main window's hooks that run the generators' dialogs (new elements, polygons and
    // lines appended) and the polygon-scale tool; the rectangle and line generators keep their
    // values as long as the hooks live. A polygon tool the hooks held before stays for the
    // tools that are not the dialogs'.
    static void InstallGeneratorHooks(App_QVE& application, CKBEMainWindow::SHooks& hooks);

private:
    static void Changed(App_QVE& application, bool wasModified);
};
