// A layout opened through the application up to its first paint at the zoom that fits it,
// as the worksheet window shows it: each paint draws each element once.
#include "app/ViewWindowFixture.h"

#include "platform/framework/LAttachment.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LScrollBar.h"
#include "platform/framework/LScrollerView.h"
#include "platform/framework/URect32.h"
#include "support/TestHome.h"
#include "tests/support/ElementBuilders.h"

#include <QCoreApplication>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{
// Counts the draws of the pane it is attached to into a count shared by several.
class CDrawCount : public LAttachment
{
public:
    explicit CDrawCount(int& draws) : LAttachment(msg_DrawOrPrint), mDraws(draws) {}

protected:
    void ExecuteSelf(MessageT, void*) override { ++mDraws; }

private:
    int& mDraws;
};

class OpenToFirstPaintTest : public CViewWindowFixture
{
protected:
    void SetUp() override
    {
        CViewWindowFixture::SetUp();
        // The stand-in has none of the information window's fields.
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kInformationWindow);
        // The open lists the file in the Open Recent menu.
        mMenuBar = std::make_unique<LMenuBar>();
        mMenuBar->InstallMenu(std::make_unique<LMenu>(201, "Open Recent"), hierMenu);
    }

    void TearDown() override
    {
        mMenuBar.reset();
        CViewWindowFixture::TearDown();
    }

    // Opens the file, then fits the zoom and paints, as the first look at a layout does.
    void OpenFitAndPaint(const std::filesystem::path& file)
    {
        App().OpenWorksheet(&file);
        ASSERT_NE(EData.edWorksheet, nullptr);
        CWorksheet& worksheet = *EData.edWorksheet;
        const SDimension32 frame = mCanvasView->GetFrameSize();
        const double old = worksheet.GetZoomFactor();
        worksheet.SetZoomFactor(std::min(double(frame.width) / worksheet.Settings().width,
                                         double(frame.height) / worksheet.Settings().height));
        mCanvasView->ApplyZoom(old);
        // The elements read from the file count their draws.
        for (CDDItem* pane : worksheet.GetElements()) {
            pane->AdoptAttachment(std::make_unique<CDrawCount>(mDraws));
        }
        mWindow->Refresh();
        mWindow->GetHost().UpdatePort();
    }

    int mDraws = 0;
    CTempFolder mFolder;
    std::unique_ptr<LMenuBar> mMenuBar;
};

// The zoom gives the scroll bars beside the canvas other ranges; the window paints what lies
// beneath them in a pass of its own beside the pass of the whole window, which must not draw
// the canvas's elements (thousands in a large layout) a second time.
TEST_F(OpenToFirstPaintTest, EachPaintAfterAnOpenDrawsEachElementOnce)
{
    Worksheet().SetWidthHeight(4000, 3000);
    const auto straight = ElementBuilders::StraightElement(188.0);
    for (int i = 0; i < 50; ++i) {
        Place(*straight, 100.0 + 300.0 * (i % 10), 100.0 + 400.0 * (i / 10));
    }
    const std::filesystem::path file = mFolder / "rows.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    mWindow->Show();
    QCoreApplication::processEvents();
    const auto* scroller = dynamic_cast<const LScrollerView*>(mCanvasView->GetSuperView());
    ASSERT_NE(scroller, nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        mDraws = 0;
        OpenFitAndPaint(file);
        ASSERT_EQ(EData.edWorksheet->GetElements().size(), 50U);
        // Once each, and those reaching beneath a control (a scroll bar, the zoom pop-up)
        // at most once more, for a pass beneath it.
        int beneathControls = 0;
        for (const CDDItem* pane : EData.edWorksheet->GetElements()) {
            for (const LPane* control :
                 {static_cast<const LPane*>(scroller->GetHorizontalBar()),
                  static_cast<const LPane*>(scroller->GetVerticalBar()), static_cast<const LPane*>(mPopup)}) {
                if (URect32::Intersects(pane->CalcPortFrameRect(), control->CalcPortFrameRect())) {
                    ++beneathControls;
                }
            }
        }
        EXPECT_LT(beneathControls, 25);
        EXPECT_GE(mDraws, 50);
        EXPECT_LE(mDraws, 50 + beneathControls);
    }
}
} // namespace
