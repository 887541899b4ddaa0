// The preferences dialog through its real widgets.
#include "app/PrefsDialogFixture.h"

#include "app/Dialogs/CPreferencesDialog.h"
#include "app/Dialogs/CPrefsPanelDirector.h"
#include "platform/framework/LCheckBox.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LPopupButton.h"
#include "platform/qt/CQtControlImp.h"
#include "ui/canvas/Info/CInfoWindow.h"

#include <QComboBox>

#include <optional>
#include <vector>

namespace
{
using Dialog = CPreferencesDialog;

// Runs the preferences dialog with queued user steps on a private copy of the preferences, then
// checks what the dialog returned and what it changed. A test sets values in mPrefs, queues steps
// with ShowRow, Choose, ClickOn, TypeInto or Do, and calls Execute, which plays them and returns
// true for OK and false for Cancel. A test may queue and execute several times, and each run needs
// its own closing click. The dialog object is shared between runs and remembers its last row,
// which is why SetUp resets it.
class PrefsDialogTest : public CAppDialogFixture
{
protected:
    void SetUp() override
    {
        CAppDialogFixture::SetUp();
        // The window is looked up when a step needs it, since it need not exist yet when the steps
        // are queued.
        Script([] { return Dialog::Instance().GetDialog(); });
        Dialog::Instance().ResetForTesting();
        // The real information window, which OK brings up to date.
        mInfo = LWindow::MakeWindow(CQVWindows::kInformationWindow, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so no test works without the
        // window.
        ASSERT_NE(mInfo, nullptr);
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kInformationWindow);
        // The registry is given a bare pointer; mInfo stays the owner and must outlive its use.
        CQVWindows::Instance().RegisterWindow(CQVWindows::kInformationWindow, mInfo.get());
        CInfoWindow::ResetForTesting();
        mPrefs.emplace(App().Prefs());
        mPrefs->units = UUnits::kMillimetre;
    }
    void TearDown() override
    {
        // The base goes first, so the information window still exists while the script and the
        // application are taken down.
        CAppDialogFixture::TearDown();
        CInfoWindow::ResetForTesting();
        mInfo.reset();
    }

    // Takes mPrefs by reference, so after an OK the tests read the results from it.
    bool Execute() { return Dialog::Instance().Execute(&App(), nullptr, &Worksheet(), nullptr, *mPrefs); }
    void ShowRow(std::int32_t row)
    {
        // Rows count from 1. The step runs later, inside Execute, so the row is captured by value.
        Do([row](LWindow&) { Dialog::Instance().SelectRow(row); });
    }
    void Choose(PaneIDT popup, std::int32_t item)
    {
        Do([popup, item](LWindow& dialog) { VKUPP::SetPopupItem(&dialog, popup, item, false); });
    }

    // Every preference the dialog edits.
    static std::vector<int> Edited(const CQVPrefs& p)
    {
        // Flags, characters and numbers all become int, so two states compare with one == and a
        // failure prints both lists. A preference missing from this list would go unchecked, so
        // add new ones here.
        return {p.defaultWSWidth,
                p.defaultWSHeight,
                p.wsDefaultZoom,
                p.wsDefaultColorScheme,
                p.wsDefaultGridSpacing,
                p.defaultWSShowGrid,
                p.wsDefaultTextZoomIdx,
                p.defaultElmNameInfixChar,
                p.defaultWSShowPrefix,
                p.defaultWSShowElmNames,
                p.defaultWSOutlineNames,
                p.skipEmptyForRSSync,
                p.plShowAvailability,
                p.plEnumerateParts,
                p.stockImportAction,
                p.maxConnectTrackItems,
                p.connectTrackUsePlain,
                p.rsPaletteTooltipMode,
                p.rsPaletteOrientation,
                p.rsPaletteShowAvailability,
                p.rsPaletteShowStockCount,
                p.language,
                p.units,
                p.soundsOn,
                p.autoColorize,
                p.optSelPattern,
                p.elmPosDisplayMode,
                p.railLengthMode,
                p.toolbarShowFile,
                p.toolbarShowView,
                p.toolbarShowEdit,
                p.toolbarShowTools,
                p.toolbarShowElements,
                p.toolbarShowAttributes,
                p.toolbarLargeIcons,
                p.autoOpenLastWS,
                p.fullScreen3D,
                p.rememberPOV3D,
                p.allowMoveInSelect,
                p.flexCanAppend,
                p.snapLimit,
                p.snapAreaFactor};
    }

    std::unique_ptr<LWindow> mInfo;
    // The preferences the dialog edits (a copy of the application's, never written when it goes).
    std::optional<CQVPrefs> mPrefs;
};

// Every check box of every panel clicked, and every pop-up's last item chosen.
TEST_F(PrefsDialogTest, CancelAfterChangingEveryPanelChangesNothing)
{
    const std::vector<int> before = Edited(*mPrefs);
    for (std::int32_t row = 1; row <= static_cast<std::int32_t>(Dialog::Panels().size()); ++row) {
        ShowRow(row);
        Do([this, row](LWindow& dialog) {
            auto* panels = dynamic_cast<LMultiPanelView*>(dialog.FindPaneByID(Dialog::kPrefMPV));
            // Makes sure the panel has really changed before its panes are used.
            ASSERT_EQ(panels->GetCurrentIndex(), row);
            for (LPane* pane : panels->GetPanel(row)->GetSubPanes()) {
                if (dynamic_cast<LCheckBox*>(pane) != nullptr) {
                    // A real click on the Qt widget, so the check box goes through its normal
                    // handling.
                    mScript.QtClickPane(dialog, pane->GetPaneID());
                } else if (dynamic_cast<LPopupButton*>(pane) != nullptr) {
                    // Item 2 is chosen in each pop-up, whatever it showed before.
                    VKUPP::SetPopupItem(&dialog, pane->GetPaneID(), 2, false);
                }
            }
        });
    }
    // Checked before Cancel too: the dialog must keep the changes to itself until OK, not write
    // them and take them back.
    Do([this, before](LWindow&) { EXPECT_EQ(Edited(*mPrefs), before); });
    ClickOn(Dialog::kCancelButton);
    EXPECT_FALSE(Execute());
    EXPECT_EQ(Edited(*mPrefs), before);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(PrefsDialogTest, OKTakesTheChangesAndWritesTheStore)
{
    // Set to true so that the single click on the check box must turn it off.
    mPrefs->soundsOn = true;
    mPrefs->maxConnectTrackItems = 4;
    ShowRow(9);
    ClickOn(30801);
    ShowRow(5);
    // Item 6 stands for the value 6, which differs from the 4 set above.
    Choose(30502, 6);
    ClickOn(Dialog::kOKButton);
    EXPECT_TRUE(Execute());
    EXPECT_FALSE(mPrefs->soundsOn);
    EXPECT_EQ(mPrefs->maxConnectTrackItems, 6);
    // Parts of the program that read the store see the change at once.
    int stored = 0;
    VKUPrefsValue::ReadValue("QVMaxConnectTrackItems", Program::Identity().identifier, stored);
    EXPECT_EQ(stored, 6);
}

TEST_F(PrefsDialogTest, TheDefaultSizeIsWrittenBackOnlyWhenChangedRoundedToNearest)
{
    mPrefs->units = UUnits::kFoot;
    mPrefs->defaultWSWidth = 3000;
    mPrefs->defaultWSHeight = 2000;
    // 3000 mm is 9.84 feet and shows as "9". Writing that back would give 9 * 304.8 = 2743 mm, so
    // an untouched field must leave the stored size alone.
    Do([](LWindow& dialog) {
        EXPECT_EQ(TextOf(dialog, Dialog::kWidthField), "9");
        EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, Dialog::kWidthUnit), UUnits::GetUnitStr(UUnits::kFoot, true));
    });
    ClickOn(Dialog::kOKButton);
    EXPECT_TRUE(Execute());
    EXPECT_EQ(mPrefs->defaultWSWidth, 3000) << "OK in feet keeps the size";
    EXPECT_EQ(mPrefs->defaultWSHeight, 2000);

    mPrefs->units = UUnits::kInch;
    // One value below the range and one above it; each gets its own message.
    TypeInto(Dialog::kWidthField, "0");
    TypeInto(Dialog::kHeightField, "39371");
    ClickOn(Dialog::kOKButton);
    ClickOn(Dialog::kOKButton);
    EXPECT_TRUE(Execute());
    // 10 mm is 1 inch at least, 1 000 000 mm 39370 inches at most.
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_NE(Alerts()[0].text.find("from 1 to 39370"), std::string::npos) << Alerts()[0].text;
    // Width: 1 inch is 25.4 mm, rounded to 25. Height: 39370 inches * 25.4 = 999998 mm exactly,
    // while 39371 would pass 1 000 000.
    EXPECT_EQ(mPrefs->defaultWSWidth, 25);
    EXPECT_EQ(mPrefs->defaultWSHeight, 999998);
}

TEST_F(PrefsDialogTest, PopupsShowTheirValuesAndAValueOutsideTheTableStays)
{
    mPrefs->wsDefaultTextZoomIdx = 0;
    mPrefs->wsDefaultZoom = 60;
    mPrefs->defaultElmNameInfixChar = '/';
    mPrefs->wsDefaultColorScheme = 0;
    ShowRow(2);
    Do([](LWindow& dialog) {
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, 30208), 1);
        // This pop-up's item is the index plus one: index 0 shows as item 1, and item 5 chosen
        // below is stored as 4.
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, 30206), 4);
    });
    Choose(30208, 5);
    ShowRow(1);
    Do([](LWindow& dialog) {
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, 30101), 2);
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, 30102), 1) << "60 is no item: the pop-up stays";
    });
    ClickOn(Dialog::kOKButton);
    EXPECT_TRUE(Execute());
    EXPECT_EQ(mPrefs->wsDefaultTextZoomIdx, 4);
    // The pop-up could not show 60 and was not touched, so OK must not replace 60 with the value
    // of item 1.
    EXPECT_EQ(mPrefs->wsDefaultZoom, 60);
}

TEST_F(PrefsDialogTest, EveryNameSeparatorShowsInItsPopup)
{
    for (char separator : {' ', '-', '_', '/', '.', '?'}) {
        SCOPED_TRACE(separator);
        mPrefs->defaultElmNameInfixChar = separator;
        ShowRow(2);
        Do([separator](LWindow& dialog) {
            auto* popup = dynamic_cast<LControlPane*>(dialog.FindPaneByID(30206));
            ASSERT_NE(popup, nullptr);
            // Goes from the framework's control to the Qt combo box behind it, because the text
            // the user sees is held there. The casts give null if the control is built
            // differently, and the ASSERT then ends the step.
            auto* imp = dynamic_cast<CQtControlImp*>(&popup->GetControlImp());
            auto* combo = imp != nullptr ? qobject_cast<QComboBox*>(imp->GetWidget()) : nullptr;
            ASSERT_NE(combo, nullptr);
            const QString shown = combo->currentText();
            // A space would also be found between the words of any label, so here only an empty
            // label counts as wrong.
            if (separator == ' ') {
                EXPECT_FALSE(shown.isEmpty());
            } else {
                EXPECT_TRUE(shown.contains(QChar(separator))) << shown.toStdString();
            }
        });
        ClickOn(Dialog::kCancelButton);
        EXPECT_FALSE(Execute());
    }
}

TEST_F(PrefsDialogTest, CopyingTheDefaultsToTheWorksheetAsksBeforeElementsGo)
{
    // Set once, before the loop: the refused round must leave 1000 for the agreed round to change.
    Worksheet().SetWidthHeight(1000, 800);
    mPrefs->defaultWSShowElmNames = false;
    for (bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        // Also clears the questions of the round before, so that exactly one is counted below.
        CServiceRecorder::Instance().Clear();
        Worksheet().ClearItemVec();
        AddCircles(5);
        // Switched on again in each round, so that the copy has something to switch off.
        Worksheet().Settings().displayFlags = CWorksheet::kShowElementNames;
        CServiceRecorder::Instance().QueueAnswer(agree);
        ShowRow(1);
        // Typed on panel 1 and copied from panel 2: the copy must use the field's current text,
        // not the width in mPrefs.
        TypeInto(Dialog::kWidthField, "250");
        ShowRow(2);
        ClickOn(CWSDefaultsPanelDirector::kCopyToWorksheet);
        // Cancel drops the preferences but does not undo the copy, which has already changed the
        // worksheet.
        ClickOn(Dialog::kCancelButton);
        EXPECT_FALSE(Execute());
        ASSERT_EQ(Questions().size(), 1u);
        EXPECT_EQ(Questions()[0].title, Text300(139));
        // At a width of 250 only two of the five circles remain; a refusal keeps all five and the
        // old width.
        EXPECT_EQ(Worksheet().GetElements().size(), agree ? 2u : 5u);
        EXPECT_EQ(Worksheet().Settings().width, agree ? 250 : 1000);
        // Holds in both rounds: a refusal stops the new size, but the display settings are still
        // copied.
        EXPECT_FALSE(Worksheet().HasElementLabelFlag(CWorksheet::kShowElementNames));
    }
}

TEST_F(PrefsDialogTest, TakingTheWorksheetsSettingsFillsTheSizeAndTheControls)
{
    Worksheet().SetWidthHeight(1200, 700);
    Worksheet().Settings().gridSpacing = 25;
    ShowRow(2);
    // The button is on panel 2, yet it must also fill the size and grid controls on panel 1.
    ClickOn(CWSDefaultsPanelDirector::kCopyFromWorksheet);
    ShowRow(1);
    Do([](LWindow& dialog) {
        EXPECT_EQ(TextOf(dialog, Dialog::kWidthField), "1200");
        // A grid spacing of 25 is item 7 of this pop-up.
        EXPECT_EQ(VKUPP::GetPopupItem(&dialog, 30104), 7);
    });
    ClickOn(Dialog::kOKButton);
    EXPECT_TRUE(Execute());
    EXPECT_EQ(mPrefs->defaultWSWidth, 1200);
    EXPECT_EQ(mPrefs->defaultWSHeight, 700);
    EXPECT_EQ(mPrefs->wsDefaultGridSpacing, 25);
}

TEST_F(PrefsDialogTest, AnotherLanguageShowsTheRestartNoteAndTheLastRowIsKept)
{
    mPrefs->language = 1;
    ShowRow(8);
    Do([](LWindow& dialog) { EXPECT_FALSE(dialog.FindPaneByID(CLangUnitPanelDirector::kRestartNote)->IsVisible()); });
    Choose(CLangUnitPanelDirector::kLanguage, 2);
    Do([](LWindow& dialog) { EXPECT_TRUE(dialog.FindPaneByID(CLangUnitPanelDirector::kRestartNote)->IsVisible()); });
    // Back to the starting language: the note depends on whether the choice differs from it, not
    // on whether the pop-up was used.
    Choose(CLangUnitPanelDirector::kLanguage, 1);
    Do([](LWindow& dialog) { EXPECT_FALSE(dialog.FindPaneByID(CLangUnitPanelDirector::kRestartNote)->IsVisible()); });
    ClickOn(Dialog::kCancelButton);
    EXPECT_FALSE(Execute());
    // Queued for a second run with no ShowRow before it, so row 8 can only come from the run that
    // was cancelled.
    Do([](LWindow& dialog) {
        EXPECT_EQ(dynamic_cast<LMultiPanelView*>(dialog.FindPaneByID(Dialog::kPrefMPV))->GetCurrentIndex(), 8);
    });
    ClickOn(Dialog::kCancelButton);
    EXPECT_FALSE(Execute());
}
} // namespace
