/*
 * Tests a two-level list built from a numbered string list, in which an entry starting with a
 * hyphen is a heading and the entries after it are its items. UseStrings has to run before
 * MakeList, because building the control reads the current language's strings. Outline flattens
 * the resulting rows into one string that a test can compare. The other tests cover repeated
 * opening of headings, the properties an item answers, keys passed on to a dialog, and the
 * program's end when an item has no heading.
 */
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LDialogBox.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPushButton.h"
#include "platform/system/CLanguageResources.h"
#include "ui/toolkit/lists/CSimpleListComparator.h"
#include "ui/toolkit/lists/CSimpleListControl.h"
#include "ui/toolkit/lists/CSimpleListItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr std::int16_t kListID = 1400;

// Makes the string list the current language file's list kListID.
void UseStrings(const std::vector<std::string>& entries)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qvresources language=\"en\">\n<strings id=\"" +
                      std::to_string(kListID) + "\">\n";
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // Item numbers start at 1, not 0. The text goes into the XML unescaped, so entries must
        // not contain characters such as & or <.
        xml += "<item n=\"" + std::to_string(index + 1) + "\">" + entries[index] + "</item>\n";
    }
    xml += "</strings>\n</qvresources>\n";
    auto resources = std::make_shared<CLanguageResources>();
    ASSERT_TRUE(resources->LoadData(xml));
    CLanguageResources::SetCurrent(resources);
}

// "Heading: id text, id text; Heading: ..." of the list's rows, containers opened.
std::string Outline(const LDataBrowser& list)
{
    std::string outline;
    for (LDataBrowserItem* row : list.GetItems()) {
        auto* heading = static_cast<CSimpleListItem*>(row);
        // The colon is written even when a heading has no rows below it, so an unopened heading
        // reads "Crossings:".
        outline += (outline.empty() ? "" : "; ") + heading->GetText() + ":";
        for (LDataBrowserItem* sub : heading->GetSubItems()) {
            auto* item = static_cast<CSimpleListItem*>(sub);
            outline += " " + std::to_string(item->GetItemID()) + " " + item->GetText();
        }
    }
    return outline;
}

class CHeardMessages : public LListener
{
public:
    std::vector<MessageT> heard;
    void ListenToMessage(MessageT message, void*) override { heard.push_back(message); }
};

class CSimpleListTest : public CShownWindowFixture
{
protected:
    void TearDown() override
    {
        // The strings are shared by the whole program, so they are dropped before the next test.
        CLanguageResources::SetCurrent(nullptr);
        CShownWindowFixture::TearDown();
    }

    CSimpleListControl* MakeList(LView& view, LCommander* super)
    {
        auto list = std::make_unique<CSimpleListControl>(Pane(30, 10, 10, 200, 150), kListID, super);
        CSimpleListControl* raw = list.get();
        view.AdoptSubPane(std::move(list));
        // The list is made in code and not from a layout, so this step is called by hand, after
        // the view has adopted it.
        raw->FinishCreateSelf();
        return raw;
    }
};

TEST_F(CSimpleListTest, HeadingsHoldTheirNumberedItemsInTheStringListsOrder)
{
    struct SCase
    {
        const char* name;
        std::vector<std::string> entries;
        std::string outline; // before any heading but the first is opened
        std::int32_t selectedID;
    };
    // Building the list opens the first heading and selects its first item. IDs count items and
    // skip headings: in the first case Right is 1 and Left is 2. In the second, the empty entry
    // cuts off both Alpha and the heading Omega.
    const std::vector<SCase> cases = {
        {"two groups",
         {"-Turnouts", "Right", "Left", "-Crossings", "Diamond"},
         "Turnouts: 1 Right 2 Left; Crossings:",
         1},
        {"an empty entry ends the list", {"-Zeta", "Beta", "", "Alpha", "-Omega"}, "Zeta: 1 Beta", 1},
        {"equal texts stay apart", {"-B", "x", "x", "-A", "x"}, "B: 1 x 2 x; A:", 1},
        {"nothing", {}, "", 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseStrings(c.entries);
        CSimpleListControl* list = MakeList(*mWindow, mWindow.get());
        EXPECT_EQ(Outline(*list), c.outline);
        auto* selected = static_cast<CSimpleListItem*>(list->GetFirstSelectedItem());
        // No selection is mapped to 0, which is not the ID of an item here, so the empty list fits
        // the same table.
        EXPECT_EQ(selected != nullptr ? selected->GetItemID() : 0, c.selectedID);
        EXPECT_EQ(list->CountSelectedItems(), c.selectedID != 0 ? 1 : 0);
        // Takes this case's list out of the window, so the next one with the same pane ID stands
        // alone.
        mWindow->RemoveSubPane(list);
    }
}

TEST_F(CSimpleListTest, AHeadingAddsItsItemsOnceHoweverOftenItIsOpened)
{
    UseStrings({"-Turnouts", "Right", "Left", "-Crossings", "Diamond"});
    CSimpleListControl* list = MakeList(*mWindow, mWindow.get());
    LDataBrowserItem* turnouts = list->GetItems()[0];
    LDataBrowserItem* crossings = list->GetItems()[1];
    // Turnouts starts open and is closed and reopened, and Crossings is opened twice in each
    // round; adding items again on any of these would lengthen the outline.
    for (int round = 0; round < 2; ++round) {
        list->CloseContainer(turnouts);
        list->OpenContainer(turnouts);
        list->OpenContainer(crossings);
        list->CloseContainer(crossings);
        list->OpenContainer(crossings);
    }
    EXPECT_EQ(Outline(*list), "Turnouts: 1 Right 2 Left; Crossings: 3 Diamond");
    // Two headings and three items make 5.
    EXPECT_EQ(list->CountItems(nullptr, true), 5);
    // The copies are rows of their own: new serial numbers.
    auto* shown = static_cast<CSimpleListItem*>(crossings->GetSubItems()[0]);
    // The heading's child is the entry it keeps; opening the heading shows a copy of it as the
    // row.
    auto* entry = static_cast<CSimpleListItem*>(crossings)->GetChildren()[0];
    EXPECT_NE(shown, entry);
    EXPECT_NE(shown->GetSerialNumber(), entry->GetSerialNumber());
}

TEST_F(CSimpleListTest, TheItemsAnswerOnlyTheirText)
{
    CSimpleListItem item(4, std::string(300, 'a'), false);
    EXPECT_EQ(item.GetText().size(), 255u);
    SDataBrowserItemData data;
    struct SCase
    {
        DataBrowserPropertyID property;
        std::int32_t result;
        bool boolean;
    };
    const std::vector<SCase> cases = {
        {kDataBrowserItemIsActiveProperty, kDataBrowserNoErr, true},
        {kDataBrowserItemIsSelectableProperty, kDataBrowserNoErr, true},
        {kDataBrowserItemIsEditableProperty, kDataBrowserNoErr, false},
        {kDataBrowserItemIsContainerProperty, kDataBrowserNoErr, false},
        {kDataBrowserContainerIsSortableProperty, kDataBrowserNoErr, false},
        {kDataBrowserContainerIsOpenableProperty, errDataBrowserPropertyNotSupported, false},
        {MakeFourCharCode("othr"), errDataBrowserPropertyNotSupported, false},
    };
    for (const SCase& c : cases) {
        // Fresh data for each property, so that a true left by the one before cannot pass for an
        // answer.
        data = SDataBrowserItemData{};
        EXPECT_EQ(item.GetSetData(c.property, data, false), c.result) << c.property;
        EXPECT_EQ(data.boolean, c.boolean) << c.property;
    }
    data.text = "b";
    // The last argument true asks the item to set its text; it refuses and keeps the 255
    // characters.
    EXPECT_EQ(item.GetSetData(kSimpleListTextProperty, data, true), errDataBrowserPropertyNotSupported);
    EXPECT_EQ(item.GetText(), std::string(255, 'a'));

    CSimpleListComparator comparator;
    CSimpleListItem same(5, std::string(255, 'a'), false);
    CSimpleListItem other(6, "b", false);
    const LDataBrowserItem* a = &item;
    const LDataBrowserItem* b = &same;
    const LDataBrowserItem* c = &other;
    // The comparator only tells equal texts from different ones: a against c and c against a both
    // give 1, so it puts neither first. The first pair is equal because item's 300 characters were
    // cut to 255.
    EXPECT_EQ(comparator.Compare(a, b, 0, 0), 0);
    EXPECT_EQ(comparator.Compare(a, c, 0, 0), 1);
    EXPECT_EQ(comparator.Compare(c, a, 0, 0), 1);
}

TEST_F(CSimpleListTest, EnterInTheListReachesTheDialogsDefaultButton)
{
    UseStrings({"-Turnouts", "Right", "Left"});
    // The two numbers match the pane IDs of the buttons added below: 1 sends msg_OK, 2 sends
    // msg_Cancel.
    LDialogBox dialog(Window(EWindowKind::Modal, 1000, SRect32{100, 100, 300, 400}), SDialogBoxInfo{1, 2}, nullptr);
    auto ok = std::make_unique<LPushButton>(Pane(1, 200, 160, 80, 20), SPushButtonInfo{msg_OK, "OK"});
    CHeardMessages heard;
    ok->AddListener(&heard);
    dialog.AdoptSubPane(std::move(ok));
    dialog.AdoptSubPane(
        std::make_unique<LPushButton>(Pane(2, 100, 160, 80, 20), SPushButtonInfo{msg_Cancel, "Cancel"}));
    CSimpleListControl* list = MakeList(dialog, &dialog);
    dialog.FinishCreate();
    dialog.Show();
    // Keys go to the list first; the dialog is its super commander, so a key the list does not use
    // can travel on to it.
    LCommander::SwitchTarget(list);

    CEventScript script;
    // The arrow moves the selection from item 1, chosen when the list was built, to item 2. Enter
    // must then leave that selection alone and press the default button.
    script.Key(dialog, vkey_DownArrow, char_DownArrow).Key(dialog, vkey_Enter, char_Enter);
    EventLoop::Get().PlayScript(&script);
    // Turns the loop by hand until a turn finds nothing to handle, by which point both keys have
    // been played.
    while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
    }
    EventLoop::Get().PlayScript(nullptr);

    auto* selected = static_cast<CSimpleListItem*>(list->GetFirstSelectedItem());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetItemID(), 2);
    EXPECT_EQ(heard.heard, (std::vector<MessageT>{msg_OK}));
}

TEST(CSimpleListDeathTest, AnItemBeforeAnyHeadingEndsTheProgram)
{
    UseStrings({"Right", "-Turnouts"});
    // The statement runs in a child process, so the ending program is not the test runner. The
    // child must print this text as it dies.
    EXPECT_DEATH(
        {
            LWindow window(SWindowInfo{}, nullptr);
            CSimpleListControl list(SPaneInfo{}, kListID, &window);
            list.FinishCreateSelf();
        },
        "No parent node given");
    // There is no fixture here to clear the strings, so the test does it.
    CLanguageResources::SetCurrent(nullptr);
}
} // namespace
