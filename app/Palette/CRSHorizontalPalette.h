#pragma once

#include "app/Palette/CRSPalette.h"

// The palette as one row of buttons (window layout 2500) that scrolls sideways; its height
// stays the one it was built with.
class CRSHorizontalPalette : public CRSPalette
{
public:
    CRSHorizontalPalette(int scale, LListener* listener, LCommander* commander);

    void ArrangePalette() override;
    void AddElementToPalette(std::unique_ptr<CDDItem> item) override;
    void ScrollToControl(int index) override;
    bool IsHorizontal() const override { return true; }

    // Space around each button.
    static constexpr std::int32_t kGap = 3;
    // The narrowest window, in buttons.
    static constexpr std::int32_t kMinimumButtons = 10;

private:
    SRect32 mBounds{};
};
