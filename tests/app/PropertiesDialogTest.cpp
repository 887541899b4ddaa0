// The worksheet properties dialog through its real widgets.
#include "app/PrefsDialogFixture.h"
#include "support/CutRevealingText.h"

#include "app/Dialogs/CWorksheetPropertiesDialog.h"
#include "app/QuorvelCommands.h"
#include "ui/canvas/Painters/COverlayPane.h"

#include <algorithm>
#include <string>

namespace
{
// Each test queues its steps first (TypeInto, ClickOn, Do) and then calls Execute, which plays
// them against the open dialog in the order queued; what is expected after Execute is what the
// dialog left in the worksheet.
class PropertiesDialogTest : public CAppDialogFixture
{
protected:
    // A member, not a file-wide alias: the preferences' test, built in one unit with this
    // one, names its dialog the same.
    using Dialog = CWorksheetPropertiesDialog;

    void SetUp() override
    {
        CAppDialogFixture::SetUp();
        // A lambda, not the window itself: the dialog is looked up when the script needs it, since
        // Execute has not run yet here.
        Script([] { return Dialog::Instance().GetDialog(); });
        // The tests count on this size: a field left alone must come back as 1000 by 800.
        Worksheet().SetWidthHeight(1000, 800);
    }
    bool Execute() { return Dialog::Instance().Execute(&App(), &Worksheet(), &mOverlay); }

    COverlayPane mOverlay{SPaneInfo{}};
};

TEST_F(PropertiesDialogTest, OKTakesTheTextsCutToTheirFieldsAndTheSize)
{
    Worksheet().Settings().author = "Ann";
    Do([](LWindow& dialog) {
        EXPECT_EQ(dialog.FindPaneByID(Dialog::kAuthorField)->GetDescriptor(), "Ann");
        EXPECT_EQ(TextOf(dialog, Dialog::kWidthField), "1000.000");
        EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, Dialog::kWidthUnit), "mm");
        dialog.FindPaneByID(Dialog::kDescriptionField)->SetDescriptor(std::string(5000, 'd'));
        dialog.FindPaneByID(Dialog::kRevisionField)->SetDescriptor("r7");
    });
    TypeInto(Dialog::kAuthorField, "Bob");
    // The size is stored in whole millimetres with the fraction dropped, not rounded: 1200.7 gives
    // 1200.
    TypeInto(Dialog::kWidthField, "1200.7");
    ClickOn(900);
    EXPECT_TRUE(Execute());
    EXPECT_EQ(Worksheet().Settings().author, "Bob");
    EXPECT_EQ(Worksheet().Settings().revision, "r7");
    EXPECT_EQ(Worksheet().Settings().description.size(), 4095u);
    EXPECT_EQ(Worksheet().Settings().width, 1200);
    EXPECT_EQ(Worksheet().Settings().height, 800);
    EXPECT_TRUE(EData.edModified);
    EXPECT_FALSE(mOverlay.IsPreviewShown());
}

// OK without a change keeps every text of the layout, each as long as its stored field takes
// it: the fields show all of it and give all of it back.
TEST_F(PropertiesDialogTest, OKUntouchedKeepsEveryTextWhole)
{
    // The free texts: a Pascal string, one character more, their whole fields; in lines.
    for (const std::size_t freeText :
         {std::size_t{255}, std::size_t{256}, std::size_t{SWorksheetSettings::kDescriptionSize - 1}}) {
        SCOPED_TRACE(freeText);
        SWorksheetSettings& settings = Worksheet().Settings();
        settings.author = CutRevealingText(SWorksheetSettings::kAuthorSize - 1);
        settings.description = CutRevealingText(freeText, true);
        // Held to the notes' own size, so that the text put in fits its field and a loss can come
        // only from the dialog.
        settings.notes = CutRevealingText(std::min<std::size_t>(freeText, SWorksheetSettings::kNotesSize - 1), true);
        settings.revision = CutRevealingText(SWorksheetSettings::kRevisionSize - 1);
        // A copy, because settings refers to the live worksheet: after Execute it would be
        // compared with itself.
        const SWorksheetSettings before = settings;
        Do([&before](LWindow& dialog) {
            EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, Dialog::kAuthorField), before.author);
            EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, Dialog::kDescriptionField), before.description);
            EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, Dialog::kNotesField), before.notes);
            EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, Dialog::kRevisionField), before.revision);
        });
        ClickOn(900);
        EXPECT_TRUE(Execute());
        EXPECT_EQ(Worksheet().Settings(), before);
    }
}

TEST_F(PropertiesDialogTest, TypingASizeMovesTheOutlineAndCancelKeepsEverything)
{
    Worksheet().Settings().author = "Ann";
    TypeInto(Dialog::kHeightField, "600");
    // Queued between the two typings, so it sees the preview before Cancel: the bottom follows the
    // typed 600, the right edge stays at the untouched 1000.
    Do([this](LWindow&) {
        EXPECT_TRUE(mOverlay.IsPreviewShown());
        EXPECT_EQ(mOverlay.GetPreviewRect().bottom, 600);
        EXPECT_EQ(mOverlay.GetPreviewRect().right, 1000);
    });
    TypeInto(Dialog::kAuthorField, "Bob");
    ClickOn(901);
    EXPECT_FALSE(Execute());
    EXPECT_FALSE(mOverlay.IsPreviewShown());
    EXPECT_EQ(Worksheet().Settings().height, 800);
    EXPECT_EQ(Worksheet().Settings().author, "Ann");
    EXPECT_FALSE(EData.edModified);
}

TEST_F(PropertiesDialogTest, InInchesTheSizeIsHeldToOneTo39370Inches)
{
    SetUnit(UUnits::kInch);
    TypeInto(Dialog::kWidthField, "0");
    TypeInto(Dialog::kHeightField, "40000");
    ClickOn(900);
    EXPECT_TRUE(Execute());
    EXPECT_EQ(Alerts().size(), 2u);
    // 0 is raised to 1 inch, 25.4 mm, kept as 25; 40000 is lowered to 39370 inches, 39370 * 25.4 =
    // 999998 mm. Each correction gives an alert, hence two.
    EXPECT_EQ(Worksheet().Settings().width, 25);
    EXPECT_EQ(Worksheet().Settings().height, 999998);
}

TEST_F(PropertiesDialogTest, ShrinkingBelowElementsAsksAndRefusingKeepsThem)
{
    // Refusing must come first: it leaves the width at 1000, so the second pass shrinks from the
    // same size. Nothing in the loop sets the width back.
    for (bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        CServiceRecorder::Instance().Clear();
        Worksheet().ClearItemVec();
        AddCircles(5);
        // Cleared after the circles are added, so that the flag checked below can come only from
        // the dialog.
        EData.edModified = false;
        CServiceRecorder::Instance().QueueAnswer(agree);
        TypeInto(Dialog::kWidthField, "250");
        ClickOn(900);
        EXPECT_TRUE(Execute());
        ASSERT_EQ(Questions().size(), 1u);
        EXPECT_EQ(Questions()[0].title, Text300(txt_LoseElementsTitle));
        EXPECT_EQ(Questions()[0].text.rfind("3 elements", 0), 0u) << Questions()[0].text;
        // Refusing drops the size change, though Execute still returns true: five elements, 1000
        // wide, unmodified. Agreeing deletes three of the five.
        EXPECT_EQ(Worksheet().GetElements().size(), agree ? 2u : 5u);
        EXPECT_EQ(Worksheet().Settings().width, agree ? 250 : 1000);
        EXPECT_EQ(EData.edModified, agree);
        EXPECT_EQ(StatusText(), agree ? "3 elements deleted" : "");
    }
}

TEST_F(PropertiesDialogTest, AfterAPreviewTheLastActionCanNoLongerBeUndone)
{
    App().AddLayer();
    // Counted with the new layer in it: were AddLayer still undoable, the Undo below would leave
    // one fewer.
    const auto layers = LayerNames().size();
    TypeInto(Dialog::kWidthField, "900");
    ClickOn(900);
    EXPECT_TRUE(Execute());
    App().ProcessCommand(cmd_Undo);
    EXPECT_EQ(LayerNames().size(), layers);
}
} // namespace
