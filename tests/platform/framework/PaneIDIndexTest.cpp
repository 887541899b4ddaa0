#include "support/WindowFixture.h"

#include "platform/framework/LView.h"

#include <memory>
#include <vector>

namespace
{
// A window answers FindPaneByID from an index once it is asked twice with no change
// between; every answer must be the first pane with the id in depth-first order, which a
// view's own walk gives.
class CPaneIDIndexTest : public CShownWindowFixture
{
protected:
    LPane* Add(LView& view, PaneIDT id)
    {
        auto pane = std::make_unique<LPane>(Pane(id, 0, 0, 10, 10));
        LPane* raw = pane.get();
        view.AdoptSubPane(std::move(pane));
        return raw;
    }

    LView* AddView(LView& view, PaneIDT id)
    {
        auto sub = std::make_unique<LView>(Pane(id, 0, 0, 100, 100), SViewInfo{});
        LView* raw = sub.get();
        view.AdoptSubPane(std::move(sub));
        return raw;
    }

    // Asks three times, so that the later answers come from the index.
    LPane* Find(PaneIDT id)
    {
        LPane* walked = mWindow->LView::FindPaneByID(id);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(mWindow->FindPaneByID(id), walked) << "id " << id << ", asking " << i + 1;
        }
        return walked;
    }
};

TEST_F(CPaneIDIndexTest, TheFirstPaneInDepthFirstOrderWinsATie)
{
    LView* view = AddView(*mWindow, 10);
    LPane* inView = Add(*view, 7);
    LPane* after = Add(*mWindow, 7);

    EXPECT_EQ(Find(7), inView);
    EXPECT_EQ(Find(10), view);
    EXPECT_EQ(Find(1), mWindow.get()); // the window itself comes first
    EXPECT_EQ(Find(99), nullptr);

    // Removing the first hands the id to the next; deleting it likewise.
    std::unique_ptr<LPane> removed = view->RemoveSubPane(inView);
    EXPECT_EQ(Find(7), after);
    view->AddSubPane(removed.release());
    EXPECT_EQ(Find(7), inView);
    delete inView;
    EXPECT_EQ(Find(7), after);
}

TEST_F(CPaneIDIndexTest, ReparentingReorderingAndRenamingMoveTheAnswer)
{
    LPane* first = Add(*mWindow, 7);
    LView* view = AddView(*mWindow, 10);
    LPane* second = Add(*view, 7);
    EXPECT_EQ(Find(7), first);

    // Into the view behind its pane, then back into the window behind the view.
    view->AddSubPane(first);
    EXPECT_EQ(first->GetSuperView(), view);
    EXPECT_EQ(Find(7), second);
    mWindow->AddSubPane(first);
    EXPECT_EQ(first->GetSuperView(), mWindow.get());
    EXPECT_EQ(Find(7), second);
    // The view moved to the end: the plain pane leads again.
    mWindow->MoveSubPane(mWindow->GetSubPaneIndex(view), mWindow->CountSubPanes());
    EXPECT_EQ(Find(7), first);

    first->SetPaneID(8);
    EXPECT_EQ(Find(7), second);
    EXPECT_EQ(Find(8), first);
    second->SetPaneID(9);
    EXPECT_EQ(Find(7), nullptr);
    mWindow->SetPaneID(7);
    EXPECT_EQ(Find(7), mWindow.get());
}

TEST_F(CPaneIDIndexTest, PanesOfAViewTakenOutOfTheWindowAreNotFound)
{
    LView* view = AddView(*mWindow, 10);
    LView* inner = AddView(*view, 11);
    LPane* deep = Add(*inner, 12);
    EXPECT_EQ(Find(12), deep);

    std::unique_ptr<LPane> taken = mWindow->RemoveSubPane(view);
    EXPECT_EQ(Find(12), nullptr);
    EXPECT_EQ(Find(11), nullptr);
    // Changes made while out of the window count once it is back.
    deep->SetPaneID(13);
    mWindow->AdoptSubPane(std::move(taken));
    EXPECT_EQ(Find(13), deep);
    EXPECT_EQ(Find(12), nullptr);

    // Many panes out in one pass.
    LPane* a = Add(*mWindow, 20);
    LPane* b = Add(*mWindow, 20);
    EXPECT_EQ(Find(20), a);
    std::vector<std::unique_ptr<LPane>> out = mWindow->RemoveSubPanes({a, view});
    EXPECT_EQ(Find(20), b);
    EXPECT_EQ(Find(13), nullptr);
}
} // namespace
