/*
 * Checks how LUndoer, attached to the top commander, performs, holds, toggles and discards posted
 * actions. Actions and commands enter at a commander and reach the undoer through the chain above
 * it. CTestAction and CObeyingCommander write what happens to them into one shared log, and the
 * tests compare its exact order. Since that log is global, it has to be cleared before each part
 * that reads it.
 */
#include "platform/framework/LAction.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LUndoer.h"
#include "platform/framework/UIndString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Lives outside the fixture because actions still write to it from their destructors, when the
// undoer that holds them goes away.
std::vector<std::string> gUndoerLog;

// An action numbered like the program's: menu texts from lists 1000 (redo) and 1001 (undo).
class CTestAction : public LAction
{
public:
    CTestAction(std::string name, std::int16_t number, bool postable = true)
        : mName(std::move(name)), mPostable(postable)
    {
        SetDescription(1000, number);
    }
    ~CTestAction() override { gUndoerLog.push_back("delete " + mName); }
    void Finalize() override { gUndoerLog.push_back("finalize " + mName); }
    // When false, the undoer performs the action without keeping it for undo.
    bool IsPostable() const override { return mPostable; }

protected:
    void RedoSelf() override { gUndoerLog.push_back("redo " + mName); }
    void UndoSelf() override { gUndoerLog.push_back("undo " + mName); }

private:
    std::string mName;
    bool mPostable;
};

class CObeyingCommander : public LCommander
{
public:
    using LCommander::LCommander;
    bool ObeyCommand(CommandT command, void*) override
    {
        // An entry here shows that a command was not taken on its way up the chain.
        gUndoerLog.push_back("host " + std::to_string(command));
        return true;
    }
};

// The application with its undoer, and a window below it that posts.
class UndoerTest : public testing::Test
{
protected:
    UndoerTest()
    {
        gUndoerLog.clear();
        // Replaces the string lists with a text naming the list and index, so \"1001/1\" shows
        // directly which menu text was asked for.
        UIndString::Install(
            [](std::int16_t list, std::int16_t index) { return std::to_string(list) + "/" + std::to_string(index); });
        auto undoer = std::make_unique<LUndoer>();
        // Taken before ownership passes to mApp; valid as long as mApp keeps the attachment.
        mUndoer = undoer.get();
        mApp.AdoptAttachment(std::move(undoer));
    }
    ~UndoerTest() override { UIndString::Install(nullptr); }

    std::pair<bool, std::string> UndoStatus()
    {
        bool enabled = false;
        bool usesMark = false;
        std::uint16_t mark = 0;
        std::string name;
        // Asked of the window, not the application, so the answer also shows that the question
        // travels up to the undoer.
        mWindow.ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
        return {enabled, name};
    }

    CObeyingCommander mApp{nullptr};
    // Declared after mApp, whose address it takes, so it is built later and destroyed earlier.
    LCommander mWindow{&mApp};
    LUndoer* mUndoer = nullptr;
};
} // namespace

TEST_F(UndoerTest, PostPerformsAtOnceAndUndoTogglesTheOneHeldAction)
{
    EXPECT_EQ(UndoStatus(), std::make_pair(false, std::string("151/1")));
    // Cleared first, so that the true found after posting must come from the post.
    LCommander::SetUpdateCommandStatus(false);

    mWindow.PostAction(std::make_unique<CTestAction>("move", 1));
    ASSERT_NE(mUndoer->GetAction(), nullptr);
    EXPECT_TRUE(mUndoer->GetAction()->IsDone());
    EXPECT_EQ(UndoStatus(), std::make_pair(true, std::string("1001/1")));
    EXPECT_TRUE(LCommander::GetUpdateCommandStatus());

    mWindow.ProcessCommand(cmd_Undo);
    EXPECT_EQ(UndoStatus(), std::make_pair(true, std::string("1000/1")));
    mWindow.ProcessCommand(cmd_Undo); // a second undo redoes
    // Posting performs the action through RedoSelf, hence the first \"redo\". No \"host\" entry
    // appears, so the undoer kept both undo commands to itself.
    EXPECT_EQ(gUndoerLog, (std::vector<std::string>{"redo move", "undo move", "redo move"}));

    gUndoerLog.clear();
    mWindow.ProcessCommand(cmd_Redo); // not the undoer's: goes on to the host
    EXPECT_EQ(gUndoerLog, std::vector<std::string>{"host 28"});
}

TEST_F(UndoerTest, ANewActionReplacesTheOldOneWhichIsFinalizedThenDeletedAfterTheNewOneRan)
{
    mWindow.PostAction(std::make_unique<CTestAction>("insert", 6));
    mWindow.ProcessCommand(cmd_Undo);
    gUndoerLog.clear();

    mWindow.PostAction(std::make_unique<CTestAction>("rotate", 2));
    // The old action is finalized before the new one runs but deleted only afterwards, so it still
    // exists while the new one is performed.
    EXPECT_EQ(gUndoerLog, (std::vector<std::string>{"finalize insert", "redo rotate", "delete insert"}));

    gUndoerLog.clear();
    mWindow.PostAction(nullptr); // drops the history
    EXPECT_EQ(gUndoerLog, (std::vector<std::string>{"finalize rotate", "delete rotate"}));
    EXPECT_EQ(mUndoer->GetAction(), nullptr);
    EXPECT_EQ(UndoStatus().first, false);
}

TEST_F(UndoerTest, ANonPostableActionIsPerformedAndDroppedLeavingTheHeldOne)
{
    mWindow.PostAction(std::make_unique<CTestAction>("move", 1));
    gUndoerLog.clear();
    mWindow.PostAction(std::make_unique<CTestAction>("once", 3, false));
    EXPECT_EQ(gUndoerLog, (std::vector<std::string>{"redo once", "finalize once", "delete once"}));
    // The text is still that of \"move\", number 1; had the undoer kept \"once\", it would read
    // 1001/3.
    EXPECT_EQ(UndoStatus().second, "1001/1");
}

TEST(Undoer, AHeldActionDiesWithItsUndoerInEitherState)
{
    for (bool undone : {false, true}) {
        gUndoerLog.clear();
        {
            LCommander app(nullptr);
            LUndoer undoer;
            // Attached by address, so the undoer stays a local; declared after app, it is
            // destroyed first, at the end of this inner block and before the log is read.
            app.AddAttachment(&undoer);
            app.PostAction(std::make_unique<CTestAction>("paste", 8));
            if (undone) {
                app.ProcessCommand(cmd_Undo);
            }
        }
        // Only the last entry is compared, which holds for both states although their earlier
        // entries differ.
        EXPECT_EQ(gUndoerLog.back(), "delete paste");
    }
}
