#include "platform/framework/UDesktop.h"

#include "platform/framework/LSheet.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StNestedLoop.h"

#include <algorithm>
#include <utility>

namespace
{
struct SDesk
{
    std::vector<LWindow*> windows; // front to back
    std::vector<std::unique_ptr<LWindow>> adopted;
    std::vector<LWindow*> closed;
    std::vector<LWindow*> hiddenBySuspend;
    std::function<void()> deleteRequester;
    // The closed windows wait for the nested loops to end.
    bool deleteDeferred = false;
    bool programActive = true;
};

// Never destroyed: windows may outlive other static objects. Main thread only.
SDesk& Desk()
{
    static SDesk* desk = new SDesk;
    return *desk;
}

// Pop-ups stand in front of floaters, floaters in front of regular windows.
int Layer(const LWindow* window)
{
    switch (window->GetKind()) {
    case EWindowKind::PopUp:
        return 0;
    case EWindowKind::Floating:
        return 1;
    default:
        return 2;
    }
}

void PutInFrontOfLayer(std::vector<LWindow*>& windows, LWindow* window)
{
    std::erase(windows, window);
    auto place = std::find_if(windows.begin(), windows.end(),
                              [&](const LWindow* other) { return Layer(other) >= Layer(window); });
    windows.insert(place, window);
}

template <class Test> LWindow* FirstShown(Test&& test)
{
    for (LWindow* window : Desk().windows) {
        if (window->IsShown() && !window->IsClosed() && test(window)) {
            return window;
        }
    }
    return nullptr;
}

bool CommanderIsBelow(const LCommander* top, const LCommander* candidate)
{
    if (top == candidate) {
        return true;
    }
    for (const LCommander* sub : top->GetSubCommanders()) {
        if (CommanderIsBelow(sub, candidate)) {
            return true;
        }
    }
    return false;
}

// The window's latent sub-commander when it still lives below the window, else the window.
LCommander* TargetOf(LWindow* window)
{
    LCommander* latent = window->GetLatentSub();
    return latent != nullptr && CommanderIsBelow(window, latent) ? latent : window;
}
} // namespace

std::vector<LWindow*> UDesktop::GetWindows()
{
    return Desk().windows;
}

LWindow* UDesktop::FetchTopWindow()
{
    return FirstShown([](const LWindow*) { return true; });
}

LWindow* UDesktop::FetchTopRegular()
{
    return FirstShown([](const LWindow* window) { return window->IsRegular(); });
}

LWindow* UDesktop::FetchTopFloater()
{
    return FirstShown([](const LWindow* window) { return window->IsFloating(); });
}

LWindow* UDesktop::FetchTopModal()
{
    return FirstShown([](const LWindow* window) { return window->IsModal(); });
}

namespace
{
enum class EReach
{
    Reachable,
    // Blocked only by modal windows that take drags from behind.
    DragsOnly,
    Blocked
};

EReach ReachOf(const LWindow* window, const std::vector<LWindow*>& windows)
{
    if (window->GetKind() == EWindowKind::PopUp) {
        return EReach::Reachable;
    }
    EReach reach = EReach::Reachable;
    bool inFront = true;
    for (const LWindow* candidate : windows) {
        if (candidate == window) {
            inFront = false;
            continue;
        }
        if (!candidate->IsShown() || candidate->IsClosed()) {
            continue;
        }
        // An application-modal dialog blocks every window behind it, and the palettes.
        if (candidate->GetKind() == EWindowKind::Modal && (inFront || window->IsFloating())) {
            if (!candidate->TakesDragsFromBehind()) {
                return EReach::Blocked;
            }
            reach = EReach::DragsOnly;
        }
        // A sheet blocks its parent only.
        auto* sheet = candidate->GetKind() == EWindowKind::Sheet ? dynamic_cast<const LSheet*>(candidate) : nullptr;
        if (sheet != nullptr && sheet->GetParentWindow() == window) {
            return EReach::Blocked;
        }
    }
    return reach;
}
} // namespace

bool UDesktop::WindowIsReachable(const LWindow* window)
{
    return ReachOf(window, Desk().windows) == EReach::Reachable;
}

bool UDesktop::DragsMayLeave(const LWindow* window)
{
    return ReachOf(window, Desk().windows) == EReach::DragsOnly;
}

void UDesktop::SelectDeskWindow(LWindow* window)
{
    if (window == nullptr || window->IsClosed()) {
        return;
    }
    DeskWindowActivated(window);
    window->GetHost().Select();
}

void UDesktop::DeskWindowActivated(LWindow* window)
{
    if (window == nullptr || window->IsClosed()) {
        return;
    }
    SDesk& desk = Desk();
    LWindow* oldTop = FetchTopRegular();
    PutInFrontOfLayer(desk.windows, window);
    if (window->IsRegular()) {
        if (oldTop != nullptr && oldTop != window) {
            oldTop->SetWindowActive(false);
        }
        if (desk.programActive && window->IsShown()) {
            window->SetWindowActive(true);
            if (window->GetInfo().targetable) {
                LCommander::SwitchTarget(TargetOf(window));
            }
        }
    } else if (desk.programActive && window->IsShown()) {
        window->SetWindowActive(true);
    }
}

void UDesktop::AddWindow(LWindow* window)
{
    PutInFrontOfLayer(Desk().windows, window);
}

void UDesktop::RemoveWindow(LWindow* window)
{
    SDesk& desk = Desk();
    bool wasTop = window->IsRegular() && FetchTopRegular() == window;
    std::erase(desk.windows, window);
    std::erase(desk.closed, window);
    std::erase(desk.hiddenBySuspend, window);
    if (wasTop) {
        ActivateTopRegular(window);
    }
}

void UDesktop::WindowShown(LWindow* window)
{
    // Commands may depend on which windows are up.
    LCommander::SetUpdateCommandStatus(true);
    if (!Desk().programActive) {
        return;
    }
    if (window->IsRegular()) {
        if (FetchTopRegular() == window && !window->IsWindowActive()) {
            for (LWindow* other : Desk().windows) {
                if (other != window && other->IsRegular() && other->IsWindowActive()) {
                    other->SetWindowActive(false);
                }
            }
            window->SetWindowActive(true);
            if (window->GetInfo().targetable) {
                LCommander::SwitchTarget(TargetOf(window));
            }
        }
    } else {
        window->SetWindowActive(true);
    }
}

void UDesktop::WindowHidden(LWindow* window)
{
    LCommander::SetUpdateCommandStatus(true);
    bool wasActive = window->IsWindowActive();
    window->SetWindowActive(false);
    if (wasActive && window->IsRegular()) {
        ActivateTopRegular(window);
    }
}

void UDesktop::ActivateTopRegular(LWindow* leaving)
{
    LWindow* top = FetchTopRegular();
    if (top != nullptr && top != leaving) {
        WindowShown(top);
        if (!top->GetInfo().targetable && leaving->IsOnDuty()) {
            LCommander::SwitchTarget(leaving->GetSuperCommander());
        }
    } else if (leaving->IsOnDuty()) {
        LCommander::SwitchTarget(leaving->GetSuperCommander());
    }
}

LWindow* UDesktop::AdoptWindow(std::unique_ptr<LWindow> window)
{
    LWindow* raw = window.get();
    if (raw != nullptr) {
        Desk().adopted.push_back(std::move(window));
    }
    return raw;
}

void UDesktop::ScheduleDelete(LWindow* window)
{
    SDesk& desk = Desk();
    if (std::find(desk.closed.begin(), desk.closed.end(), window) == desk.closed.end()) {
        desk.closed.push_back(window);
    }
    if (desk.deleteRequester) {
        desk.deleteRequester();
    }
}

void UDesktop::SetDeleteRequester(std::function<void()> requester)
{
    Desk().deleteRequester = std::move(requester);
}

void UDesktop::DeleteClosedWindows()
{
    SDesk& desk = Desk();
    if (StNestedLoop::IsRunning()) {
        // A handler of one of them may wait in that loop, and goes on with its window when the
        // loop returns.
        if (!desk.closed.empty() && !std::exchange(desk.deleteDeferred, true)) {
            StNestedLoop::Defer([] {
                Desk().deleteDeferred = false;
                DeleteClosedWindows();
            });
        }
        return;
    }
    std::vector<LWindow*> closed = std::move(desk.closed);
    desk.closed.clear();
    for (LWindow* window : closed) {
        auto found = std::find_if(desk.adopted.begin(), desk.adopted.end(),
                                  [&](const std::unique_ptr<LWindow>& held) { return held.get() == window; });
        if (found != desk.adopted.end()) {
            // Out of the list first: a window's destructor may close others.
            std::unique_ptr<LWindow> doomed = std::move(*found);
            desk.adopted.erase(found);
        }
    }
}

void UDesktop::DeleteAdoptedWindows()
{
    SDesk& desk = Desk();
    while (!desk.adopted.empty()) {
        std::unique_ptr<LWindow> doomed = std::move(desk.adopted.back());
        desk.adopted.pop_back();
    }
    desk.closed.clear();
}

void UDesktop::Suspend()
{
    SDesk& desk = Desk();
    if (!desk.programActive) {
        return;
    }
    desk.programActive = false;
    for (LWindow* window : desk.windows) {
        window->SetWindowActive(false);
        if (window->IsFloating() && window->GetInfo().hideOnSuspend && window->IsShown()) {
            window->GetHost().Hide();
            desk.hiddenBySuspend.push_back(window);
        }
    }
}

void UDesktop::Resume()
{
    SDesk& desk = Desk();
    if (desk.programActive) {
        return;
    }
    desk.programActive = true;
    for (LWindow* window : std::exchange(desk.hiddenBySuspend, {})) {
        window->GetHost().Show();
    }
    for (LWindow* window : desk.windows) {
        if (window->IsShown() && (window->IsFloating() || window == FetchTopRegular())) {
            WindowShown(window);
        }
    }
}

bool UDesktop::IsProgramActive()
{
    return Desk().programActive;
}

void UDesktop::BringProgramToFront()
{
    LWindow* front = FetchTopRegular();
    if (Desk().programActive || front == nullptr) {
        return;
    }
    DeskWindowActivated(front);
    front->GetHost().SelectFromBackground();
}
