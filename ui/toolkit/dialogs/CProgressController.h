#pragma once

#include "foundation/CSimpleTimer/CSimpleTimer.h"
#include "foundation/VKUStr/STextKey.h"

#include <cstdint>
#include <memory>
#include <optional>

class LCommander;
class LWindow;

// The progress window of a long operation (layout 500: 501 the progress bar, 502 the status
// text), shown only once the operation has lasted longer than its delay, so that short ones
// show nothing. The caller makes it, advances its counters and calls Update, and deletes it at
// the end, which closes the window. Texts come from string list 300.
//
// An update repaints the window at once, but at most once every 4 ticks: the operation is
// never held up for the sake of the display.
class CProgressController
{
public:
    static constexpr std::int32_t kWindowID = 500;
    static constexpr std::int32_t kProgressBarID = 501;
    static constexpr std::int32_t kStatusTextID = 502;
    static constexpr std::uint32_t kTicksBetweenPaints = 4;

    // The counters are the caller's and read at each update; the maximum is read here once.
    // A delay of 0 shows the window at once. Tests pass a clock of their own.
    CProgressController(LCommander* superCommander, const std::int32_t* current, const std::int32_t* maximum,
                        STextKey title, std::int32_t delayMilliseconds,
                        CSimpleTimer::TClock clock = CSimpleTimer::SystemTime);
    virtual ~CProgressController();
    CProgressController(const CProgressController&) = delete;
    CProgressController& operator=(const CProgressController&) = delete;

    // Before the window shows: shows it when the delay has passed, and nothing else. Once it
    // shows: the text (when given) becomes the status text, the bar takes the current
    // counter, and the window is repainted.
    virtual void Update(std::optional<STextKey> text);

    LWindow* GetWindow() const { return mWindow.get(); }

private:
    void ShowAndDraw();
    void Draw();

    std::unique_ptr<LWindow> mWindow;
    std::int32_t mDelay;
    const std::int32_t* mCurrent;
    const std::int32_t* mMaximum;
    std::unique_ptr<CSimpleTimer> mStopwatch;
    // When the window was last painted, and whether it has been.
    std::uint32_t mLastPaintTicks = 0;
    bool mPainted = false;
};
