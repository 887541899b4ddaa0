#pragma once

#include "platform/system/MacTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CDDItem;
class CGroup;
class CWorksheet;
class LCommander;

// The group int vector, the one flattened form of a set of groups (layout file, clipboard and
// drag flavour 'RGrp', undo): G, the number of groups, then per group in the order of the
// group vector its parent's index (-1 for none), the number of its member elements and their
// indices in the element vector, the number of its member groups and their indices in the
// group vector. No groups: the single entry 0.
//
// 'RGrp' buffer: a 32-bit unsigned count of ints, then the ints, all in the processor's byte
// order; 4 + 4 x count bytes.
class UGroups
{
public:
    static constexpr FourCharCode kGroupFlavour = MakeFourCharCode("RGrp");

    // Position in the vector, or -1.
    static int GetGroupIndexInVector(const std::vector<CGroup*>& groups, const CGroup* group);
    // The groups of the elements and all their ancestors, each once, in the order found.
    static void GetGroupsInElementVector(const std::vector<CDDItem*>& items, std::vector<CGroup*>& out);

    // Appends the group int vector. Members that are not in the vectors given are left out,
    // and the counts say how many were written, so the vector always reads back.
    static void SerializeGroups(const std::vector<CGroup*>& groups, const std::vector<CDDItem*>& items,
                                std::vector<int>& out);
    // Builds new groups from a group int vector over the elements (out is emptied first;
    // empty ints change nothing). A vector that does not describe a group tree over these
    // elements (an index or count outside its vector, an element in two groups or in a
    // group already, a group with two parents, a parent that is the group itself or closes
    // a cycle) builds nothing, after the internal-error alert about the size; false then.
    static bool DeserializeGroups(std::vector<std::unique_ptr<CGroup>>& out, const std::vector<CDDItem*>& items,
                                  const std::vector<int>& ints);
    // Whether the ints describe a group tree over elementCount elements; failedAt receives
    // the position where the reading stopped.
    static bool IsValidGroupIntVector(const std::vector<int>& ints, int elementCount, std::size_t* failedAt = nullptr);
    // The groups of the source elements copied onto the clones (in the same order).
    static bool CloneGroupings(const std::vector<CDDItem*>& source, const std::vector<CDDItem*>& clones,
                               std::vector<std::unique_ptr<CGroup>>& out);

    // The 'RGrp' buffer of the groups.
    static std::vector<std::uint8_t> GroupVectorToRawMem(const std::vector<CGroup*>& groups,
                                                         const std::vector<CDDItem*>& items);
    // Bytes from outside: the count is checked against the bytes there before anything is
    // read. False (out empty) after an alert for a damaged buffer.
    static bool GroupVectorFromRawMem(std::vector<std::unique_ptr<CGroup>>& out, const std::vector<CDDItem*>& items,
                                      const std::uint8_t* data, std::size_t size);
    // With groups: puts 'RGrp' on the clipboard, emptied first when reset is set.
    static void GroupVectorToClipboard(const std::vector<CGroup*>& groups, const std::vector<CDDItem*>& items,
                                       bool reset);
    // Reads 'RGrp' when the clipboard holds it; damaged data gives false after the alert of
    // UItemVecOperations::ShowClipboardUnusable.
    static bool GroupVectorFromClipboard(std::vector<std::unique_ptr<CGroup>>& out, const std::vector<CDDItem*>& items);

    // A new group of the elements, added to the worksheet; null after an internal-error
    // alert for fewer than 2 elements.
    static CGroup* CreateGroupFromItemVec(CWorksheet* worksheet, const std::vector<CDDItem*>& items);

    // The group commands on the open worksheet: each posts one undoable action through the
    // commander, or refuses with an alert and posts nothing.
    // Groups the selection; refused for fewer than 2 elements, a selection that already is
    // one group, and one spread over several layers.
    static void HandleGroup(LCommander* commander);
    // Dissolves the top-level group of a selection that is one group.
    static void HandleUngroup(LCommander* commander);
    // Dissolves every group of the worksheet.
    static void HandleUngroupAll(LCommander* commander);
};
