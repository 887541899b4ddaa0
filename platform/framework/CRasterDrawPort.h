#pragma once

#include "platform/framework/CCoverageDrawPort.h"

#include <cstdint>
#include <vector>

// An offscreen port of its own pixels (8 bits per component, white when made), drawn
// without any toolkit, so the model can draw and read pixels back headless (hit tests).
// Texts cover their extent: the text's box is filled in the text colour. Images are laid
// over the pixels by their coverage, smooth scaling weighing the four nearest image pixels.
class CRasterDrawPort : public CCoverageDrawPort
{
public:
    explicit CRasterDrawPort(SDimension32 size);

    // The colour of a local pixel, components widened to 16 bits; white outside the port.
    RGBColor GetPixel(std::int32_t h, std::int32_t v) const;

protected:
    void StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style, const RGBColor& color,
                 EJustification justification, double angle, const STextBoxLayout& layout) override;
    void StdImage(const CDrawImage& image, const SRect32& box, double opacity, EImageScaling scaling) override;

    void FillRects(const std::vector<SRect32>& rects, const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                   const RGBColor& back) override;

private:
    SDimension32 mSize;
    std::vector<std::uint32_t> mPixels; // 0xRRGGBB, row by row
};
