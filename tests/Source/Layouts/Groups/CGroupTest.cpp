#include "Source/Layouts/Groups/CGroup.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using CGroupTest = WorksheetFixture;

TEST_F(CGroupTest, TheTreeRefusesWhatWouldBreakIt)
{
    // a holds b, b holds c; d stands alone.
    CGroup a, b, c, d;
    ASSERT_TRUE(a.AddMember(&b));
    ASSERT_TRUE(b.AddMember(&c));
    const struct
    {
        const char* what;
        std::function<bool()> attempt;
        bool alert;
    } cases[] = {
        {"a member of itself", [&] { return a.AddMember(&a); }, false},
        {"a member at depth again", [&] { return a.AddMember(&c); }, false},
        {"the top above its own member", [&] { return c.AddMember(&a); }, true},
        {"a second parent", [&] { return d.AddMember(&c); }, true},
        {"its own parent", [&] { return c.SetParentGroup(&c); }, true},
        {"a parent below itself", [&] { return a.SetParentGroup(&c); }, true},
        {"another parent", [&] { return b.SetParentGroup(&d); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(c.attempt());
        EXPECT_EQ(Alerts().size(), c.alert ? 1u : 0u);
    }
    EXPECT_TRUE(b.SetParentGroup(&a));
    EXPECT_EQ(a.GetMemberGroups(), std::vector<CGroup*>{&b});
    EXPECT_EQ(b.GetMemberGroups(), std::vector<CGroup*>{&c});
    EXPECT_TRUE(d.GetMemberGroups().empty());
    EXPECT_EQ(a.GetParentGroup(), nullptr);
    EXPECT_EQ(c.GetRootGroup(), &a);
    EXPECT_TRUE(a.IsMember(&c));
    EXPECT_FALSE(c.IsMember(&a));

    const std::vector<CDDItem*> panes = AddCircles(1);
    CServiceRecorder::Instance().Clear();
    EXPECT_TRUE(c.AddMember(panes[0]));
    EXPECT_FALSE(d.AddMember(panes[0]));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, "Element already in group");
    EXPECT_EQ(panes[0]->GetGroup(), &c);
    c.RemoveMember(panes[0]);
}

TEST_F(CGroupTest, WhatGoesLeavesNoLinkBehind)
{
    const std::vector<CDDItem*> e = AddCircles(4);
    // P (0, 1) and Q (2, 3), both in R.
    ASSERT_TRUE(Worksheet().DeserializeGroups({3, 2, 2, 0, 1, 0, 2, 2, 2, 3, 0, -1, 0, 2, 0, 1}));
    CGroup* p = e[0]->GetGroup();
    CGroup* q = e[2]->GetGroup();
    CGroup* r = p->GetParentGroup();

    // A deleted pane leaves its group.
    std::vector<CDDItem*> gone{e[3]};
    Worksheet().DeleteItemVec(gone);
    EXPECT_EQ(q->GetMemberItems(), std::vector<CDDItem*>{e[2]});

    // A deleted group leaves its elements without group and its parent without it.
    Worksheet().RemoveGroup(p).reset();
    EXPECT_EQ(e[0]->GetGroup(), nullptr);
    EXPECT_EQ(e[1]->GetGroup(), nullptr);
    EXPECT_EQ(r->GetMemberGroups(), std::vector<CGroup*>{q});

    // ... and its member groups without parent.
    Worksheet().RemoveGroup(r).reset();
    EXPECT_EQ(q->GetParentGroup(), nullptr);
    std::vector<int> ints;
    Worksheet().SerializeGroups(ints);
    EXPECT_EQ(ints, (std::vector<int>{1, -1, 1, 2, 0}));
}

TEST_F(CGroupTest, JoiningAGroupedElementAddsItsTopLevelGroup)
{
    const std::vector<CDDItem*> e = AddCircles(5);
    ASSERT_TRUE(Worksheet().DeserializeGroups({2, 1, 2, 0, 1, 0, -1, 0, 1, 0}));
    CGroup* top = e[0]->GetGroup()->GetRootGroup();
    CGroup* joined = Worksheet().AddGroup(std::make_unique<CGroup>());
    joined->Join({e[1], e[4], e[0]});
    EXPECT_EQ(joined->GetMemberGroups(), std::vector<CGroup*>{top});
    EXPECT_EQ(joined->GetMemberItems(), std::vector<CDDItem*>{e[4]});
    std::vector<CDDItem*> all;
    joined->GetAllMemberItems(all);
    EXPECT_EQ(all, (std::vector<CDDItem*>{e[4], e[0], e[1]}));
}

TEST_F(CGroupTest, OneMemberSelectsAndDeselectsTheWholeTree)
{
    const std::vector<CDDItem*> e = AddCircles(4);
    // P (0, 1) and Q (2) in R; element 3 alone.
    ASSERT_TRUE(Worksheet().DeserializeGroups({3, 2, 2, 0, 1, 0, 2, 1, 2, 0, -1, 0, 2, 0, 1}));
    CGroup* p = e[0]->GetGroup();
    e[1]->Select(1);
    EXPECT_EQ(SelectionOf(e), (std::vector<bool>{true, true, true, false}));
    e[2]->Deselect(1);
    EXPECT_EQ(SelectionOf(e), (std::vector<bool>{false, false, false, false}));
    // Excepting the pane's own group selects it alone.
    e[0]->Select(1, p);
    EXPECT_EQ(SelectionOf(e), (std::vector<bool>{true, false, false, false}));
    e[0]->Deselect(1, p);
    p->GetRootGroup()->SelectMembersExcept(1, p);
    EXPECT_EQ(SelectionOf(e), (std::vector<bool>{false, false, true, false}));
}

// A chain of groups, each the only member group of the next, with element 0 in the deepest
// and element 1 in the top one; closed into a ring, the deepest holds the top one as well.
std::vector<int> Chain(int depth, bool ring)
{
    std::vector<int> ints{depth};
    for (int g = 0; g < depth; ++g) {
        const bool deepest = g == 0;
        const bool top = g == depth - 1;
        ints.push_back(top ? (ring ? 0 : -1) : g + 1);
        if (deepest || top) {
            ints.insert(ints.end(), {1, deepest ? 0 : 1});
        } else {
            ints.push_back(0);
        }
        if (!deepest) {
            ints.insert(ints.end(), {1, g - 1});
        } else if (ring) {
            ints.insert(ints.end(), {1, depth - 1});
        } else {
            ints.push_back(0);
        }
    }
    return ints;
}

TEST_F(CGroupTest, WalksReachTheEndOfATreeAsDeepAsALayout)
{
    // Deeper than any call stack could follow.
    constexpr int kDepth = 200000;
    const std::vector<CDDItem*> e = AddCircles(2);
    const std::vector<int> ints = Chain(kDepth, false);
    ASSERT_TRUE(Worksheet().DeserializeGroups(ints));
    e[0]->Select(1);
    EXPECT_TRUE(e[1]->IsSelected());
    std::vector<CDDItem*> all;
    e[0]->GetGroup()->GetRootGroup()->GetAllMemberItems(all);
    EXPECT_EQ(all, (std::vector<CDDItem*>{e[1], e[0]}));
    std::vector<int> again;
    Worksheet().SerializeGroups(again);
    EXPECT_EQ(again, ints);
    EXPECT_FALSE(UGroups::IsValidGroupIntVector(Chain(kDepth, true), 2));
    Worksheet().ClearGroupVec();
    EXPECT_EQ(e[0]->GetGroup(), nullptr);
}

using CGroupOnCanvasTest = CanvasWorksheetFixture;

TEST_F(CGroupOnCanvasTest, TheMarqueeTakesAGroupWhole)
{
    // Circles of radius 10 at x = 100, 200, 300 (boxes 20 wide); the first two grouped.
    const std::vector<CDDItem*> e = AddCircles(3);
    ASSERT_TRUE(Worksheet().DeserializeGroups({1, -1, 2, 0, 1, 0}));
    const struct
    {
        SRect32 rect;
        std::vector<bool> selected;
    } cases[] = {
        {{90, 90, 130, 130}, {false, false, false}}, // the first member alone
        {{90, 90, 130, 230}, {true, true, false}},   // the whole group
        {{90, 190, 130, 330}, {false, false, true}}, // the second member and the loner
        {{90, 90, 130, 330}, {true, true, true}},
    };
    for (const auto& c : cases) {
        for (CDDItem* pane : e) {
            pane->SelectIfInRect(c.rect, true);
        }
        EXPECT_EQ(SelectionOf(e), c.selected);
    }
    // A hidden layer deselects, and tells whether it did.
    e[2]->GetElement()->GetLayer()->SetVisible(false);
    EXPECT_TRUE(e[2]->SelectIfInRect({90, 90, 130, 330}, false));
    EXPECT_FALSE(e[2]->SelectIfInRect({90, 90, 130, 330}, false));
    EXPECT_FALSE(e[2]->IsSelected());
}
} // namespace
