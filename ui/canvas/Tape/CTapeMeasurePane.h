#pragma once

#include "foundation/CPoint/CPoint.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <string>
#include <vector>

// The tape of a running measurement: a temporary subpane of the canvas that draws the tape
// from its start to its end with a scale, marks the ends (snapped ends with a yellow disc),
// and shows the measured length in a help tag beside the end. Clicks go through it to the
// canvas. Points are model millimetres; it draws at the zoom it was made with or last given.
class CTapeMeasurePane : public LPane
{
public:
    static constexpr RGBColor kTapeFill{0xDD00, 0xDD00, 0x4400};
    static constexpr RGBColor kBlend{0xC000, 0xC000, 0xC000};
    static constexpr RGBColor kTickColor{0x4000, 0x4000, 0x4000};
    static constexpr RGBColor kSnapDisc{0xDD00, 0xDD00, 0};
    // Pixels around the tape's extent in the frame, the label size, the theme label font.
    static constexpr std::int32_t kFrameMargin = 100;
    static constexpr std::int32_t kLabelSize = 9;
    static constexpr std::int32_t kThemeLabelFont = 6;

    explicit CTapeMeasurePane(bool startSnapped);

    // Start and end at the point; the frame follows; refreshed and the read-out shown.
    void SetStartPoint(const CPoint& start);
    void SetEndPoint(const CPoint& end);
    // The canvas was zoomed: the tape is drawn again at the zoom, where its ends now lie.
    void SetZoom(double zoom);

    // Outline (8 points) and ticks (pairs of points) in canvas image pixels, and the pixels
    // of the start and the end.
    void CalculateTapeShape(std::vector<CPoint>& outline, std::vector<CPoint>& ticks, CPoint& startPixel,
                            CPoint& endPixel) const;
    void DrawTape(const std::vector<CPoint>& outline, const std::vector<CPoint>& ticks);
    // Formats the read-out and shows it as the help tag beside the end.
    void ShowReadout();

    void SetPrecise(bool precise) { mPrecise = precise; }
    void SetLabelLeft(bool left) { mLabelLeft = left; }
    void SetShowComponents(bool show) { mShowComponents = show; }
    void SetEndSnapped(bool snapped) { mEndSnapped = snapped; }
    bool IsStartSnapped() const { return mStartSnapped; }
    bool IsEndSnapped() const { return mEndSnapped; }
    const CPoint& GetStartPoint() const { return mStart; }
    const CPoint& GetEndPoint() const { return mEnd; }
    double GetZoom() const { return mZoom; }
    const std::string& GetReadout() const { return mReadout; }
    // The label of each labelled tick, in order (filled by DrawTape).
    const std::vector<std::string>& GetTickLabels() const { return mTickLabels; }

    bool Contains(std::int32_t h, std::int32_t v) const override { return false; }
    bool IsHitBy(std::int32_t h, std::int32_t v) override { return false; }

protected:
    void DrawSelf() override;

private:
    void UpdateFrame(const char* function);
    void RedrawNow();

    bool mPrecise = true;
    bool mLabelLeft = false;
    bool mEndSnapped = false;
    bool mShowComponents = false;
    bool mStartSnapped;
    CPoint mStart;
    CPoint mEnd;
    double mZoom;
    std::int32_t mUnit;
    std::string mReadout = "---";
    std::int32_t mFontID;
    std::vector<std::string> mTickLabels;
};
