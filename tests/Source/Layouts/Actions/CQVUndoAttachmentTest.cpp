/*
 * Posts actions to the undo attachment, undoes and redoes them, and checks three results: the
 * modified flag in EData, the messages sent to listeners, and the state and text of the Undo menu
 * item. The fixture supplies the application, the worksheet and the Post and Undo helpers, while a
 * listener added in SetUp logs the broadcasts. One action is held at a time, and undoing twice
 * redoes it. The steps of a test share that history and log, so their order matters.
 */
#include "Source/Layouts/Actions/CQVUndoAttachment.h"

#include "Source/Layouts/Actions/CIA_MoveItem.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CWA_SetGridSize.h"
#include "Source/Layouts/LayoutIds.h"
#include "platform/framework/LListener.h"
#include "platform/framework/UIndString.h"
#include "platform/system/CLanguageResources.h"
#include "tests/Source/Layouts/Actions/ActionFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Keeps the messages in order of arrival, so that a test can compare the whole sequence and not
// just the last one.
class CMessageLog : public LListener
{
public:
    void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
    std::vector<MessageT> messages;
};

class CQVUndoAttachmentTest : public ActionFixture
{
public:
    void SetUp() override
    {
        ActionFixture::SetUp();
        // The resources are fetched on each lookup, not captured once. Without resources, or
        // without an entry for the pair, the text is empty.
        UIndString::Install([](std::int16_t list, std::int16_t index) {
            const auto resources = CLanguageResources::Current();
            return resources ? resources->GetString(list, index).value_or("") : std::string();
        });
        CQVUndoAttachment::Instance()->AddListener(&mLog);
    }
    void TearDown() override
    {
        // Takes out the lookup installed in SetUp, so that it does not carry over into other
        // tests.
        UIndString::Install(nullptr);
        ActionFixture::TearDown();
    }

    // Whether the Undo menu item is enabled, and its text.
    std::pair<bool, std::string> UndoItem()
    {
        // ProcessCommandStatus answers through its reference arguments. The two mark values are
        // needed only for the call and are dropped.
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        mApp->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
        return {enabled, name};
    }

    CMessageLog mLog;
};

// kFirst is expected for a change that finds the document unmodified, kLater for a change to one
// already modified.
constexpr MessageT kFirst = msg_DocumentChanged;
constexpr MessageT kLater = msg_UpdateInfoWindow;
} // namespace

TEST_F(CQVUndoAttachmentTest, OnlyRealChangesMarkTheDocumentTheFirstOneAnnouncedApart)
{
    struct SStep
    {
        const char* what;
        std::function<void(CQVUndoAttachmentTest&)> run;
        bool modified;
        // The whole log since the start of the test, not just what this step adds. A step that
        // must stay silent repeats the list of the step before.
        std::vector<MessageT> messages;
    };
    // The second undo redoes the grid size and so adds another kLater. The redo command after it
    // finds the action already done, so neither the flag nor the log moves.
    const std::vector<SStep> steps = {
        {"undo with nothing held", [](auto& t) { t.Undo(); }, false, {}},
        {"redo command", [](auto& t) { t.mApp->ProcessCommand(cmd_Redo); }, false, {}},
        {"no action posted", [](auto& t) { t.Post(nullptr); }, false, {}},
        {"first change", [](auto& t) { t.Post(std::make_unique<CWA_SetGridSize>(&Worksheet(), 20)); }, true, {kFirst}},
        {"undo", [](auto& t) { t.Undo(); }, true, {kFirst, kLater}},
        {"redo through undo", [](auto& t) { t.Undo(); }, true, {kFirst, kLater, kLater}},
        {"redo command again", [](auto& t) { t.mApp->ProcessCommand(cmd_Redo); }, true, {kFirst, kLater, kLater}},
        {"saved, then changed",
         [](auto& t) {
             // Clearing the flag stands for a save. The next change is then announced with kFirst
             // again, as the fourth message.
             EData.edModified = false;
             t.Post(std::make_unique<CWA_SetGridSize>(&Worksheet(), 30));
         },
         true,
         {kFirst, kLater, kLater, kFirst}},
        {"dropping the history", [](auto& t) { t.Post(nullptr); }, true, {kFirst, kLater, kLater, kFirst}},
    };
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.run(*this);
        EXPECT_EQ(EData.edModified, step.modified);
        EXPECT_EQ(mLog.messages, step.messages);
    }
}

TEST_F(CQVUndoAttachmentTest, TheUndoItemReadsTheActionsTextsFromTheLanguageFile)
{
    // Both start as true, so the false values expected below must have been written by the call.
    bool canUndo = true;
    bool canRedo = true;
    CQVUndoAttachment::Instance()->GetUndoRedoState(canUndo, canRedo);
    EXPECT_FALSE(canUndo);
    EXPECT_FALSE(canRedo);
    EXPECT_EQ(UndoItem(), std::make_pair(false, std::string("Can't Undo")));

    struct SCase
    {
        std::function<std::unique_ptr<LAction>(CQVUndoAttachmentTest&)> make;
        const char* undoText;
        const char* redoText;
    };
    const std::vector<SCase> cases = {
        {[](auto& t) { return std::make_unique<CIA_MoveItem>(t.mE[2], 500.0, 500.0, 520.0, 500.0, true); }, "Undo Move",
         "Redo Move"},
        {[](auto& t) { return std::make_unique<CIVA_DeleteItemVec>(&Worksheet(), std::vector{t.mE[4]}); },
         "Undo Delete", "Redo Delete"},
        {[](auto&) { return std::make_unique<CWA_SetGridSize>(&Worksheet(), 20); }, "Undo Grid Size", "Redo Grid Size"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.undoText);
        // Posting replaces the action held from the round before, so the redo state starts out
        // false in each round.
        Post(c.make(*this));
        CQVUndoAttachment::Instance()->GetUndoRedoState(canUndo, canRedo);
        EXPECT_TRUE(canUndo);
        EXPECT_FALSE(canRedo);
        EXPECT_EQ(UndoItem(), std::make_pair(true, std::string(c.undoText)));
        Undo();
        CQVUndoAttachment::Instance()->GetUndoRedoState(canUndo, canRedo);
        EXPECT_FALSE(canUndo);
        EXPECT_TRUE(canRedo);
        // The item stays enabled after an undo, because the same command now redoes the action.
        // Only its text changes.
        EXPECT_EQ(UndoItem(), std::make_pair(true, std::string(c.redoText)));
        // This second undo is the redo: the round ends with its change made again, and the next
        // case starts from there.
        Undo();
    }
}
