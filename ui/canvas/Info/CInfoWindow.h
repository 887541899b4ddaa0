#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LPane.h"

#include <memory>

class LWindow;

// The controller of the information window (window 20000): the position and size of the
// selection, the rail length in it and, for one element, its angle, grade, height and name
// with description. The application refreshes it whenever the selection or the worksheet may
// have changed (element clicks, commands, closing, reverting) and switches it between its
// collapsed and its expanded height (its size limits).
class CInfoWindow
{
public:
    enum : PaneIDT
    {
        kXPane = 20001,
        kYPane = 20002,
        kWidthPane = 20003,
        kHeightPane = 20004,
        kAnglePane = 20005,
        kRailLengthPane = 20006,
        kZPane = 20007,
        kGradePane = 20008,
        kAngleRow = 20010,
        kNamePane = 20012,
        kDisclosure = 20013,
        kZRow = 20014,
        kGradeRow = 20015
    };
    // The message of the disclosure control (the application expands or collapses).
    static constexpr MessageT kExpandMessage = 20013;

    // The controller of the registered information window; a window that is not registered
    // is a fatal error.
    static CInfoWindow& Instance();
    // Tests: the next Instance looks the window up again.
    static void ResetForTesting();

    // Refills the window from the open worksheet's selection.
    void Update();
    // The same when an information window is registered (a program without one, or a test,
    // has none to fill).
    static void UpdateIfAny();
    // The expanded or the collapsed height; stored in the preference QVInfoWinIsExpanded.
    void SetExpanded(bool expanded);

    // The registered window, or null once it is gone.
    LWindow* GetWindow() const;

private:
    CInfoWindow() = default;
};
