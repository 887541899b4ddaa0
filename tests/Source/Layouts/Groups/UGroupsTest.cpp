/*
 * Checks that a tree of groups survives being flattened to ints and rebuilt, whether directly, as
 * raw bytes, over the clipboard or by cloning. The ints are the number of groups, then for each
 * group its parent's index or -1, a counted list of element indices and a counted list of member
 * group indices. Element indices refer to the element vector passed along, so the same ints can
 * rebuild the tree on copies. Elements must be without a group before a tree is built on them, so
 * the tests first drop old groups or work on clones.
 */
#include "Source/Layouts/Groups/UGroups.h"

#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "platform/system/services/IClipboard.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using UGroupsTest = WorksheetFixture;
using Bytes = std::vector<std::uint8_t>;

// P (elements 0, 1) a member of R (no elements), Q (2, 3) alone: P, Q, R in group order.
const std::vector<int> kNested{3, 2, 2, 0, 1, 0, -1, 2, 2, 3, 0, -1, 0, 1, 0};

// Builds a buffer as it is expected in memory: a 32-bit count in the machine's byte order, then
// the ints. The count is passed separately so that a test can make it disagree with the ints. With
// its true count of 15, kNested takes 4 + 4 * 15 = 64 bytes.
Bytes RGrp(const std::vector<int>& ints, std::uint32_t count)
{
    Bytes bytes(4 + 4 * ints.size());
    std::memcpy(bytes.data(), &count, 4);
    // The data pointer of an empty vector may be null, which memcpy must not be given even for
    // zero bytes.
    if (!ints.empty()) {
        std::memcpy(bytes.data() + 4, ints.data(), 4 * ints.size());
    }
    return bytes;
}

// Keeps the order of the owned groups, since a group's position is the index the ints use for it.
// To compare with the ints a tree was built from, pass the elements in the same order too.
std::vector<int> Serialized(const std::vector<std::unique_ptr<CGroup>>& groups, const std::vector<CDDItem*>& items)
{
    std::vector<CGroup*> raw;
    for (const auto& group : groups) {
        raw.push_back(group.get());
    }
    std::vector<int> ints;
    UGroups::SerializeGroups(raw, items, ints);
    return ints;
}

TEST_F(UGroupsTest, NestedGroupsSerialiseInGroupOrder)
{
    const std::vector<CDDItem*> e = AddCircles(4);
    auto p = std::make_unique<CGroup>();
    auto q = std::make_unique<CGroup>();
    auto r = std::make_unique<CGroup>();
    p->Join({e[0], e[1]});
    q->Join({e[2], e[3]});
    // R gets no elements of its own, hence the element count 0 in its part of kNested.
    r->AddMember(p.get());
    std::vector<int> ints;
    UGroups::SerializeGroups({p.get(), q.get(), r.get()}, e, ints);
    EXPECT_EQ(ints, kNested);

    std::vector<CGroup*> found;
    // Groups are listed once each: e[3] gives Q, e[1] gives P and e[0] adds nothing new. R holds
    // no element and is found only as the parent of P.
    UGroups::GetGroupsInElementVector({e[3], e[1], e[0]}, found);
    EXPECT_EQ(found, (std::vector<CGroup*>{q.get(), p.get(), r.get()}));
    // Destroying the groups frees the elements; while they still had a group, the deserialising
    // below would be refused.
    r.reset();
    p.reset();
    q.reset();

    std::vector<std::unique_ptr<CGroup>> back;
    ASSERT_TRUE(UGroups::DeserializeGroups(back, e, ints));
    EXPECT_EQ(Serialized(back, e), kNested);
    EXPECT_EQ(e[1]->GetGroup()->GetRootGroup(), back[2].get());
    EXPECT_TRUE(Alerts().empty());
}

// There are three elements, so valid element indices are 0 to 2. {2, 1, 1, 0, 0, -1, 1, 1, 1, 0}
// reads as two groups: the first has parent 1, one element (0) and no member groups; the second
// has no parent, one element (1) and one member group (0). Membership is stored on both sides, and
// the two must agree.
TEST_F(UGroupsTest, GroupIntVectorsAreCheckedAgainstTheElements)
{
    const struct
    {
        std::vector<int> ints;
        bool valid;
    } cases[] = {
        {{}, true},
        {{0}, true},
        {{0, 1}, false},
        {{1, -1, 2, 0, 1, 0}, true},
        {{1, -1, 2, 0, 3, 0}, false},            // element 3 of three
        {{1, -1, 2, 0, -1, 0}, false},           // element -1
        {{1, -1, 2, 0, 1}, false},               // cut short
        {{1, -1, 2, 0, 1, 0, 7}, false},         // more than the groups
        {{1, 0, 1, 0, 0}, false},                // its own parent
        {{2, 1, 1, 0, 0, -1, 1, 1, 1, 0}, true}, // the first a member of the second
        {{2, -1, 0, 1, 2, -1, 0, 0}, false},     // member group 2 of two
        {{1, -1, 1000000, 0}, false},            // a count beyond the vector
        {{1, -1, 0, -5}, false},                 // a negative count
        {{-1}, false},
        {{1000000, -1, 0, 0}, false},                     // more groups than entries
        {{2, -1, 1, 0, 0, -1, 1, 0, 0}, false},           // an element in two groups
        {{2, -1, 1, 0, 1, 0, -1, 1, 1, 0}, false},        // a group that is its own member
        {{3, 1, 0, 0, 2, 0, 1, 0, -1, 0, 1, 0}, false},   // a group in two member lists
        {{2, 1, 1, 0, 0, -1, 1, 1, 0}, false},            // a parent that does not list it
        {{2, -1, 1, 0, 0, -1, 1, 1, 1, 0}, false},        // listed, yet "no parent"
        {{2, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0}, false},       // two groups, each the other's parent
        {{3, 2, 0, 1, 1, 0, 0, 1, 2, 1, 0, 1, 0}, false}, // a ring of three
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UGroups::IsValidGroupIntVector(c.ints, 3), c.valid) << ::testing::PrintToString(c.ints);
    }
}

TEST_F(UGroupsTest, AVectorThatIsNoTreeBuildsNothing)
{
    const std::vector<CDDItem*> e = AddCircles(2);
    std::vector<std::unique_ptr<CGroup>> out;
    // A group already in the vector tells a call that leaves it alone from one that replaces its
    // contents.
    out.push_back(std::make_unique<CGroup>());
    // Empty: nothing happens at all.
    EXPECT_TRUE(UGroups::DeserializeGroups(out, e, {}));
    EXPECT_EQ(out.size(), 1u);
    // A count of zero describes a set of no groups and empties the vector, unlike ints that are
    // missing altogether.
    EXPECT_TRUE(UGroups::DeserializeGroups(out, e, {0}));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(Alerts().empty());

    // The first vector has matching counts, but its two groups are each other's parent; the second
    // goes on after a group count of zero. Both are refused with the same alert.
    for (const std::vector<int>& ints : {std::vector<int>{2, 1, 1, 0, 1, 1, 0, 1, 1, 1, 0}, std::vector<int>{0, 0}}) {
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(UGroups::DeserializeGroups(out, e, ints));
        EXPECT_TRUE(out.empty());
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_NE(Alerts()[0].text.find("Expected index doesn't match size"), std::string::npos);
    }
    // Elements that have a group already cannot join another.
    ASSERT_TRUE(Worksheet().DeserializeGroups({1, -1, 1, 0, 0}));
    CServiceRecorder::Instance().Clear();
    // These ints are valid for two elements; the call fails because element 0 is taken. Element 1
    // must not stay behind in a half-built group.
    EXPECT_FALSE(UGroups::DeserializeGroups(out, e, {1, -1, 2, 0, 1, 0}));
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(e[1]->GetGroup(), nullptr);
}

TEST_F(UGroupsTest, RGrpBuffersAreReadOnlyWhenWhole)
{
    const std::vector<CDDItem*> e = AddCircles(4);
    ASSERT_TRUE(Worksheet().DeserializeGroups(kNested));
    const Bytes buffer = UGroups::GroupVectorToRawMem(Worksheet().GetGroups(), e);
    EXPECT_EQ(buffer, RGrp(kNested, static_cast<std::uint32_t>(kNested.size())));

    // Drops the last int, so the count still says 15 while only 14 follow.
    const Bytes cut(buffer.begin(), buffer.end() - 4);
    // With the count 0xFFFFFFFF, a size of 4 + 4 * count would wrap round to 0 in 32 bits. The
    // garbage has a true count, so it is the ints that are refused: parent 7 is out of range for
    // seven groups. A count of 0 is refused here, although DeserializeGroups accepts an empty
    // vector.
    const struct
    {
        const char* what;
        Bytes bytes;
    } damaged[] = {
        {"empty", {}},
        {"a short count", {1, 0, 0}},
        {"cut in the ints", cut},
        {"a count beyond the bytes", RGrp({1, -1, 0, 0}, 0xFFFFFFFFu)},
        {"no ints", RGrp({}, 0)},
        {"garbage", RGrp({7, 7, 7, 7, 7, 7, 7}, 7)},
    };
    // The originals are still grouped on the worksheet, so the buffers are read onto clones, which
    // have no group yet.
    std::vector<std::unique_ptr<CDDItem>> clones;
    UItemVecOperations::CloneItemVector(e, clones);
    std::vector<CDDItem*> targets;
    for (const auto& clone : clones) {
        targets.push_back(clone.get());
    }
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        CServiceRecorder::Instance().Clear();
        std::vector<std::unique_ptr<CGroup>> out;
        EXPECT_FALSE(UGroups::GroupVectorFromRawMem(out, targets, d.bytes.data(), d.bytes.size()));
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(targets[0]->GetGroup(), nullptr);
    }
    std::vector<std::unique_ptr<CGroup>> out;
    // Uses the same targets as the damaged buffers, so it also shows that none of those left a
    // group on them.
    ASSERT_TRUE(UGroups::GroupVectorFromRawMem(out, targets, buffer.data(), buffer.size()));
    EXPECT_EQ(Serialized(out, targets), kNested);
}

TEST_F(UGroupsTest, TheClipboardCarriesGroupsOntoCopies)
{
    const std::vector<CDDItem*> e = AddCircles(5);
    ASSERT_TRUE(Worksheet().DeserializeGroups(kNested));
    // The clipboard may hold data from before, which would spoil the check that an empty list of
    // groups puts nothing there.
    Clipboard::Get().Clear();
    UGroups::GroupVectorToClipboard({}, e, true);
    EXPECT_FALSE(Clipboard::Get().HasData(UGroups::kGroupFlavour));

    std::vector<CGroup*> groups;
    UGroups::GetGroupsInElementVector(e, groups);
    UGroups::GroupVectorToClipboard(groups, e, true);
    std::vector<std::unique_ptr<CDDItem>> clones;
    UItemVecOperations::CloneItemVector(e, clones);
    std::vector<CDDItem*> targets;
    for (const auto& clone : clones) {
        targets.push_back(clone.get());
    }
    std::vector<std::unique_ptr<CGroup>> pasted;
    ASSERT_TRUE(UGroups::GroupVectorFromClipboard(pasted, targets));
    EXPECT_EQ(Serialized(pasted, targets), kNested);
    // Frees the targets again, so that the cloned groups can take them.
    pasted.clear();

    std::vector<std::unique_ptr<CGroup>> cloned;
    ASSERT_TRUE(UGroups::CloneGroupings(e, targets, cloned));
    EXPECT_EQ(Serialized(cloned, targets), kNested);
    // The copies belong to groups of their own, not to those of the originals.
    EXPECT_NE(targets[0]->GetGroup(), e[0]->GetGroup());
}

TEST_F(UGroupsTest, ElementsOutsideTheVectorAreLeftOutAndTheCountsSaySo)
{
    const std::vector<CDDItem*> e = AddCircles(3);
    ASSERT_TRUE(Worksheet().DeserializeGroups({1, -1, 3, 0, 1, 2, 0}));
    std::vector<int> ints;
    // The position in this vector becomes the index: e[2] is 0 and e[0] is 1. The group's members
    // 0, 1, 2 are thus written as 1, nothing, 0, with a count of 2 instead of 3; a count left at 3
    // would make the ints invalid.
    UGroups::SerializeGroups(Worksheet().GetGroups(), {e[2], e[0]}, ints);
    EXPECT_EQ(ints, (std::vector<int>{1, -1, 2, 1, 0, 0}));
    EXPECT_TRUE(UGroups::IsValidGroupIntVector(ints, 2));
}

TEST_F(UGroupsTest, AGroupNeedsTwoElements)
{
    const std::vector<CDDItem*> e = AddCircles(2);
    // The refusal returns null, raises an alert giving the number of elements and adds no group to
    // the worksheet.
    EXPECT_EQ(UGroups::CreateGroupFromItemVec(&Worksheet(), {e[0]}), nullptr);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, "Not enough elements to create group (1)");
    EXPECT_EQ(Worksheet().GetNumberOfGroups(), 0);
    // On success the worksheet owns the new group, and the pointer returned only refers to it.
    CGroup* group = UGroups::CreateGroupFromItemVec(&Worksheet(), e);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(Worksheet().ContainsGroup(group));
    EXPECT_EQ(e[1]->GetGroup(), group);
    EXPECT_EQ(UGroups::GetGroupIndexInVector(Worksheet().GetGroups(), group), 0);
}
} // namespace
