#pragma once

#include <functional>
#include <memory>
#include <vector>

class LWindow;

// The window list: every LWindow in existence, front to back. Floating windows always
// stand in front of the regular ones (document, modal, sheet), pop-ups in front of all.
class UDesktop
{
public:
    // Front to back; hidden windows keep their places.
    static std::vector<LWindow*> GetWindows();
    // The frontmost visible window of any kind, regular window, floating window, modal
    // window (modal or sheet); null when there is none.
    static LWindow* FetchTopWindow();
    static LWindow* FetchTopRegular();
    static LWindow* FetchTopFloater();
    static LWindow* FetchTopModal();
    // Whether a click may go to the window: no modal window stands in front of it.
    static bool WindowIsReachable(const LWindow* window);
    // Whether drags may begin in a window that is not reachable: every window that blocks it
    // is a modal window that takes drags from behind (LWindow::SetTakesDragsFromBehind).
    static bool DragsMayLeave(const LWindow* window);

    // Selects a window (LWindow::Select): the regular windows' order and activation, and the
    // target.
    static void SelectDeskWindow(LWindow* window);
    // The window system activated the window: the same order, activation and target, without
    // asking the window system to activate it again (two activations pending at once would
    // otherwise hand the activation back and forth for ever).
    static void DeskWindowActivated(LWindow* window);

    // The program went to the background or came back: every window is deactivated (floaters
    // that hide on suspend are hidden), or the top regular window and the floaters are
    // activated again.
    static void Suspend();
    static void Resume();
    static bool IsProgramActive();
    // A program in the background asks for the front again with its top regular window (the
    // program it went behind has quit); Resume follows when the window system gives it the
    // focus. Nothing when it is in front or shows no regular window.
    static void BringProgramToFront();

    // Destroys the adopted windows that were closed (the event loop calls it between
    // events, when no handler of theirs can be running).
    static void DeleteClosedWindows();
    // Called when a window is closed, to have DeleteClosedWindows run once the current
    // event is over (the Qt event loop posts it); empty: the next turn of the loop does.
    static void SetDeleteRequester(std::function<void()> requester);
    // Destroys every adopted window (the end of the program).
    static void DeleteAdoptedWindows();

private:
    friend class LWindow;
    static void AddWindow(LWindow* window);
    static void RemoveWindow(LWindow* window);
    static LWindow* AdoptWindow(std::unique_ptr<LWindow> window);
    static void ScheduleDelete(LWindow* window);
    // The window was shown or hidden: the activation (and the target) follows.
    static void WindowShown(LWindow* window);
    static void WindowHidden(LWindow* window);
    // The top regular window becomes the active one in place of the one leaving.
    static void ActivateTopRegular(LWindow* leaving);
};
