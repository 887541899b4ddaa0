#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class LWindow;

// The worksheet window's coordinate field (pane 1006): the length, position or size under
// the mouse in the user's length unit. It shows something only while the window is visible,
// active and enabled and a worksheet is open on a canvas.
class CCursorPosDisplay
{
public:
    static constexpr PaneIDT kFieldID = 1006;
    static constexpr std::size_t kMaxTextLength = 31;

    // The zoom of the worksheet open on the canvas (pixels per millimetre), or nothing while
    // none is: installed by the program's editing state.
    using TZoomSource = std::function<std::optional<double>()>;

    static CCursorPosDisplay& Instance();

    // Binds the display to the worksheet window; a window without the field shows nothing.
    void Initialize(LWindow* worksheetWindow);
    static void SetZoomSource(TZoomSource source);

    // A length in millimetres.
    void ShowValue(std::int32_t millimetres);
    // A position in canvas pixels (horizontal, vertical).
    void ShowPoint(std::int32_t h, std::int32_t v);
    // The width and height of a rectangle in canvas pixels.
    void ShowSize(const SRect32& rect);

    // The last text shown (Mac Roman).
    const std::string& GetText() const { return mText; }

    // Unbinds the window (the end of the program; tests start afresh).
    void Reset();

private:
    CCursorPosDisplay() = default;
    template <class T> friend class TNeverDestroyed;

    // The zoom when something may be shown now.
    std::optional<double> ShowingZoom() const;
    void Show(const std::string& text);

    LWindow* mWindow = nullptr;
    LPane* mField = nullptr;
    std::string mText;
};
