#pragma once

#include "platform/framework/LControl.h"

#include <vector>

// A grid of colour swatches from a colour table and one no-colour swatch after them; a
// click on a swatch tells msg_ColorChosen with its colour (null for no colour), an
// Option-click also the value message. Hot spot i + 1 is swatch i.
class CColorPaletteControl : public LControl
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("ColC");

    CColorPaletteControl(const SPaneInfo& paneInfo, const SControlInfo& controlInfo);

    void SetColorTable(std::vector<RGBColor> table);
    std::int32_t GetColorCount() const { return std::int32_t(mColorTable.size()); }

    // The grid for the current frame.
    struct SLayout
    {
        std::int32_t columns = 0;
        std::int32_t rows = 0;
        std::int32_t cellWidth = 0;
        std::int32_t cellHeight = 0;
    };
    SLayout CalcLayout() const;
    // The swatch of item 0 to n (n: no colour) in local coordinates; false without a table
    // or for other items.
    bool GetSwatchRect(std::int32_t item, SRect32& outRect) const;

    std::int16_t FindHotSpot(const SPoint32& localPoint) const override;
    bool PointInHotSpot(const SPoint32& localPoint, std::int16_t hotSpot) const override;

protected:
    void DrawSelf() override;
    void HotSpotResult(std::int16_t hotSpot) override;

private:
    std::vector<RGBColor> mColorTable;
};
