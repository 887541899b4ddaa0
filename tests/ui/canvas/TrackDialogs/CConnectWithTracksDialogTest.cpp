/*
 * Tests the dialog that searches for chains of library pieces between two joints. Most tests lay
 * out the library and the target, queue their steps in mScript and then call Run or Execute, which
 * returns when the dialog is done; the steps run meanwhile, in the dialog's turns. Because the
 * search takes its own time, Await polls for a state before the next steps are added. Run puts the
 * accepted chain on the worksheet as one action, while Execute is given a list for it. The task
 * and the dialog are single shared objects.
 */
#include "TrackDialogsFixture.h"

#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksController.h"
#include "platform/framework/LDataBrowser.h"
#include "ui/canvas/TrackDialogs/CConnectWithTracksDialog.h"
#include "ui/canvas/TrackDialogs/CPartListRow.h"

#include <thread>

#if defined(__SANITIZE_THREAD__)
// Under ThreadSanitizer: Qt is not instrumented, so the pooled threads Qt starts for itself
// (loading fonts) look racy inside Qt. Races of our own code are still reported.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libQt6Core.so\nrace:libQt6Gui.so\nrace:libQt6Widgets.so\n";
}
#endif

namespace
{
using D = CConnectWithTracksDialog;

LWindow* Dialog()
{
    // Null once the dialog has closed. The steps take this function rather than a pointer, as they
    // are queued before the dialog exists.
    return D::Instance().GetDialog();
}

class CConnectWithTracksDialogTest : public TrackDialogsFixture
{
protected:
    void SetUp() override
    {
        TrackDialogsFixture::SetUp();
        D::Instance().SetWaitLimit(kWaitLimit);
    }

    static CConnectWithTracksTask& Task() { return CConnectWithTracksTask::Instance(); }
    static CConnectWithTracksController& Controller() { return *D::Instance().GetController(); }

    // A step that waits, turn by turn of the dialog, until the condition holds, and then
    // goes on with the steps that then adds.
    void Await(std::function<bool()> condition, std::function<void()> then)
    {
        // The time runs from the call, not from the first check; an Await made inside a step
        // therefore starts a time of its own.
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        AwaitUntil(std::move(condition), std::move(then), deadline);
    }

    void AwaitUntil(std::function<bool()> condition, std::function<void()> then,
                    std::chrono::steady_clock::time_point deadline)
    {
        // Each check queues the next one instead of looping, since a loop would keep the dialog
        // from its turns. The values are captured by copy because the step runs after this call
        // has returned.
        mScript.Then([this, condition, then, deadline] {
            if (condition()) {
                then();
            } else if (std::chrono::steady_clock::now() > deadline) {
                // Records the failure and queues nothing more, so the steps that were to follow do
                // not run.
                ADD_FAILURE() << "the search did not get there";
            } else {
                std::this_thread::sleep_for(1ms);
                AwaitUntil(condition, then, deadline);
            }
        });
    }

    static bool Waiting(int shown)
    {
        // The controller is tested first: while there is none, Controller() would follow a null
        // pointer.
        return D::Instance().GetController() && Controller().GetShownNumber() == shown && !Task().IsSearching();
    }

    // The part list as the browser shows it: product number x count.
    static std::vector<std::string> PartList(LWindow& d)
    {
        auto& browser = dynamic_cast<LDataBrowser&>(*d.FindPaneByID(D::kCWTCIGBrowser));
        std::vector<std::string> rows;
        for (LDataBrowserItem* item : browser.GetItems()) {
            SDataBrowserItemData product;
            SDataBrowserItemData count;
            item->GetSetData(CPartListRow::kProduct, product, false);
            item->GetSetData(CPartListRow::kCount, count, false);
            rows.push_back(product.text + " x" + count.text);
        }
        return rows;
    }

    static bool Enabled(LWindow& d, PaneIDT pane) { return d.FindPaneByID(pane)->IsEnabled(); }
};

TEST_F(CConnectWithTracksDialogTest, NextPreviousAndAcceptPostTheChosenChainAsOneAction)
{
    const auto* s188 = AddStraight(188.0, "G188");
    AddStraight(94.0, "G94");
    PlaceTargetAfter({s188});
    const auto before = ActionFixture::Bytes();
    const std::size_t elements = Worksheet().GetElements().size();

    Await([] { return Waiting(1); },
          [this] {
              Step(Dialog, [](LWindow& d) {
                  EXPECT_EQ(Text(d, D::kCaption), "Connect Start with Target using pieces of Test.rset");
                  // The total counts the solutions found so far, not all there are: it reads 1 of
                  // 1 here, 2 of 2 after Next and 1 of 2 after Previous. That is why Next is
                  // enabled on the last one.
                  EXPECT_EQ(Text(d, D::kCounter), "Solution 1 of 1");
                  EXPECT_EQ(PartList(d), std::vector<std::string>{"G188 x1"});
                  EXPECT_TRUE(Enabled(d, D::kAccept));
                  EXPECT_FALSE(Enabled(d, D::kPrevious));
                  EXPECT_TRUE(Enabled(d, D::kNext));
              });
              Click(Dialog, D::kNext);
              // With the second solution on show the search may be waiting for the next request or
              // have ended already; either lets the steps go on.
              Await([] { return Waiting(2) || (Controller().GetShownNumber() == 2 && !Task().IsRunning()); },
                    [this] {
                        Step(Dialog, [](LWindow& d) {
                            EXPECT_EQ(Text(d, D::kCounter), "Solution 2 of 2");
                            EXPECT_EQ(PartList(d), std::vector<std::string>{"G94 x2"});
                            EXPECT_TRUE(Enabled(d, D::kPrevious));
                        });
                        Click(Dialog, D::kPrevious);
                        Step(Dialog, [](LWindow& d) {
                            EXPECT_EQ(Text(d, D::kCounter), "Solution 1 of 2");
                            EXPECT_EQ(PartList(d), std::vector<std::string>{"G188 x1"});
                        });
                        Click(Dialog, D::kAccept);
                    });
          });
    EXPECT_EQ(D::Instance().Run(mApp.get(), &Worksheet(), mLibrary.get(), mJointA, mJointB), 1);
    EXPECT_FALSE(Task().IsRunning());
    EXPECT_EQ(D::Instance().GetDialog(), nullptr);
    // The accepted solution is the single G188; the other, two G94 of 94 mm each, would have added
    // two elements.
    ASSERT_EQ(Worksheet().GetElements().size(), elements + 1);
    EXPECT_EQ(Worksheet().GetElements().back()->GetElement()->GetName(), "G188");
    EXPECT_EQ(mJointA->GetFlag(), CJoint::kNoFlag);
    // One Undo must bring back the very bytes noted before Run, which shows that the insertion was
    // posted as one action.
    Undo();
    EXPECT_EQ(ActionFixture::Difference(before, ActionFixture::Bytes()), "");
}

TEST_F(CConnectWithTracksDialogTest, CancelWhileTheSearchWaitsEndsItAndChangesNothing)
{
    PlaceTargetAfter({AddStraight(188.0, "G188")});
    const auto before = ActionFixture::Bytes();
    Await([] { return Waiting(1); }, [this] { Click(Dialog, 901); });
    std::vector<std::unique_ptr<CDDItem>> chain;
    EXPECT_EQ(D::Instance().Execute(mApp.get(), &Worksheet(), mLibrary.get(), mJointA, mJointB, chain), 0);
    EXPECT_TRUE(chain.empty());
    EXPECT_FALSE(Task().IsRunning());
    EXPECT_EQ(ActionFixture::Difference(before, ActionFixture::Bytes()), "");
}

TEST_F(CConnectWithTracksDialogTest, NoSolutionIsAnnouncedAndClosesTheDialog)
{
    const auto* s188 = AddStraight(188.0, "G188");
    PlaceTargetAfter({s188, s188}, 0.0, 40.0);
    // The alert belongs to the end of the search, so its answer is queued only when the task has
    // stopped running.
    Await([] { return !Task().IsRunning(); }, [this] { mScript.AnswerAlert(1); });
    std::vector<std::unique_ptr<CDDItem>> chain;
    EXPECT_EQ(D::Instance().Execute(mApp.get(), &Worksheet(), mLibrary.get(), mJointA, mJointB, chain), 0);
    EXPECT_TRUE(chain.empty());
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0].title, "No Track Connection Found");
    EXPECT_EQ(alerts[0].text, "No chain of 1-4 pieces of this track library connects the two track ends.");
}

TEST_F(CConnectWithTracksDialogTest, ARefusedSearchReturnsItsCodeWithoutShowingTheWindow)
{
    AddStraight(188.0, "G188");
    std::vector<std::unique_ptr<CDDItem>> chain;
    // A joint cannot be joined to itself.
    EXPECT_EQ(D::Instance().Execute(mApp.get(), &Worksheet(), mLibrary.get(), mJointA, mJointA, chain),
              kConnectRailsNoCurve);
    EXPECT_TRUE(chain.empty());
    EXPECT_EQ(mJointA->GetFlag(), CJoint::kNoFlag);
    // No steps were queued for this test, so there was nothing in the script to close a window.
    EXPECT_TRUE(mScript.IsEmpty());
}
} // namespace
