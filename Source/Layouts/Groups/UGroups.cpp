/*
 * Converts groups between linked objects and a flat vector of indices, and starts the group
 * commands. SerializeGroups replaces pointers with positions; DeserializeGroups has the whole
 * vector checked by IsValidGroupIntVector before it builds anything, so its building loops index
 * without checks of their own. The raw memory and clipboard functions put a byte buffer around
 * that pair, and CloneGroupings runs it in memory. Indices mean something only against an element
 * vector in the same order as the one used for writing. The Handle functions check the selection
 * or worksheet and leave the change itself to a posted action.
 */
#include "Source/Layouts/Groups/UGroups.h"

#include "Source/Layouts/Actions/CIVA_CreateGroup.h"
#include "Source/Layouts/Actions/CIVA_DissolveAllGroups.h"
#include "Source/Layouts/Actions/CIVA_DissolveGroup.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/VKUAlerts/CGatheredAlerts.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LCommander.h"
#include "platform/system/services/IClipboard.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace
{
// Both numbers are capped at the largest int because they are printed with %d: a claimed count of
// 4000000000 appears as 2147483647 and not as a negative number.
void ShowSizeAlert(std::size_t position, std::size_t size)
{
    VKUAlerts::ShowInternalError(
        VKUStr::Format("In UGroups::DeserializeGroups():  Expected index doesn't match size\n(is: %d   should: %d)",
                       static_cast<int>(std::min<std::size_t>(position, std::numeric_limits<int>::max())),
                       static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()))));
}

// Built once per vector, so that serializing looks each member up in the map instead of searching
// the vector again for every one.
template <typename T> std::unordered_map<const T*, int> IndexOf(const std::vector<T*>& vector)
{
    std::unordered_map<const T*, int> index;
    index.reserve(vector.size());
    for (std::size_t i = 0; i < vector.size(); ++i) {
        // The first of duplicates, as a search from the front finds it.
        index.emplace(vector[i], static_cast<int>(i));
    }
    return index;
}
} // namespace

int UGroups::GetGroupIndexInVector(const std::vector<CGroup*>& groups, const CGroup* group)
{
    auto found = std::find(groups.begin(), groups.end(), group);
    return found == groups.end() ? -1 : static_cast<int>(found - groups.begin());
}

void UGroups::GetGroupsInElementVector(const std::vector<CDDItem*>& items, std::vector<CGroup*>& out)
{
    out.clear();
    std::unordered_set<const CGroup*> found;
    for (const CDDItem* item : items) {
        // The second part of the insert result is true only for a group not met before, which
        // keeps the order of discovery and drops repeats.
        if (CGroup* group = item ? item->GetGroup() : nullptr; group && found.insert(group).second) {
            out.push_back(group);
        }
    }
    // The ancestors of those found, including ancestors added meanwhile.
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The size is read again on each turn, so a parent appended here gets its own turn. An
        // element in C, with C in B and B in A, gives C, B, A. Access is by index because
        // push_back may move the storage.
        if (CGroup* parent = out[i]->GetParentGroup(); parent && found.insert(parent).second) {
            out.push_back(parent);
        }
    }
}

void UGroups::SerializeGroups(const std::vector<CGroup*>& groups, const std::vector<CDDItem*>& items,
                              std::vector<int>& out)
{
    const auto itemIndex = IndexOf(items);
    const auto groupIndex = IndexOf(groups);
    // Example: group 0 holds element 2 and group 1, and group 1 holds elements 0 and 1. The result
    // is 2, then -1, 1, 2, 1, 1 for group 0 and 0, 2, 0, 1, 0 for group 1.
    out.push_back(static_cast<int>(groups.size()));
    std::vector<int> list;
    for (const CGroup* group : groups) {
        const auto parent = groupIndex.find(group->GetParentGroup());
        // A parent outside the vector is written like no parent at all, so such a group is read
        // back as a top-level one.
        out.push_back(parent == groupIndex.end() ? -1 : parent->second);
        // An element that is not in the vector (a pane taken out for a drag, say) is left
        // out: an index of -1 would make the vector unreadable.
        list.clear();
        for (const CDDItem* item : group->GetMemberItems()) {
            if (auto found = itemIndex.find(item); found != itemIndex.end()) {
                list.push_back(found->second);
            }
        }
        out.push_back(static_cast<int>(list.size()));
        out.insert(out.end(), list.begin(), list.end());
        // The count says how many follow: one left out must not leave it as it was.
        list.clear();
        for (const CGroup* sub : group->GetMemberGroups()) {
            // A vector from GetGroupsInElementVector holds groups of the given elements and their
            // ancestors. A sibling group with none of those elements is therefore not in it and
            // leads to the alert.
            if (auto found = groupIndex.find(sub); found != groupIndex.end()) {
                list.push_back(found->second);
            } else {
                VKUAlerts::ShowInternalError("Member group of subgroup not found in global groups vector");
            }
        }
        out.push_back(static_cast<int>(list.size()));
        out.insert(out.end(), list.begin(), list.end());
    }
}

bool UGroups::IsValidGroupIntVector(const std::vector<int>& ints, int elementCount, std::size_t* failedAt)
{
    std::size_t p = 0;
    const auto fail = [&] {
        if (failedAt) {
            *failedAt = p;
        }
        return false;
    };
    const std::size_t size = ints.size();
    // With no entry there is no group count to read; this counts as valid and leaves failedAt
    // untouched.
    if (size == 0) {
        return true;
    }
    const int groupCount = ints[p++];
    // Each group takes at least three entries: parent and the two counts.
    if (groupCount < 0 || static_cast<std::size_t>(groupCount) > (size - 1) / 3) {
        return fail();
    }
    // From here on the group count is bounded by the input, so the vectors below cannot be sized
    // by an absurd number: 11 ints allow at most (11 - 1) / 3 = 3 groups.
    const auto g = static_cast<std::size_t>(groupCount);
    // parentOf holds what a group says about its own parent, listedBy which group names it as a
    // member. They are compared only after the pass, since a group may refer to one further on.
    std::vector<int> parentOf(g, -1);
    std::vector<int> listedBy(g, -1);
    std::vector<std::uint8_t> elementTaken(static_cast<std::size_t>(std::max(elementCount, 0)), 0);
    // A count, then that many entries each within [0, limit); take(entry) says whether it
    // may be used here.
    const auto list = [&](int limit, auto take) {
        // Since p is below size, size - p - 1 cannot wrap; it is the number of entries behind the
        // count. A count of 3 at position 8 of 11 is refused because only 2 follow. The loop below
        // can then read without testing for the end.
        if (p >= size || ints[p] < 0 || static_cast<std::size_t>(ints[p]) > size - p - 1) {
            return false;
        }
        const std::size_t count = static_cast<std::size_t>(ints[p++]);
        for (std::size_t i = 0; i < count; ++i, ++p) {
            // On a refusal p stays on the offending entry, and that is the position fail reports.
            if (ints[p] < 0 || ints[p] >= limit || !take(static_cast<std::size_t>(ints[p]))) {
                return false;
            }
        }
        return true;
    };
    for (std::size_t group = 0; group < g; ++group) {
        // Only -1 or the index of another group is accepted, so a group that is its own parent
        // ends here and not in the cycle check.
        if (p >= size || ints[p] < -1 || ints[p] >= groupCount || ints[p] == static_cast<int>(group)) {
            return fail();
        }
        parentOf[group] = ints[p++];
        // The exchange marks the element and hands back the old mark in one step, so a second
        // mention fails whether it is in the same group or another.
        const bool members = list(elementCount, [&](std::size_t e) {
            // An element belongs to one group.
            return std::exchange(elementTaken[e], std::uint8_t{1}) == 0;
        });
        // If the element list failed, p is not at the start of the member group list, so that list
        // must not be read.
        const bool subgroups = members && list(groupCount, [&](std::size_t sub) {
                                   // A group has one parent, and is not its own member.
                                   return sub != group && std::exchange(listedBy[sub], static_cast<int>(group)) == -1;
                               });
        if (!subgroups) {
            return fail();
        }
    }
    // Entries left over after the last group make the vector invalid as well.
    if (p != size) {
        return fail();
    }
    // The parent entries must say what the member lists say.
    for (std::size_t group = 0; group < g; ++group) {
        // This works both ways: a parent that does not list the group fails, and so does a group
        // listed by one it does not name. A top-level group has -1 on both sides.
        if (parentOf[group] != listedBy[group]) {
            return fail();
        }
    }
    // No cycles: every chain of parents ends at a top-level group. Each group is walked
    // once; 1 marks the chain being walked, 2 a group known to end well.
    std::vector<std::uint8_t> state(g, 0);
    std::vector<std::size_t> chain;
    for (std::size_t start = 0; start < g; ++start) {
        chain.clear();
        std::size_t group = start;
        // The climb stops at a top-level group, at a group finished in an earlier round, or at one
        // already met in this round.
        while (state[group] == 0) {
            state[group] = 1;
            chain.push_back(group);
            if (parentOf[group] < 0) {
                break;
            }
            group = static_cast<std::size_t>(parentOf[group]);
        }
        // Only a group met twice in this round is in state 1 and still has a parent. With parents
        // 1, 2, 0 the climb from 0 marks all three and returns to 0, which is the cycle. A
        // top-level group is also in state 1, but its parent is -1.
        if (state[group] == 1 && parentOf[group] >= 0) {
            return fail();
        }
        // Later climbs stop as soon as they reach one of these groups, which keeps the total work
        // in proportion to the number of groups.
        for (std::size_t walked : chain) {
            state[walked] = 2;
        }
    }
    return true;
}

bool UGroups::DeserializeGroups(std::vector<std::unique_ptr<CGroup>>& out, const std::vector<CDDItem*>& items,
                                const std::vector<int>& ints)
{
    // This return comes before out is emptied, so groups already there survive an empty vector.
    if (ints.empty()) {
        return true;
    }
    // Emptying comes before the elements are tested: destroying the old groups clears the links of
    // their elements, which may be the very ones to be grouped again.
    out.clear();
    std::size_t failedAt = 0;
    bool valid = IsValidGroupIntVector(ints, static_cast<int>(items.size()), &failedAt);
    if (valid && ints[0] > 0) {
        // The elements must be free to join: none in a group already, none missing.
        for (std::size_t p = 1; valid && p < ints.size();) {
            // Steps over the parent entry; the positions are known to be in range since the vector
            // passed the check above.
            p += 1;
            const auto n = static_cast<std::size_t>(ints[p++]);
            for (std::size_t i = 0; i < n; ++i, ++p) {
                const CDDItem* item = items[static_cast<std::size_t>(ints[p])];
                // Once false, valid stays false, while the loop still runs on to the end of this
                // group's element list.
                valid = valid && item && !item->GetGroup();
            }
            failedAt = p;
            p += 1 + static_cast<std::size_t>(ints[p]);
        }
    }
    if (!valid) {
        // The subtraction is guarded because the position is unsigned. The single int 5 fails
        // after its first entry has been read, so the alert shows 0 against a size of 1.
        ShowSizeAlert(failedAt == 0 ? 0 : failedAt - 1, ints.size());
        return false;
    }
    const auto count = static_cast<std::size_t>(ints[0]);
    out.reserve(count);
    // First pass: the groups and their elements; second pass: parents and member groups.
    std::size_t p = 1;
    // Two passes are needed because a group may list a member group with a higher index, which
    // does not exist yet during the first.
    for (std::size_t g = 0; g < count; ++g) {
        auto group = std::make_unique<CGroup>();
        p += 1;
        const auto n = static_cast<std::size_t>(ints[p++]);
        for (std::size_t i = 0; i < n; ++i) {
            // AddMember has no cause to refuse: the element is not null, is in no group and occurs
            // once in the vector.
            group->AddMember(items[static_cast<std::size_t>(ints[p++])]);
        }
        // Skips the member group count and as many entries as it says.
        p += 1 + static_cast<std::size_t>(ints[p]);
        // Moving the pointer does not move the group, so the links its elements have just received
        // stay good.
        out.push_back(std::move(group));
    }
    p = 1;
    for (std::size_t g = 0; g < count; ++g) {
        // The parent entry is not used: it agrees with the member lists, and AddMember sets the
        // parent link from those.
        p += 1;
        p += 1 + static_cast<std::size_t>(ints[p]);
        const auto m = static_cast<std::size_t>(ints[p++]);
        for (std::size_t i = 0; i < m; ++i) {
            out[g]->AddMember(out[static_cast<std::size_t>(ints[p++])].get());
        }
    }
    return true;
}

bool UGroups::CloneGroupings(const std::vector<CDDItem*>& source, const std::vector<CDDItem*>& clones,
                             std::vector<std::unique_ptr<CGroup>>& out)
{
    // Positions are taken from source and applied to clones: the clone at index 3 joins the copy
    // of the group that holds source element 3. Too few clones make an index fall outside and
    // nothing is built. A source without groups gives the single entry 0, which empties out and
    // succeeds.
    std::vector<CGroup*> groups;
    GetGroupsInElementVector(source, groups);
    std::vector<int> ints;
    SerializeGroups(groups, source, ints);
    return DeserializeGroups(out, clones, ints);
}

std::vector<std::uint8_t> UGroups::GroupVectorToRawMem(const std::vector<CGroup*>& groups,
                                                       const std::vector<CDDItem*>& items)
{
    std::vector<int> ints;
    SerializeGroups(groups, items, ints);
    const auto count = static_cast<std::uint32_t>(ints.size());
    // The 11 ints of a two-group vector, at four bytes each, make 4 + 44 = 48 bytes.
    std::vector<std::uint8_t> buffer(sizeof count + sizeof(int) * ints.size());
    std::memcpy(buffer.data(), &count, sizeof count);
    std::memcpy(buffer.data() + sizeof count, ints.data(), sizeof(int) * ints.size());
    return buffer;
}

bool UGroups::GroupVectorFromRawMem(std::vector<std::unique_ptr<CGroup>>& out, const std::vector<CDDItem*>& items,
                                    const std::uint8_t* data, std::size_t size)
{
    out.clear();
    std::uint32_t count = 0;
    if (!data || size < sizeof count) {
        ShowSizeAlert(0, size);
        return false;
    }
    std::memcpy(&count, data, sizeof count);
    // Dividing the bytes present, rather than multiplying the claimed count, leaves nothing to
    // overflow. An incomplete int at the end is rounded away: 50 bytes give 46 / 4 = 11. Ints
    // beyond the count are ignored.
    const std::size_t available = (size - sizeof count) / sizeof(int);
    if (count > available) {
        ShowSizeAlert(available, count);
        return false;
    }
    if (count == 0) {
        // Even no groups are one int (0): a count of zero is no group vector.
        ShowSizeAlert(0, 0);
        return false;
    }
    // The count is now at least 1 and no more than the buffer holds, so the allocation stays
    // within the size of the input. Copying also frees the data from any alignment requirement.
    std::vector<int> ints(count);
    std::memcpy(ints.data(), data + sizeof count, sizeof(int) * count);
    return DeserializeGroups(out, items, ints);
}

void UGroups::GroupVectorToClipboard(const std::vector<CGroup*>& groups, const std::vector<CDDItem*>& items, bool reset)
{
    // This comes before the reset, so without groups the clipboard keeps its contents even when
    // reset is set.
    if (groups.empty()) {
        return;
    }
    IClipboard& clipboard = Clipboard::Get();
    if (reset) {
        clipboard.Clear();
    }
    clipboard.PutData(kGroupFlavour, GroupVectorToRawMem(groups, items));
}

bool UGroups::GroupVectorFromClipboard(std::vector<std::unique_ptr<CGroup>>& out, const std::vector<CDDItem*>& items)
{
    const std::optional<std::vector<std::uint8_t>> bytes = Clipboard::Get().GetData(kGroupFlavour);
    // A clipboard without this flavour is no failure: the result is true and out keeps what it
    // held.
    if (!bytes) {
        return true;
    }
    // Declared outside the braces, which end the life of quiet before ShowClipboardUnusable is
    // called.
    bool read = false;
    {
        // Any program may have put the bytes there: damage is bad input, not our fault.
        CGatheredAlerts quiet;
        read = GroupVectorFromRawMem(out, items, bytes->data(), bytes->size());
    }
    if (!read) {
        UItemVecOperations::ShowClipboardUnusable();
    }
    return read;
}

CGroup* UGroups::CreateGroupFromItemVec(CWorksheet* worksheet, const std::vector<CDDItem*>& items)
{
    if (items.size() < 2) {
        VKUAlerts::ShowInternalError(
            VKUStr::Format("Not enough elements to create group (%d)", static_cast<int>(items.size())));
        return nullptr;
    }
    // The worksheet takes ownership and the plain pointer is used from then on; worksheet must not
    // be null. Elements that are in groups already bring their top-level group in as a member
    // group, so the new group may have few or no direct elements.
    CGroup* group = worksheet->AddGroup(std::make_unique<CGroup>());
    group->Join(items);
    return group;
}

void UGroups::HandleGroup(LCommander* commander)
{
    // Without an open worksheet or a commander the command does nothing and shows no alert.
    CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet || !commander) {
        return;
    }
    std::vector<CDDItem*> selection;
    UElementSelection::GetSelectedElements(worksheet->GetElements(), selection);
    // Refused here rather than by the action, so that no action that changes nothing is
    // left to undo.
    if (selection.size() < 2) {
        VKUAlerts::ShowInternalError(
            VKUStr::Format("Not enough elements to create group (%d)", static_cast<int>(selection.size())));
        return;
    }
    // Each check returns after its own alert, so a refused command shows just the first reason
    // that applies.
    if (UElementSelection::SelectionConsistsOfSingleGroup(worksheet->GetElements())) {
        VKUAlerts::ShowInternalError("Can't group a single group");
        return;
    }
    if (!UElementSelection::SelectionHasSingleLayer(selection)) {
        VKUAlerts::ShowAlertStr(kGroupMixedLayersTitle, kGroupMixedLayersText);
        return;
    }
    commander->PostAction(std::make_unique<CIVA_CreateGroup>(worksheet, selection));
}

void UGroups::HandleUngroup(LCommander* commander)
{
    CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet || !commander) {
        return;
    }
    if (!UElementSelection::SelectionConsistsOfSingleGroup(worksheet->GetElements())) {
        VKUAlerts::ShowInternalError("Only a selection that is one group can be ungrouped");
        return;
    }
    // The top-level group is looked up only after the check above has shown that the selection is
    // one group.
    commander->PostAction(std::make_unique<CIVA_DissolveGroup>(
        worksheet, UElementSelection::GetSelectionRootGroup(worksheet->GetElements())));
}

void UGroups::HandleUngroupAll(LCommander* commander)
{
    CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet || !commander) {
        return;
    }
    // This depends on the groups in the worksheet and not on the selection, so nothing needs to be
    // selected.
    if (worksheet->GetNumberOfGroups() == 0) {
        VKUAlerts::ShowInternalError("Not enough elements in worksheet for ungroup all operation");
        return;
    }
    commander->PostAction(std::make_unique<CIVA_DissolveAllGroups>(worksheet));
}
