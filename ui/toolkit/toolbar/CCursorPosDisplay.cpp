/*
 * Turns lengths, positions and sizes into text in the user's unit and puts it in the worksheet
 * window's field. Each Show method with a measurement first asks ShowingZoom, which checks the
 * window's state and fetches the zoom; without a zoom the call does nothing and the previous text
 * stays. Pixel values are divided by the zoom to get millimetres, then converted and passed to
 * Show.
 */
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/ToolkitIds.h"

#include <cmath>

namespace
{

CCursorPosDisplay::TZoomSource& ZoomSource()
{
    static TNeverDestroyed<CCursorPosDisplay::TZoomSource> source;
    return *source;
}

// Floor keeps negative positions in step with positive ones: -0.5 becomes -1, where a plain cast
// would give 0 on both sides of the origin.
int RoundDown(double value)
{
    return int(std::floor(value));
}
} // namespace

CCursorPosDisplay& CCursorPosDisplay::Instance()
{
    static TNeverDestroyed<CCursorPosDisplay> display;
    return *display;
}

// The window and field are not owned, and only this method and Reset change the pointers, so one
// of them must run before the window is destroyed.
void CCursorPosDisplay::Initialize(LWindow* worksheetWindow)
{
    mWindow = worksheetWindow;
    mField = worksheetWindow != nullptr ? worksheetWindow->FindPaneByID(kFieldID) : nullptr;
}

void CCursorPosDisplay::SetZoomSource(TZoomSource source)
{
    ZoomSource() = std::move(source);
}

std::optional<double> CCursorPosDisplay::ShowingZoom() const
{
    if (mField == nullptr || mWindow == nullptr || !ZoomSource()) {
        return std::nullopt;
    }
    if (!mWindow->IsShown() || !mWindow->IsWindowActive() || !mWindow->IsEnabled()) {
        return std::nullopt;
    }
    std::optional<double> zoom = ZoomSource()();
    // Written as a negated comparison so that NaN is refused along with zero and negative zooms;
    // the callers divide by the result.
    if (!zoom || !(*zoom > 0.0)) {
        return std::nullopt;
    }
    return zoom;
}

void CCursorPosDisplay::ShowValue(std::int32_t millimetres)
{
    // The length is already in millimetres, so the zoom only decides whether to show it.
    if (!ShowingZoom()) {
        return;
    }
    SInt32 unit = UUnits::GetPreferredUnit();
    std::string name = UUnits::GetUnitStr(unit, true);
    if (unit == UUnits::kMillimetre) {
        Show(VKUStr::Format("%5d %s", int(millimetres), name.c_str()));
    } else {
        Show(UDisplayFormat::Format("%5.1f %s", UUnits::MM2Unit(unit, millimetres), name.c_str()));
    }
}

void CCursorPosDisplay::ShowPoint(std::int32_t h, std::int32_t v)
{
    std::optional<double> zoom = ShowingZoom();
    if (!zoom) {
        return;
    }
    // At a zoom of 2 pixels per millimetre, h = 151 gives 75.5, shown as 75 in whole millimetres.
    double x = h / *zoom;
    double y = v / *zoom;
    SInt32 unit = UUnits::GetPreferredUnit();
    std::string name = UUnits::GetUnitStr(unit, true);
    if (unit == UUnits::kMillimetre) {
        Show(VKUStr::Format("%5d / %5d %s", RoundDown(x), RoundDown(y), name.c_str()));
    } else {
        Show(UDisplayFormat::Format("%5.1f / %5.1f %s", UUnits::MM2Unit(unit, x), UUnits::MM2Unit(unit, y),
                                    name.c_str()));
    }
}

void CCursorPosDisplay::ShowSize(const SRect32& rect)
{
    std::optional<double> zoom = ShowingZoom();
    if (!zoom) {
        return;
    }
    SInt32 unit = UUnits::GetPreferredUnit();
    double width = UUnits::MM2Unit(unit, rect.Width() / *zoom);
    double height = UUnits::MM2Unit(unit, rect.Height() / *zoom);
    Show(VKUStr::FormatIndString(txt_CursorSizeFormat, width, height, UUnits::GetUnitStr(unit, true).c_str()));
}

void CCursorPosDisplay::Reset()
{
    mWindow = nullptr;
    mField = nullptr;
    mText.clear();
}

void CCursorPosDisplay::Show(const std::string& text)
{
    mText = text.substr(0, kMaxTextLength);
    // The text goes in as an argument, not as the format, so a percent sign in it is harmless.
    VKUPP::SetPaneDesc(mWindow, kFieldID, "%s", mText.c_str());
}
