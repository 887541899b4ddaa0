#pragma once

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

private:
    static void Changed(App_QVE& application, bool wasModified);
};
