#pragma once

#include "platform/framework/LView.h"

#include <string>

class IDrawPort;

// The grey strip along the bottom of the toolbar window that carries the status text: a
// gradient from light grey down to the lowest 20 pixels, which are a flat grey, a dark line
// along the bottom edge, and the text engraved in the lowest band. Drawn in the view's own
// coordinates wherever it lies in its window.
class CGradientView : public LView
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("GrVw");
    // The pane that shows the status text in the toolbar window's layout.
    static constexpr PaneIDT kStatusPaneID = 3100;
    static constexpr std::size_t kMaxText = 255;
    static constexpr std::int32_t kLowBand = 20;
    // Greys of the bands, 0 black to 1 white.
    static constexpr double kTopGrey = 0.9;
    static constexpr double kLowGrey = 0.75;
    static constexpr double kEdgeGrey = 0.45;

    CGradientView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);

    // Keeps the first 255 characters (Mac Roman) and redraws.
    void SetText(const std::string& text);
    const std::string& GetText() const { return mText; }
    // The status bar sets and reads the text as the pane's descriptor.
    std::string GetDescriptor() const override { return mText; }
    void SetDescriptor(const std::string& text) override { SetText(text); }

    // A vertical grey gradient filling rect: start at its top, end at its bottom.
    static void DrawGradientInRect(double startGrey, double endGrey, const SRect32& rect, IDrawPort& port);
    static RGBColor Grey(double grey);

protected:
    void DrawSelf() override;
    void ActivateSelf() override { Refresh(); }
    void DeactivateSelf() override { Refresh(); }

private:
    std::string mText;
};
