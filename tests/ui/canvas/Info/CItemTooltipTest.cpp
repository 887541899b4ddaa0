/*
 * Checks where a tooltip for a canvas pane appears and which text it carries. Each show call
 * leaves an entry under "tooltip" in CServiceRecorder, with the point as "h v" in the title and
 * the final string in the text, and the tests compare the newest entry.
 */
#include "support/WorksheetFixture.h"

#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/VKUStr.h"
#include "ui/canvas/Info/CItemTooltip.h"

#include <string>

namespace
{
class CItemTooltipTest : public CanvasWorksheetFixture
{
protected:
    static std::vector<CServiceRecorder::Entry> Tags() { return CServiceRecorder::Instance().EntriesOf("tooltip"); }
};

TEST_F(CItemTooltipTest, ShowsTheTextAtTheElementsCentreInThePort)
{
    Worksheet().SetZoomFactor(2.0);
    CDDItem* pane = Add(*ElementBuilders::Rectangle(100.0, 40.0), 100.0, 100.0);
    CItemTooltip tip(pane);
    CPoint centre;
    // The centre is asked for at the worksheet's zoom and counted from the pane's corner, so the
    // frame's left and top turn it into a port point.
    pane->GetElement()->GetCenterPt(centre, 2.0);
    const SRect32 frame = pane->CalcPortFrameRect();
    const SPoint32 expected{VKUNum::d2i(centre.x) + frame.left, VKUNum::d2i(centre.y) + frame.top};
    const SPoint32 point = tip.GetItemCenterPoint();
    EXPECT_EQ(point.h, expected.h);
    EXPECT_EQ(point.v, expected.v);

    tip.ShowAtCenter("%.1f %s", 12.5, "mm");
    ASSERT_EQ(Tags().size(), 1u);
    EXPECT_EQ(Tags().back().title, VKUStr::Format("%d %d", expected.h, expected.v));
    EXPECT_EQ(Tags().back().text, "12.5 mm");

    tip.ShowAt(SPoint32{7, 9}, "%d%%", 40);
    EXPECT_EQ(Tags().back().title, "7 9");
    EXPECT_EQ(Tags().back().text, "40%");
}

TEST_F(CItemTooltipTest, EnclosesTheTextWhenBothCharactersAreSet)
{
    CDDItem* pane = Add(*ElementBuilders::Circle(10.0), 100.0, 100.0);
    CItemTooltip tip(pane);
    // An opening character without a closing one adds nothing.
    tip.SetEnclosingChars('(', 0);
    tip.ShowText(SPoint32{1, 1}, "a text % with %s");
    EXPECT_EQ(Tags().back().text, "a text % with %s") << "never taken as a format";
    tip.SetEnclosingChars('(', ')');
    tip.ShowText(SPoint32{1, 1}, "1.5 mm");
    EXPECT_EQ(Tags().back().text, "(1.5 mm)");
    // With its brackets this text would need 602 characters; it is cut to the limit and keeps the
    // opening one.
    tip.ShowText(SPoint32{1, 1}, std::string(600, 'x'));
    EXPECT_EQ(Tags().back().text.size(), CItemTooltip::kMaxEnclosedLength);
    EXPECT_EQ(Tags().back().text.front(), '(');
}
} // namespace
