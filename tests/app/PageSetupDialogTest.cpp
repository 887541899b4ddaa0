// The page setup of printing into a PDF file through its real widgets: the paper by name or
// size, the orientation and the margins, the sizes it refuses, and the print service choosing
// it for the PDF printer.
#include "app/PrefsDialogFixture.h"

#include "ui/toolkit/printing/CPageSetupDialog.h"
#include "ui/toolkit/printing/LPrintSetup.h"
#include "ui/toolkit/printing/UPrintService.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LWindow.h"

#include <QApplication>
#include <QDialog>

#include <cmath>

namespace PageSetupDialogTesting
{
using D = CPageSetupDialog;

class PageSetupDialogTest : public CAppDialogFixture
{
protected:
    void SetUp() override
    {
        CAppDialogFixture::SetUp();
        SPageFormat format;
        format.widthMM = 210.0;
        format.heightMM = 297.0;
        Spec().SetPageFormat(format);
        Script([] { return D::Instance().GetDialog(); });
    }

    LPrintSetup& Spec() { return App().PrintSetup(); }

    bool Run() { return D::Instance().Execute(&App(), Spec()); }

    static double Field(LWindow& dialog, PaneIDT pane) { return VKUPP::GetCtrlDoubleValue(&dialog, pane); }
};

TEST_F(PageSetupDialogTest, PaperByNameOrSizeOrientationAndMarginsBecomeThePageFormat)
{
    Do([](LWindow& dialog) {
        // The format shown: A4 portrait with its margins.
        EXPECT_EQ(dialog.GetDescriptor(), "Page Setup");
        EXPECT_EQ(VKUPP::GetPopupItemText(&dialog, D::kPaperPopup), "A4");
        EXPECT_EQ(Field(dialog, D::kPaperWidth), 210.0);
        EXPECT_EQ(Field(dialog, D::kPaperHeight), 297.0);
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, D::kPortrait), 1);
        EXPECT_EQ(Field(dialog, D::kMarginLeft), 10.0);
        // A named paper fills in its size.
        VKUPP::SetPopupItem(&dialog, D::kPaperPopup, D::PaperItemOf(297.0, 420.0), false);
    });
    Do([](LWindow& dialog) {
        EXPECT_EQ(VKUPP::GetPopupItemText(&dialog, D::kPaperPopup), "A3");
        EXPECT_EQ(Field(dialog, D::kPaperWidth), 297.0);
        EXPECT_EQ(Field(dialog, D::kPaperHeight), 420.0);
    });
    // A size of its own: the pop-up says so.
    Enter(D::kPaperWidth, 180.0);
    Enter(D::kPaperHeight, 260.0);
    Do([](LWindow& dialog) { EXPECT_EQ(VKUPP::GetPopupItem(&dialog, D::kPaperPopup), D::CustomPaperItem()); });
    Do([](LWindow& dialog) { VKUPP::SetCtrlValue(&dialog, D::kLandscape, 1, false); });
    Enter(D::kMarginTop, 5.0);
    Enter(D::kMarginRight, 7.5);
    ClickOn(msg_OK);
    ASSERT_TRUE(Run());
    const SPageFormat format = Spec().GetPageFormat();
    EXPECT_NEAR(format.widthMM, 180.0, 0.01);
    EXPECT_NEAR(format.heightMM, 260.0, 0.01);
    EXPECT_TRUE(format.landscape);
    EXPECT_NEAR(format.marginTopMM, 5.0, 0.01);
    EXPECT_NEAR(format.marginRightMM, 7.5, 0.01);
    EXPECT_NEAR(format.marginLeftMM, 10.0, 0.01);
    EXPECT_TRUE(Alerts().empty());

    // Typed back to a named size, the pop-up names it again, either way round.
    Do([](LWindow& dialog) {
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, D::kPaperPopup), D::CustomPaperItem());
        EXPECT_EQ(VKUPP::GetCtrlValue(&dialog, D::kLandscape), 1);
    });
    Enter(D::kPaperWidth, 297.0);
    Enter(D::kPaperHeight, 210.0);
    Do([](LWindow& dialog) { EXPECT_EQ(VKUPP::GetPopupItemText(&dialog, D::kPaperPopup), "A4"); });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(Run());
    EXPECT_NEAR(Spec().GetPageFormat().widthMM, 180.0, 0.01);
}

TEST_F(PageSetupDialogTest, SizesItCannotTakeAreToldAndChangeNothing)
{
    // Margins that leave no room on the page: told, and the dialog stays for a correction.
    Enter(D::kMarginLeft, 150.0);
    Enter(D::kMarginRight, 70.0);
    ClickOn(msg_OK);
    Do([](LWindow& dialog) {
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, "Page Setup");
        EXPECT_NE(Alerts()[0].text.find("10 to 10000 mm"), std::string::npos) << Alerts()[0].text;
        EXPECT_EQ(D::Instance().GetDialog(), &dialog);
    });
    // A paper too small: told again; Cancel then keeps the format.
    Enter(D::kMarginLeft, 10.0);
    Enter(D::kPaperWidth, 5.0);
    ClickOn(msg_OK);
    Do([](LWindow&) { EXPECT_EQ(Alerts().size(), 2u); });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(Run());
    EXPECT_NEAR(Spec().GetPageFormat().widthMM, 210.0, 0.01);
    EXPECT_NEAR(Spec().GetPageFormat().marginLeftMM, 10.0, 0.01);

    struct SCase
    {
        double width, height, left, right;
        bool landscape;
        bool takes;
    };
    for (const SCase& c : {SCase{210, 297, 10, 10, false, true}, SCase{210, 297, 100, 110, false, false},
                           SCase{210, 297, 100, 110, true, true}, SCase{9.9, 297, 0, 0, false, false},
                           SCase{210, 10001, 0, 0, false, false}, SCase{210, 297, -1, 0, false, false},
                           SCase{210, 297, std::nan(""), 0, false, false}}) {
        SPageFormat format;
        format.widthMM = c.width;
        format.heightMM = c.height;
        format.marginLeftMM = c.left;
        format.marginRightMM = c.right;
        format.landscape = c.landscape;
        EXPECT_EQ(D::Takes(format), c.takes) << c.width << " x " << c.height << " margins " << c.left << ", " << c.right
                                             << (c.landscape ? " landscape" : "");
    }
}

TEST_F(PageSetupDialogTest, ThePdfPrinterGetsTheProgramsPageSetup)
{
    CQtPrintService service;
    // No printer of the system here: the setup prints into a file.
    ASSERT_TRUE(Spec().GetPageFormat().printerName.empty()) << Spec().GetPageFormat().printerName;
    Do([](LWindow& dialog) { VKUPP::SetCtrlValue(&dialog, D::kLandscape, 1, false); });
    ClickOn(msg_OK);
    EXPECT_TRUE(service.PageSetup(Spec(), nullptr));
    EXPECT_TRUE(Spec().GetPageFormat().landscape);
}
// The system's print dialog keeps every window of the program from input while it is up, the
// palettes too, as the program's own dialogs do: modal to its parent alone, it left them to
// commands that could close the layout being printed while its loop ran.
TEST_F(PageSetupDialogTest, ThePrintDialogIsModalToTheWholeProgram)
{
    CQtPrintService service;
    SWindowInfo info;
    info.kind = EWindowKind::Document;
    info.bounds = SRect32{100, 100, 400, 500};
    LWindow parent(info, nullptr);
    parent.Show();
    Qt::WindowModality modality = Qt::NonModal;
    CEventScript script;
    script.Then([&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        modality = dialog->windowModality();
        dialog->reject();
    });
    EventLoop::Get().PlayScript(&script);
    EXPECT_FALSE(service.PrintDialog(Spec(), &parent));
    EventLoop::Get().PlayScript(nullptr);
    EXPECT_EQ(modality, Qt::ApplicationModal);
}
} // namespace PageSetupDialogTesting
