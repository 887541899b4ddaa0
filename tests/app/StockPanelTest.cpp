// The stock-file panel of the preferences dialog on its panes.
#include "AppFixture.h"

#include "Source/Stock/CStock.h"
#include "app/Stock/CStockPanel.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LStaticText.h"
#include "platform/qt/CQtControlImp.h"
#include "support/FileBytes.h"
#include "support/TestHome.h"

#include <QWidget>

#include <memory>
#include <string>

namespace
{
// Runs the stock-file panel on a bare window that holds just the two panes it works with, a static
// text and a push button. SetUp builds that window and loads the stock from a path in a temporary
// folder. The test constructs the panel over a local preference string, queues a file as the next
// choice, clicks the button, and reads the outcome from the panes, the string and the alerts. The
// stock and the service recorder are singletons, so SetUp starts both afresh.
class StockPanelTest : public CAppFixture
{
protected:
    void SetUp() override
    {
        CAppFixture::SetUp();
        CStock::DeleteInstance();
        SWindowInfo info;
        info.bounds = SRect32{0, 0, 200, 500};
        mWindow = std::make_unique<LWindow>(info, &App());
        SPaneInfo text;
        text.paneID = CStockPanelDirector::kStockFileText;
        text.width = 300;
        text.height = 16;
        mWindow->AdoptSubPane(std::make_unique<LStaticText>(text, SStaticTextInfo{}));
        // The copy keeps the text's 300 x 16 size; with top 30 the button lies clear of the text's
        // 16 pixels.
        SPaneInfo button = text;
        button.paneID = CStockPanelDirector::kChooseButton;
        button.top = 30;
        SPushButtonInfo push;
        push.valueMessage = CStockPanelDirector::kChooseButton;
        mWindow->AdoptSubPane(std::make_unique<LPushButton>(button, push));
        CStock::Instance()->Load((mFolder / "Stock.xml").string());
        // Clearing comes last, so what the recorder holds in the test dates from after the load.
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        mWindow.reset();
        CStock::DeleteInstance();
        CAppFixture::TearDown();
    }

    std::string Shown() const { return mWindow->FindPaneByID(CStockPanelDirector::kStockFileText)->GetDescriptor(); }
    std::string HelpTag(PaneIDT id) const
    {
        auto* control = dynamic_cast<LControlPane*>(mWindow->FindPaneByID(id));
        auto* imp = control != nullptr ? dynamic_cast<CQtControlImp*>(&control->GetControlImp()) : nullptr;
        // An absent control, another implementation or a missing widget also gives an empty
        // string, so comparing with a path then fails instead of crashing.
        return imp != nullptr && imp->GetWidget() != nullptr ? imp->GetWidget()->toolTip().toStdString() : "";
    }
    void Choose()
    {
        dynamic_cast<LControl*>(mWindow->FindPaneByID(CStockPanelDirector::kChooseButton))->SimulateHotSpotClick(1);
    }

    CTempFolder mFolder;
    std::unique_ptr<LWindow> mWindow;
};

TEST_F(StockPanelTest, ShowsTheStocksFileAndTakesAChosenStockFileLiterally)
{
    std::string preference = "Stock.xml";
    CStockPanel panel(mWindow.get(), preference);
    const std::string current = (mFolder / "Stock.xml").string();
    // The preference is the bare name, yet the panel has to show the full path the stock was
    // loaded with.
    EXPECT_EQ(Shown(), current);
    EXPECT_EQ(HelpTag(CStockPanelDirector::kChooseButton), current);

    // A path holding a percent sign is a path, not a format.
    const auto chosen = mFolder / "100% mine.xml";
    WriteFileText(chosen, "<?xml version=\"1.0\"?><Quorvel_Stock></Quorvel_Stock>");
    CServiceRecorder::Instance().QueueChosenFile(chosen);
    Choose();
    EXPECT_EQ(preference, chosen.string());
    EXPECT_EQ(Shown(), chosen.string());
    EXPECT_EQ(HelpTag(CStockPanelDirector::kStockFileText), chosen.string());

    // Another kind of file is refused: the user is told, the choice stays.
    const auto other = mFolder / "notes.txt";
    WriteFileText(other, "not a stock");
    CServiceRecorder::Instance().QueueChosenFile(other);
    Choose();
    EXPECT_EQ(preference, chosen.string());
    EXPECT_EQ(Shown(), chosen.string());
    // One alert over both choices: the accepted file raised none.
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, VKUStr::GetCStrFromIndString(ProgramText(332)));
}
} // namespace
