/*
 * Exercises the links that tie a manager, the groups it creates and the elements in them, and
 * checks them from both ends after each change. Groups belong to the caller through unique_ptr,
 * while elements and member groups are linked by plain pointers, so destruction has to undo links
 * on every side. Most tests create groups, link them with AddMember or Join, then ask the manager
 * for an element's direct group and its root. An element has at most one group while the manager
 * lives, and a group at most one parent.
 */
#include "importer/model/CGroupsManager/CGroupsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// What the manager asks of an element: its identity and its product number.
struct SElement
{
    std::string name;
    const char* GetName() const { return name.c_str(); }
};

using Manager = CGroupsManager<SElement>;
using Group = CManagedGroup<SElement>;

class GroupsManager : public testing::Test
{
protected:
    // Gives the addresses of fixture elements in the order of the indices, so member lists can be
    // compared by pointer and by order. Indices must lie between 0 and 5, as nothing checks them.
    std::vector<SElement*> Elements(std::initializer_list<int> indices)
    {
        std::vector<SElement*> out;
        for (int i : indices) {
            out.push_back(&mElements[std::size_t(i)]);
        }
        return out;
    }

    // Elements a and b in an inner group, which is a member of an outer group holding c.
    struct STree
    {
        // Declared before inner, so inner is destroyed first unless a test resets them in another
        // order.
        std::unique_ptr<Group> outer;
        std::unique_ptr<Group> inner;
    };
    STree MakeTree(Manager& manager)
    {
        STree tree{manager.CreateGroup(), manager.CreateGroup()};
        tree.inner->Join(Elements({0, 1}));
        // From here the root of a and b is outer, while their direct group stays inner.
        tree.outer->AddMember(tree.inner.get());
        tree.outer->Join(Elements({2}));
        return tree;
    }

    // The tests use the elements from index 3 on as ones outside the tree of MakeTree.
    SElement mElements[6] = {{"24110"}, {"24130"}, {"24172"}, {"24611"}, {"24612"}, {"24077"}};
    SElement& a = mElements[0];
    SElement& b = mElements[1];
    SElement& c = mElements[2];
};
} // namespace

TEST_F(GroupsManager, AnElementKeepsItsFirstGroup)
{
    Manager manager;
    auto first = manager.CreateGroup();
    auto second = manager.CreateGroup();
    EXPECT_FALSE(manager.IsInGroup(&a));
    EXPECT_EQ(manager.GetRootGroup(&a), nullptr);

    first->AddMember(&a);
    second->AddMember(&a); // refused: a is grouped already
    // Asking the manager directly must not move a either, so the lookup below still gives first.
    manager.Group(&a, second.get());
    EXPECT_EQ(manager.GetGroupForGeometry(&a), first.get());
    EXPECT_EQ(first->GetMemberItems(), Elements({0}));
    EXPECT_TRUE(second->GetMemberItems().empty());

    manager.Ungroup(&b); // never grouped: nothing changes
    EXPECT_TRUE(manager.IsInGroup(&a));
    manager.Ungroup(&a);
    EXPECT_FALSE(manager.IsInGroup(&a));
    EXPECT_EQ(manager.GetGroupForGeometry(&a), nullptr);
}

TEST_F(GroupsManager, CreatedGroupsAreRecordedUntilRemovedOrDestroyed)
{
    Manager manager;
    auto first = manager.CreateGroup();
    auto second = manager.CreateGroup();
    EXPECT_EQ(manager.GetGroups().size(), 2u);
    // Only takes the group off the manager's record; the object lives on in first and can still
    // gain members.
    manager.RemoveGroup(first.get());
    EXPECT_EQ(manager.GetGroups().count(first.get()), 0u);
    first->AddMember(&a); // a removed group still reaches its manager
    EXPECT_EQ(manager.GetGroupForGeometry(&a), first.get());
    // Destruction takes a group off the record without a call to RemoveGroup.
    second.reset();
    EXPECT_TRUE(manager.GetGroups().empty());
}

TEST_F(GroupsManager, DestroyingAGroupReleasesItsElementsAndLinks)
{
    Manager manager;
    auto top = manager.CreateGroup();
    auto middle = manager.CreateGroup();
    auto bottom = manager.CreateGroup();
    middle->Join(Elements({0, 1}));
    bottom->Join(Elements({2}));
    top->AddMember(middle.get());
    middle->AddMember(bottom.get());
    // c sits in bottom, so finding its root means climbing two parents, through middle to top.
    EXPECT_EQ(manager.GetRootGroup(&c), top.get());

    // Losing the middle of the chain has effects on three sides: a and b become ungrouped, top
    // loses its member group and bottom its parent. The root of c therefore drops from top to
    // bottom.
    middle.reset();
    EXPECT_FALSE(manager.IsInGroup(&a));
    EXPECT_FALSE(manager.IsInGroup(&b));
    EXPECT_TRUE(top->GetMemberGroups().empty());
    EXPECT_EQ(bottom->GetParentGroup(), nullptr);
    EXPECT_EQ(manager.GetRootGroup(&c), bottom.get());
}

TEST_F(GroupsManager, JoiningAnElementOfAnotherGroupAddsThatGroupsRoot)
{
    Manager manager;
    auto [outer, inner] = MakeTree(manager);
    auto fresh = manager.CreateGroup();
    // 3 and 4 are free and join directly. 1 is in inner, whose root is outer, so outer becomes a
    // member group instead. 0 leads to the same root, which must not be added twice.
    fresh->Join(Elements({3, 1, 4, 0}));
    EXPECT_EQ(fresh->GetMemberItems(), Elements({3, 4}));
    ASSERT_EQ(fresh->GetMemberGroups().size(), 1u);
    EXPECT_EQ(fresh->GetMemberGroups()[0], outer.get());
    EXPECT_EQ(outer->GetParentGroup(), fresh.get());
    EXPECT_EQ(manager.GetGroupForGeometry(&b), inner.get());
    EXPECT_EQ(manager.GetRootGroup(&b), fresh.get());
}

TEST_F(GroupsManager, NoGroupBecomesItsOwnAncestor)
{
    Manager manager;
    auto [outer, inner] = MakeTree(manager);

    // An element of the inner group's own tree: its root is the outer group, above inner.
    inner->Join(Elements({2}));
    // outer already stands above inner, so linking it below, from either end, would close a loop
    // and the climb to the root would never finish.
    inner->AddMember(outer.get());
    outer->SetParentGroup(inner.get());
    EXPECT_TRUE(inner->GetMemberGroups().empty());
    EXPECT_EQ(outer->GetParentGroup(), nullptr);
    EXPECT_EQ(manager.GetRootGroup(&a), outer.get());
}

TEST_F(GroupsManager, AGroupWithAParentKeepsIt)
{
    Manager manager;
    auto first = manager.CreateGroup();
    auto second = manager.CreateGroup();
    auto sub = manager.CreateGroup();
    first->AddMember(sub.get());
    // sub is taken by first, so a second parent is refused whether the link is asked for by the
    // parent or by the child.
    second->AddMember(sub.get());
    sub->SetParentGroup(second.get());
    EXPECT_EQ(sub->GetParentGroup(), first.get());
    EXPECT_TRUE(second->GetMemberGroups().empty());
    // Neither former parent is left pointing at it once it is gone, whatever the order.
    sub.reset();
    EXPECT_TRUE(first->GetMemberGroups().empty());
}

TEST_F(GroupsManager, GroupsAndManagerMayEndInEitherOrder)
{
    // Held by pointer so that the manager can be destroyed while the groups live.
    auto manager = std::make_unique<Manager>();
    auto [outer, inner] = MakeTree(*manager);

    // The groups stay alive and usable without their manager.
    manager.reset();
    inner->AddMember(&mElements[3]);
    // With the manager gone there is no record that element 0 sits in inner, so outer takes it as
    // a direct member and it appears in both lists below.
    outer->Join(Elements({4, 0}));
    EXPECT_EQ(inner->GetMemberItems(), Elements({0, 1, 3}));
    EXPECT_EQ(outer->GetMemberItems(), Elements({2, 4, 0}));
    EXPECT_EQ(inner->GetRootGroup(), outer.get());
    inner.reset();
    EXPECT_TRUE(outer->GetMemberGroups().empty());
    outer.reset();

    // And a manager outlives groups that are gone.
    Manager second;
    {
        // The group ends with this block and must take its element's entry out of the manager,
        // which lives on.
        auto group = second.CreateGroup();
        group->Join(Elements({5}));
    }
    EXPECT_FALSE(second.IsInGroup(&mElements[5]));
    EXPECT_EQ(second.GetRootGroup(&mElements[5]), nullptr);
    EXPECT_TRUE(second.GetGroups().empty());
}
