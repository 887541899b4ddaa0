/*
 * Checks the debug frame and texts drawn over a worksheet pane, and the patterns that the pattern
 * manager hands out. The frame is checked by its pixels in a raster port, the texts by the calls
 * kept in a recording port, which give wording, colour and box. The pattern test switches a
 * preference and reloads, because the shared manager keeps its loaded patterns until then.
 */
#include "CanvasPaintFixture.h"

#include "platform/framework/CRecordingDrawPort.h"
#include "ui/canvas/Painters/CItemDebugDecorationsPainter.h"
#include "ui/canvas/Painters/CPatternManager.h"

#include <gtest/gtest.h>

namespace
{
class DebugDecorations : public CanvasPaintFixture
{
protected:
    void SetUp() override
    {
        CanvasPaintFixture::SetUp();
        ShowWorksheet(100, 80, 1.0);
    }

    // The texts drawn by one decoration of the pane.
    std::vector<SDrawRecord> TextsOf(CDDItem* pane, void (*decorate)(CItemDebugDecorationsPainter&))
    {
        // Each call gets a new port, so the result holds the texts of this one decoration and
        // nothing from an earlier one.
        CRecordingDrawPort port;
        StDrawPortSetter current(&port);
        CItemDebugDecorationsPainter painter(pane);
        decorate(painter);
        std::vector<SDrawRecord> texts;
        for (const SDrawRecord& r : port.Records()) {
            if (r.kind == SDrawRecord::EKind::Text) {
                texts.push_back(r);
            }
        }
        return texts;
    }
};
} // namespace

TEST_F(DebugDecorations, TheFrameIsMagentaAndTheTextsSitInTheLowerHalfOfTheInsetFrame)
{
    CDDItem* pane = Add(*ElementBuilders::StraightElement(60.0), 20.0, 20.0);
    SRect32 frame;
    ASSERT_TRUE(pane->CalcLocalFrameRect(frame));
    {
        CRasterDrawPort port({300, 300});
        StDrawPortSetter current(&port);
        CItemDebugDecorationsPainter(pane).DrawFrame();
        EXPECT_TRUE(Near(port.GetPixel(frame.left, (frame.top + frame.bottom) / 2), {0xFF00, 0, 0xFF00}));
        // Three pixels in from the left edge it is white again: the frame is a thin line, not a
        // fill.
        EXPECT_TRUE(Near(port.GetPixel(frame.left + 3, (frame.top + frame.bottom) / 2), {0xFF00, 0xFF00, 0xFF00}));
    }
    const auto counts = TextsOf(pane, [](CItemDebugDecorationsPainter& p) { p.DrawComponentCounts(); });
    ASSERT_EQ(counts.size(), 1u);
    // A lone straight gives the counts 1, 0 and 2.
    EXPECT_EQ(counts[0].text, "S:1 C:0 J:2");
    EXPECT_EQ(counts[0].textColor, CItemDebugDecorationsPainter::kCountsColor);
    // The frame is inset by 10 pixels on each side, and the text starts halfway down what is left.
    // A frame 41 pixels high leaves 21, and 21 >> 1 is 10, so the text's top lies 20 below the
    // frame's.
    const std::int32_t insetHeight = frame.Height() - 20;
    EXPECT_EQ(counts[0].box.top, frame.top + 10 + (insetHeight >> 1));
    EXPECT_EQ(counts[0].box.left, frame.left + 10);

    const auto layer = TextsOf(pane, [](CItemDebugDecorationsPainter& p) { p.DrawLayerName(); });
    ASSERT_EQ(layer.size(), 1u);
    EXPECT_EQ(layer[0].text, pane->GetElement()->GetLayer()->GetName());
    EXPECT_EQ(layer[0].textColor, CItemDebugDecorationsPainter::kLayerColor);
}

// Preference and manager are both shared beyond this test, so it first writes a known value and
// finally restores the same one with a reload. With the preference off, the two selection patterns
// differ (129 and 128); with it on, both are 130.
TEST(PatternManager, TheSelectionPatternsFollowThePreferenceAfterAReload)
{
    const std::string domain = Program::Identity().identifier;
    CPatternManager& patterns = *CPatternManager::Instance();
    VKUPrefsValue::WriteValue("QVOptSelPattern", domain, false);
    patterns.ReloadPatterns();
    EXPECT_EQ(patterns.GetPattern(CPatternManager::kSelectionHighZoom), CPatternManager::GetPatternResource(129));
    EXPECT_EQ(patterns.GetPattern(CPatternManager::kSelectionLowZoom), CPatternManager::GetPatternResource(128));
    EXPECT_EQ(patterns.GetPattern(CPatternManager::kPicture), CPatternManager::GetPatternResource(133));
    EXPECT_EQ(patterns.GetPattern(CPatternManager::kTextFrame), CPatternManager::GetPatternResource(132));
    EXPECT_EQ(patterns.GetPattern(CPatternManager::kGrid), CPatternManager::GetPatternResource(128));
    VKUPrefsValue::WriteValue("QVOptSelPattern", domain, true);
    // Loading again keeps what was loaded; reloading takes the preference.
    patterns.LoadPatterns();
    EXPECT_EQ(patterns.GetPattern(CPatternManager::kSelectionLowZoom), CPatternManager::GetPatternResource(128));
    patterns.ReloadPatterns();
    EXPECT_EQ(patterns.GetPattern(CPatternManager::kSelectionHighZoom), CPatternManager::GetPatternResource(130));
    EXPECT_EQ(patterns.GetPattern(CPatternManager::kSelectionLowZoom), CPatternManager::GetPatternResource(130));
    // The grid pattern shares resource 128 with the low zoom selection when the preference is off,
    // but does not follow the preference.
    EXPECT_EQ(patterns.GetPattern(CPatternManager::kGrid), CPatternManager::GetPatternResource(128));
    // The numbers 0 and 6 yield black instead of failing.
    EXPECT_EQ(patterns.GetPattern(0), SPattern::Black());
    EXPECT_EQ(patterns.GetPattern(6), SPattern::Black());
    VKUPrefsValue::WriteValue("QVOptSelPattern", domain, false);
    patterns.ReloadPatterns();
}
