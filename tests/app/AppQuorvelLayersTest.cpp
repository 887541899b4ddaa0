/*
 * Runs the application's layer commands and checks what they leave in the layer list, the
 * worksheet, the undoer and the recorded questions. A command that stops for the user needs its
 * reply prepared before the call: QueueAnswer for a question, a played script for the rename
 * dialog. Layers().AddLayer sets up a state directly, and the layer it adds becomes the active
 * one, which the commands then work on.
 */
#include "app/AppFixture.h"

#include "Source/Layers/CLayerList.h"
#include "platform/framework/LEditText.h"
#include "platform/qt/CQtEventScript.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/toolkit/dialogs/CAskForStringDialog.h"

#include <Qt>

namespace
{
class AppQuorvelLayersTest : public CAppFixture
{
protected:
    // Runs the rename command while the script types the text and presses Return (null: Escape).
    void RenameTo(const char* text)
    {
        CAskForStringDialog& ask = CAskForStringDialog::Instance();
        // The steps are queued before RenameLayer runs, since the dialog they look into is open
        // only during that call.
        CQtEventScript script;
        EventLoop::Get().PlayScript(&script);
        script.Then([&ask, text] {
            // A failed ASSERT leaves just this lambda, so the next step still presses its key and
            // the dialog can close.
            auto* field = dynamic_cast<LEditText*>(ask.GetDialog()->FindPaneByID(CAskForStringDialog::kEditFieldID));
            ASSERT_NE(field, nullptr);
            if (text != nullptr) {
                field->SetText(text);
            }
        });
        script.Then([&ask, &script, text] {
            script.QtKey(*ask.GetDialog(), text != nullptr ? Qt::Key_Return : Qt::Key_Escape);
        });
        App().RenameLayer();
        // The script is a local: the event loop must let go of it before this method returns.
        EventLoop::Get().PlayScript(nullptr);
    }
};
} // namespace

TEST_F(AppQuorvelLayersTest, NewLayersAreNumberedAndNamedUniquely)
{
    const std::string first = LayerNames().front();
    Layers().AddLayer("Layer 3");
    // The counter gives the next number: 2 makes "Layer 2", then 3 makes "Layer 3", which is taken
    // and gets a star. Two additions leave the counter at 4.
    Layers().SetLayerCounter(2);
    App().AddLayer();
    App().AddLayer();
    EXPECT_EQ(LayerNames(), (std::vector<std::string>{first, "Layer 3", "Layer 2", "Layer 3*"}));
    EXPECT_EQ(Layers().GetLayerCounter(), 4);
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "Layer 3*");
    // One undo takes the last layer away again.
    App().ProcessCommand(cmd_Undo);
    EXPECT_EQ(LayerNames().size(), 3u);
}

TEST_F(AppQuorvelLayersTest, AddingALayerWithTheSelectionMovesTheSelectedElements)
{
    auto panes = AddCircles(3);
    panes[0]->Select(1);
    panes[2]->Select(1);
    App().AddLayerWithSelection();
    CLayer* added = Layers().GetActiveLayer();
    EXPECT_EQ(LayerNames().size(), 2u);
    EXPECT_EQ(panes[0]->GetElement()->GetLayer(), added);
    EXPECT_NE(panes[1]->GetElement()->GetLayer(), added);
    EXPECT_EQ(panes[2]->GetElement()->GetLayer(), added);
}

TEST_F(AppQuorvelLayersTest, DeletingAsksWithTheLayersNameAndItsElementsAndPostsOnlyOnOK)
{
    struct SCase
    {
        int elements;
        bool answer;
        int textItem;
    };
    // The expected text below spells out "2 elements", so a case with elements must have exactly
    // 2.
    const SCase cases[] = {{0, false, 376}, {0, true, 376}, {2, false, 377}, {2, true, 377}};
    for (const SCase& c : cases) {
        CServiceRecorder::Instance().Clear();
        Layers().AddLayer("Yard");
        for (int i = 0; i < c.elements; ++i) {
            Add(*ElementBuilders::Circle(5.0), 50.0 + 20 * i, 50.0);
        }
        // Counted after the setup, so a confirmed deletion takes off one layer and c.elements
        // elements.
        const std::size_t layers = LayerNames().size();
        const std::size_t elements = Worksheet().GetElements().size();
        // A posted command shows as a different action in the undoer; a refused one leaves this
        // pointer in place.
        const LAction* held = mUndoer.GetAction();
        CServiceRecorder::Instance().QueueAnswer(c.answer);
        App().DeleteLayer();
        EXPECT_EQ(mUndoer.GetAction() != held, c.answer);
        ASSERT_EQ(Questions().size(), 1u);
        EXPECT_EQ(Questions()[0].title, Text300(374));
        const std::string expected =
            c.elements == 0 ? "Delete the empty layer \"Yard\"?" : "Delete the layer \"Yard\" with its 2 elements?";
        EXPECT_EQ(Questions()[0].text, expected);
        EXPECT_EQ(LayerNames().size(), c.answer ? layers - 1 : layers);
        EXPECT_EQ(Worksheet().GetElements().size(), c.answer ? elements - c.elements : elements);
        // After a refusal "Yard" and its circles are still there. They are removed by hand so that
        // the next case gets the plain name, not a starred one.
        if (!c.answer) {
            Layers().DeleteLayer("Yard");
            std::vector<CDDItem*> left = Worksheet().GetElements();
            Worksheet().DeleteItemVec(left);
        }
    }
}

TEST_F(AppQuorvelLayersTest, RenamingTakesAUniqueNonEmptyName)
{
    Layers().AddLayer("Yard");
    RenameTo("Depot");
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "Depot");
    // Its own name comes back starred; an empty text and Cancel post nothing.
    RenameTo("Depot");
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "Depot*");
    RenameTo("");
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "Depot*");
    RenameTo(nullptr);
    EXPECT_STREQ(Layers().GetActiveLayer()->GetName(), "Depot*");
}

TEST_F(AppQuorvelLayersTest, TheFlagCommandsToggleTheActiveLayer)
{
    Layers().AddLayer("Yard");
    CLayer* yard = Layers().GetActiveLayer();
    App().LockUnlockLayer();
    EXPECT_TRUE(yard->GetLocked());
    App().HideShowLayer();
    EXPECT_FALSE(yard->GetIsVisible());
    App().ShowAllLayers();
    EXPECT_TRUE(yard->GetIsVisible());
    // The active layer stays visible and the other one, at index 0, is hidden.
    App().HideAllButActiveLayer();
    EXPECT_TRUE(yard->GetIsVisible());
    EXPECT_FALSE(Layers().GetLayerAtIndex(0)->GetIsVisible());
    App().LockUnlockLayer();
    EXPECT_FALSE(yard->GetLocked());
}

TEST_F(AppQuorvelLayersTest, TheAddLayerCommandsAreOfferedUpTo98Layers)
{
    EXPECT_TRUE(Enabled(AppQuorvel::cmd_AddLayer));
    EXPECT_FALSE(Enabled(AppQuorvel::cmd_AddLayerWithSelection));
    // The sheet starts with a single layer, which cannot be deleted.
    EXPECT_FALSE(Enabled(AppQuorvel::cmd_DeleteLayer));
    auto panes = AddCircles(1);
    panes[0]->Select(1);
    EXPECT_TRUE(Enabled(AppQuorvel::cmd_AddLayerWithSelection));
    while (Layers().GetNumberOfLayers() < 98) {
        Layers().AddLayer("More");
    }
    EXPECT_TRUE(Enabled(AppQuorvel::cmd_AddLayer));
    EXPECT_TRUE(Enabled(AppQuorvel::cmd_DeleteLayer));
    // At 98 layers one more may still be added; the 99th turns both add commands off, even with a
    // circle selected.
    Layers().AddLayer("More");
    EXPECT_FALSE(Enabled(AppQuorvel::cmd_AddLayer));
    EXPECT_FALSE(Enabled(AppQuorvel::cmd_AddLayerWithSelection));
    // Without a worksheet the layer commands have nothing to work on.
    EData.edWorksheet.reset();
    EXPECT_FALSE(Enabled(AppQuorvel::cmd_AddLayer));
    EXPECT_FALSE(Enabled(AppQuorvel::cmd_RenameLayer));
}

TEST_F(AppQuorvelLayersTest, ThePalettesRequestsReachTheLayerCommands)
{
    App().ListenToMessage(CLayerPalette::msg_AddLayer, nullptr);
    EXPECT_EQ(LayerNames().size(), 2u);
    // Only the deletion asks, so one answer is queued and one question is expected.
    CServiceRecorder::Instance().QueueAnswer(true);
    App().ListenToMessage(CLayerPalette::msg_DeleteLayer, nullptr);
    EXPECT_EQ(LayerNames().size(), 1u);
    EXPECT_EQ(Questions().size(), 1u);
}
