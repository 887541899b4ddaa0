#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/TService.h"

#include <cstdint>
#include <optional>
#include <string>

class CHeadlessColorPicker;

// The system's colour picker: shows the colour and answers the one the user chose, or
// nothing when the user cancelled or the picker failed.
class IColorPickerService
{
public:
    virtual ~IColorPickerService() = default;
    // The prompt is UTF-8 (empty: none).
    virtual std::optional<RGBColor> PickColor(const RGBColor& color, const std::string& prompt) = 0;
};

// Headless: the answer a test set (once), else cancelled; counts the calls.
class CHeadlessColorPicker : public IColorPickerService
{
public:
    std::optional<RGBColor> PickColor(const RGBColor& color, const std::string& prompt) override;
    void SetNextAnswer(std::optional<RGBColor> answer) { mNext = answer; }
    std::int32_t GetCalls() const { return mCalls; }
    const RGBColor& GetLastShown() const { return mLastShown; }
    void Reset() { *this = CHeadlessColorPicker(); }

private:
    std::optional<RGBColor> mNext;
    std::int32_t mCalls = 0;
    RGBColor mLastShown{};
};

using ColorPickerService = TService<IColorPickerService, CHeadlessColorPicker>;

// The Qt colour dialog, run as a modal loop of the event loop (so a test's script answers
// it, and a script that runs out cancels it). Needs a QApplication.
class CQtColorPicker : public IColorPickerService
{
public:
    std::optional<RGBColor> PickColor(const RGBColor& color, const std::string& prompt) override;
};

// Runs the picker at once with a colour; afterwards holds the colour and whether the user
// chose one. A picker that fails leaves the colour as it was.
class CColorPicker
{
public:
    explicit CColorPicker(const RGBColor& color);
    bool IsChosen() const { return mChosen; }
    const RGBColor& GetColor() const { return mColor; }

private:
    RGBColor mColor;
    bool mChosen = false;
};

// Red, green and blue each from 0 to 1, and alpha 1 (for OpenGL and the vector drawing).
void RGBColorToFloatRGBA(float outRGBA[4], const RGBColor& color);
