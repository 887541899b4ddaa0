// The library properties dialog through its real widgets.
#include "LibraryDialogFixture.h"
#include "support/CutRevealingText.h"

#include "Source/Elements/Utilities/URailConstants.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/dialogs/Library/CLibraryPropertiesDialog.h"
#include "editor/dialogs/Library/ULibraryCommands.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LPopupButton.h"
#include "platform/qt/CQtControlImp.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <QPlainTextEdit>

using namespace ElementBuilders;
using PropsDialog = CLibraryPropertiesDialog;

namespace
{
// Runs the properties command on a library built in the test, with the user's steps queued
// beforehand, and compares what the fields showed with what the library holds afterwards. Values
// go from the library into the widgets when the dialog opens and come back on button 900, while
// 901 drops them. Setters on the library therefore have to run before Execute, and the checks on
// it after. Alerts raised on the way are collected by the fixture and compared as a list.
class CLibraryPropertiesDialogTest : public CLibraryDialogFixture
{
protected:
    void SetUp() override
    {
        CLibraryDialogFixture::SetUp();
        // The dialog is looked up through a function because none exists yet at this point; it
        // appears during Execute.
        Script([] { return PropsDialog::Instance().GetDialog(); });
    }
    bool Execute(bool newLibrary = false)
    {
        // Going through the command rather than the dialog object also covers what the command
        // does when no library is open.
        return ULibraryCommands::Dialog_RSProperties(mApplication.get(), newLibrary);
    }
    static std::string Field(LWindow& window, PaneIDT pane) { return VKUPP::GetLEditTextValue(&window, pane); }
    static QWidget* WidgetOf(LWindow& window, PaneIDT pane)
    {
        // A pane that is missing, is no control or has another implementation ends as nullptr
        // through the chain of casts, so the caller has to test the result.
        auto* control = dynamic_cast<LControlPane*>(window.FindPaneByID(pane));
        auto* imp = control != nullptr ? dynamic_cast<CQtControlImp*>(&control->GetControlImp()) : nullptr;
        return imp != nullptr ? imp->GetWidget() : nullptr;
    }
};

TEST_F(CLibraryPropertiesDialogTest, AGaugeBelowTwoBecomesTwoAfterItsAlert)
{
    CRailSet& library = OpenLibrary("Empty.rset");
    library.SetTrackGauge(16.5);
    library.SetTrackbedWidth(30.0);
    Do([](LWindow& window) {
        // An existing library takes string 31 for its title; the test that passes true to Execute
        // expects string 30.
        EXPECT_EQ(MacRoman::ToUtf8(window.GetDescriptor()), Text(300, 31) + " \"Empty.rset\"");
        EXPECT_TRUE(window.FindPaneByID(pane_PropGauge)->IsEnabled());
        EXPECT_EQ(Field(window, pane_PropGauge), "16.5");
        EXPECT_EQ(VKUPP::GetPopupItemText(&window, pane_PropCurrency), "Euro");
        EXPECT_EQ(VKUPP::GetPopupItemText(&window, pane_PropScale), "H0  (1:87)");
    });
    // 1.5 lies below the smallest gauge of 2, so the library ends with 2.0. The alert does not
    // stop the dialog from closing with OK, and the author typed in the same session is taken too.
    TypeInto(pane_PropGauge, "1.5");
    TypeInto(pane_PropAuthor, "Clara");
    ClickOn(900);
    EXPECT_TRUE(Execute());
    EXPECT_DOUBLE_EQ(library.GetTrackGauge(), 2.0);
    EXPECT_EQ(library.GetAuthor(), "Clara");
    EXPECT_EQ(Alerts(), (std::vector<std::string>{Alert(32, 33)}));
    EXPECT_TRUE(CGlobalEdData::gdModified);
    EXPECT_GE(mHost.updates, 1);
}

// In German the widths show with a decimal comma, and one typed is read; the dates the file
// keeps in English show in German, and stay in the file as they were.
TEST_F(CLibraryPropertiesDialogTest, InGermanTheWidthsShowAndTakeADecimalComma)
{
    // Loaded before the dialog opens, so that its fields are filled under the German settings; if
    // loading failed, the comparisons below would mean nothing.
    ASSERT_TRUE(VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / "de.kbe"));
    CRailSet& library = OpenLibrary("Empty.rset");
    library.SetTrackGauge(16.5);
    library.SetTrackbedWidth(30.0);
    // The stored form pads a one-digit day with a second space, which is gone in the German text.
    library.SetCreationDate("Mar  5. 2024, 09:08:07");
    library.SetModificationDate("Dec 24. 2025, 18:30:00");
    Do([](LWindow& window) {
        EXPECT_EQ(Field(window, pane_PropGauge), "16,5");
        EXPECT_EQ(Field(window, pane_PropTrackbedWidth), "30,0");
        EXPECT_EQ(MacRoman::ToUtf8(VKUPP::GetPaneDesc(&window, pane_PropCreationDate)), "5. März 2024, 09:08:07");
        EXPECT_EQ(MacRoman::ToUtf8(VKUPP::GetPaneDesc(&window, pane_PropModificationDate)), "24. Dez. 2025, 18:30:00");
    });
    // Were the comma not understood, 32,5 could not come back as 32.5 below.
    TypeInto(pane_PropTrackbedWidth, "32,5");
    ClickOn(900);
    EXPECT_TRUE(Execute());
    EXPECT_DOUBLE_EQ(library.GetTrackGauge(), 16.5);
    EXPECT_DOUBLE_EQ(library.GetTrackbedWidth(), 32.5);
    EXPECT_EQ(library.GetCreationDate(), "Mar  5. 2024, 09:08:07");
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CLibraryPropertiesDialogTest, TheGaugeStaysWhileTheLibraryHasElementsAndCancelChangesNothing)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    // One element is enough to lock the gauge field.
    pieces.push_back(StraightElement(188.0));
    CRailSet& library = OpenLibrary("H0.rset", std::move(pieces));
    library.SetTrackGauge(16.5);
    Do([](LWindow& window) {
        EXPECT_FALSE(window.FindPaneByID(pane_PropGauge)->IsEnabled());
        // Another scale brings its rail width but leaves the gauge.
        VKUPP::SetPopupItem(&window, pane_PropScale, kModelScaleN - 10, false);
    });
    // Read in a step of its own, after the dialog has had a turn to react to the new scale.
    Do([](LWindow& window) {
        EXPECT_EQ(Field(window, pane_PropGauge), "16.5");
        EXPECT_EQ(Field(window, pane_PropRailWidth),
                  VKUStr::Format("%3.2f", URailConstants::GetDefaultRailWidth(kModelScaleN)));
    });
    TypeInto(pane_PropAuthor, "Dora");
    ClickOn(901);
    EXPECT_FALSE(Execute());
    // A library whose author was never set reports a dash, so this shows that the typed name was
    // dropped.
    EXPECT_EQ(library.GetAuthor(), "-");
    EXPECT_EQ(library.GetModelScale(), kModelScaleH0);
    EXPECT_FALSE(CGlobalEdData::gdModified);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CLibraryPropertiesDialogTest, AScaleChosenForAnEmptyLibraryBringsItsGaugeAndAMakerIsCopiedFromThePopup)
{
    CRailSet& library = OpenLibrary("New.rset");
    // Set before the dialog opens, because the popup of makers is expected to list it as its
    // second item.
    KBELibraryHost::Get().SetLastManufacturer("Workshop");
    Do([](LWindow& window) {
        EXPECT_EQ(MacRoman::ToUtf8(window.GetDescriptor()), Text(300, 30) + " \"New.rset\"");
        VKUPP::SetPopupItem(&window, pane_PropScale, kModelScaleN - 10, false);
    });
    // With no elements in the library the gauge follows the scale, unlike in the test before.
    Do([](LWindow& window) {
        EXPECT_EQ(Field(window, pane_PropGauge),
                  VKUStr::Format("%3.2f", URailConstants::GetModelScaleTW(kModelScaleN)));
        auto& makers = dynamic_cast<LPopupButton&>(*window.FindPaneByID(pane_PropManufacturers));
        ASSERT_EQ(makers.CountMenuItems(), 2);
        EXPECT_EQ(makers.GetMenuItemText(2), "Workshop");
        // Choosing a maker acts like a command: the name is copied into the text field and the
        // popup falls back to item 1, which the next step checks.
        makers.SetCurrentMenuItem(2);
    });
    Do([](LWindow& window) {
        EXPECT_EQ(Field(window, pane_PropManufacturer), "Workshop");
        EXPECT_EQ(VKUPP::GetPopupItem(&window, pane_PropManufacturers), 1);
    });
    ClickOn(900);
    // True marks the library as new, which changes the title but not the way OK stores the fields.
    EXPECT_TRUE(Execute(true));
    EXPECT_EQ(library.GetModelScale(), kModelScaleN);
    EXPECT_DOUBLE_EQ(library.GetTrackGauge(), URailConstants::GetModelScaleTW(kModelScaleN));
    EXPECT_EQ(library.GetManufacturer(), "Workshop");
}

TEST_F(CLibraryPropertiesDialogTest, ACodeNoItemStandsForIsKeptUnlessAnItemIsChosen)
{
    CRailSet& library = OpenLibrary("Newer.rset");
    // Neither 200 nor 9 has an item in its popup. The currency is left alone and must survive OK
    // as 200; the content type gets item 2 chosen and must change from 9 to 2.
    library.SetCurrency(200);
    library.SetContentType(9);
    Do([](LWindow& window) { VKUPP::SetPopupItem(&window, pane_PropContentType, 2, false); });
    ClickOn(900);
    EXPECT_TRUE(Execute());
    EXPECT_EQ(library.GetCurrency(), 200);
    EXPECT_EQ(library.GetContentType(), 2);
}

// OK without a change keeps every text the library holds, each as long as its file field
// takes it: the fields show all of it and give all of it back.
TEST_F(CLibraryPropertiesDialogTest, OKUntouchedKeepsEveryTextWhole)
{
    struct SCase
    {
        const char* name;
        std::string description;
    };
    // The lengths surround the places where a text could be cut: 255 is the most a Pascal string
    // can count in its length byte, 256 is the first length beyond it, and the last two fill the
    // field, once with line breaks.
    const SCase cases[] = {
        {"a Pascal string", CutRevealingText(255)},
        {"one past a Pascal string", CutRevealingText(256)},
        {"400", CutRevealingText(400)},
        {"the whole field", CutRevealingText(CRailSet::kDescriptionSize - 1)},
        {"the whole field in lines", CutRevealingText(CRailSet::kDescriptionSize - 1, true)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRailSet& library = OpenLibrary("Texts.rset");
        library.SetDescription(c.description);
        library.SetAuthor(CutRevealingText(CRailSet::kAuthorSize - 1));
        library.SetManufacturer(CutRevealingText(CRailSet::kManufacturerSize - 1));
        library.SetURL1(CutRevealingText(CRailSet::kURLSize - 1));
        library.SetURL2(CutRevealingText(CRailSet::kURLSize - 1));
        library.SetPrefix(CutRevealingText(CRailSet::kPrefixSize - 1));
        library.SetAdditionalText(CutRevealingText(CRailSet::kAdditionalTextSize - 1));
        // The expected texts are taken from the reopened library, so what is compared later has
        // already been through the file once. From here on the test reads through mLibrary, not
        // through the reference obtained before the reopening.
        SaveAndReopenLibrary();
        const std::string description = mLibrary->GetDescription();
        const std::string author = mLibrary->GetAuthor();
        const std::string manufacturer = mLibrary->GetManufacturer();
        const std::string url1 = mLibrary->GetURL1();
        const std::string url2 = mLibrary->GetURL2();
        const std::string prefix = mLibrary->GetPrefix();
        const std::string additional = mLibrary->GetAdditionalText();
        ASSERT_EQ(additional.size(), std::size_t(CRailSet::kAdditionalTextSize - 1));
        // Shows that saving alone loses nothing; a difference found after this point comes from
        // the dialog or the second save.
        ASSERT_EQ(description, c.description);

        // Capturing by reference works because Execute runs the step within this same pass of the
        // loop, while the strings are still alive.
        Do([&](LWindow& window) {
            EXPECT_EQ(VKUPP::GetPaneDesc(&window, pane_PropDescription), description);
            auto* shown = qobject_cast<QPlainTextEdit*>(WidgetOf(window, pane_PropDescription));
            ASSERT_NE(shown, nullptr);
            // The pane's own text could be whole while the widget shows less, so the widget is
            // asked as well. One byte of the description corresponds to one character in it.
            EXPECT_EQ(shown->toPlainText().size(), qsizetype(description.size()));
            EXPECT_EQ(Field(window, pane_PropAuthor), author);
            EXPECT_EQ(Field(window, pane_PropManufacturer), manufacturer);
            EXPECT_EQ(Field(window, pane_PropURL1), url1);
            EXPECT_EQ(Field(window, pane_PropURL2), url2);
            EXPECT_EQ(Field(window, pane_PropPrefix), prefix);
            EXPECT_EQ(Field(window, pane_PropAdditionalText), additional);
        });
        ClickOn(900);
        EXPECT_TRUE(Execute());
        // The second reopening proves that the texts given back by the dialog also reach the file
        // whole.
        SaveAndReopenLibrary();
        EXPECT_EQ(mLibrary->GetDescription(), description);
        EXPECT_EQ(mLibrary->GetAuthor(), author);
        EXPECT_EQ(mLibrary->GetManufacturer(), manufacturer);
        EXPECT_EQ(mLibrary->GetURL1(), url1);
        EXPECT_EQ(mLibrary->GetURL2(), url2);
        EXPECT_EQ(mLibrary->GetPrefix(), prefix);
        EXPECT_EQ(mLibrary->GetAdditionalText(), additional);
    }
}

TEST_F(CLibraryPropertiesDialogTest, WithoutALibraryNothingOpens)
{
    // No steps are queued, since the command returns before there is a dialog to act on.
    EXPECT_FALSE(Execute());
    EXPECT_EQ(PropsDialog::Instance().GetDialog(), nullptr);
}
} // namespace
