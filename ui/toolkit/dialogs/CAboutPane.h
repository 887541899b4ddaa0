#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/CDrawImage.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"
#include "platform/framework/LPeriodical.h"

#include <array>
#include <cstdint>
#include <optional>

// The picture of the about box ('AbtP'): the program's logo with one credit line at a time
// fading in and out over it, and a fixed line below. Each drawing moves the fade on by one
// step; the pane asks to be drawn again at most once every hundredth of a second of the
// wall clock (the tick clock), so the animation runs at the same speed on any machine.
class CAboutPane : public LPane, public LPeriodical
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("AbtP");
    static constexpr int kCreditCount = 35;
    static constexpr std::int32_t kFadeStep = 32;
    static constexpr std::int32_t kFadeCycle = 768;
    // The label font of the theme.
    static constexpr std::int32_t kThemeLabelFont = 6;

    // Reads the logo from the bundle; a missing logo ends the program.
    explicit CAboutPane(const SPaneInfo& paneInfo);
    ~CAboutPane() override;

    static void RegisterClass();

    static const std::array<const char*, kCreditCount>& Credits();
    // The weight with which the plain logo is laid back over the credit line at a fade step
    // (0xFF00: almost only the logo; 0: the line in full); none while the line shows in full.
    static std::optional<std::uint16_t> BlendWeight(std::int32_t fadeStep);

    std::int32_t GetCreditIndex() const { return mCreditIndex; }
    std::int32_t GetFadeStep() const { return mFadeStep; }

    void SpendTime(const EventRecord& event) override;

protected:
    void DrawSelf() override;

private:
    // The logo scaled to the frame on white.
    void PrepareBackground();
    static std::uint32_t Hundredths();

    SRect32 mFrame{};
    CDrawImage mBackground;
    std::int32_t mCreditIndex = 0;
    std::int32_t mFadeStep = 0;
    std::uint32_t mLastRedraw = 0;
    std::int32_t mFontSize = 0;
    std::int32_t mFontID = 0;
};
