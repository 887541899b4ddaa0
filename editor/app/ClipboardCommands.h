#pragma once

// Cut, copy and paste of the library editor (commands 12, 13, 14): whole elements as the
// planner's element flavour, single components as the editor's component flavour (see
// UKBEClipboard). The main window follows through the installed library host.
class UClipboardCommands
{
public:
    enum tCutCopyMode : int
    {
        kCut = 1,
        kCopy = 2
    };

    // Paste's status: a library is open, and the clipboard holds an element, or a component
    // while an element is active.
    static bool HasAppropriateClipboardContents();
    // The active component when the element view or the component list has the keyboard,
    // else the active element.
    static void CutCopy(int mode);
    static void CutCopyCCIG(int mode);
    static void CutCopyBIG(int mode);
    // An element becomes the active element; a component joins the active element. Content
    // that does not fit the library is refused with its alert and changes nothing.
    static void PasteOperation();
};
