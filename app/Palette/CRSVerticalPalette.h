#pragma once

#include "app/Palette/CRSPalette.h"

// The palette as a column of two buttons a row (window layout 2000), fitted to the screen's
// height: its window grows with the rows and stops at the last whole row above the screen's
// bottom.
class CRSVerticalPalette : public CRSPalette
{
public:
    CRSVerticalPalette(int scale, LListener* listener, LCommander* commander);
    ~CRSVerticalPalette() override;

    void ClearPalette() override;
    void ArrangePalette() override;
    void AddElementToPalette(std::unique_ptr<CDDItem> item) override;
    void ScrollToControl(int index) override;
    bool IsHorizontal() const override { return false; }

    // The window's height less the frame that scrolls: the popups, texts and margins.
    std::int32_t GetFixedHeight() const { return mFixedHeight; }

private:
    std::int32_t mFixedHeight = 0;
    // The left element of a pair until its partner (or the end) arrives.
    std::unique_ptr<CDDItem> mPending;
};
