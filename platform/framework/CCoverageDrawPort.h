#pragma once

#include "platform/framework/CBasicDrawPort.h"
#include "platform/framework/UDrawShapes.h"
#include "platform/framework/UScanConverter.h"
#include "platform/framework/UThinLine.h"

#include <vector>

// A port that owns pixels: lines and shapes become the area they cover (UDrawShapes), filled
// with a pattern in a transfer mode as the old ports did for each verb. Subclasses fill.
class CCoverageDrawPort : public CBasicDrawPort
{
public:
    using CBasicDrawPort::CBasicDrawPort;

    // Ovals and arcs take their sines and cosines from samples, which outlives the port,
    // instead of from the port's own: whoever makes a port for each paint keeps them across
    // paints. The pixels are the same either way.
    void ShareArcSamples(SArcSamples& samples) { mSamples = &samples; }

protected:
    void StdLine(SPoint32 from, SPoint32 to) override;
    void StdLines(SPoint32 from, const SPoint32* to, std::size_t count) override;
    void StdShape(EShapeVerb verb, const SShape& shape, const SPattern* fillPattern) override;

    // The pattern and mode a shape call fills its area with for verb: the pen's for frames
    // and painting, white for erasing, black inverted, or the pattern given for filling.
    void VerbFill(EShapeVerb verb, const SPattern* fillPattern, SPattern& pattern, EPenMode& mode) const;
    // The area a shape call covers for verb (with the pen), limited to the visible
    // rectangle where parts cannot reach it; kept until the next shape.
    const SCoverage& ShapeCoverage(EShapeVerb verb, const SShape& shape);

    // Sets the covered pixels that lie in the visible rectangle by the mode's rule
    // (UPenMode) for pattern, whose set bits stand for fore and clear bits for back.
    void Fill(const SCoverage& coverage, const SPattern& pattern, EPenMode mode, const RGBColor& fore,
              const RGBColor& back);

    // Sets the pixels of rects (disjoint, within the visible rectangle) as Fill does.
    virtual void FillRects(const std::vector<SRect32>& rects, const SPattern& pattern, EPenMode mode,
                           const RGBColor& fore, const RGBColor& back) = 0;
    // Sets the pixels that lie in visible of the lines from from through each of count points
    // in turn, drawn with a pen of one pixel, as FillRects would set their WalkThinLine runs,
    // where the port can set them as they come: those from the first up to the first that is
    // not walked thin (IsWalkedThin). Returns how many lines it set; 0 (nothing set) to be
    // handed the first line's rectangles.
    virtual std::size_t FillThinLines(SPoint32 from, const SPoint32* to, std::size_t count, const SRect32& visible,
                                      const SPattern& pattern, EPenMode mode, const RGBColor& fore,
                                      const RGBColor& back)
    {
        return 0;
    }

private:
    std::vector<SRect32> mRects;
    SCoverage mCoverage; // the last shape's, its lists kept for the next
    UScanConverter::SWork mScanWork;
    SArcSamples mArcSamples;
    SArcSamples* mSamples = &mArcSamples;
};
