#pragma once

#include <cstdint>
#include <memory>

// Orders two items of a collection: negative when the first comes before the second, zero
// when they tie, positive when it comes after. The data browser hands its comparator the
// two items as const LDataBrowserItem* (sizes 0), after it has handed over the sort column's
// property id as the key of CompareToKey.
class LComparator
{
public:
    LComparator() = default;
    virtual ~LComparator() = default;
    LComparator(const LComparator&) = delete;
    LComparator& operator=(const LComparator&) = delete;

    // Default: the bytes of the two items, then the shorter first.
    virtual std::int32_t Compare(const void* itemOne, const void* itemTwo, std::uint32_t sizeOne,
                                 std::uint32_t sizeTwo) const;
    bool IsEqualTo(const void* itemOne, const void* itemTwo, std::uint32_t sizeOne, std::uint32_t sizeTwo) const
    {
        return Compare(itemOne, itemTwo, sizeOne, sizeTwo) == 0;
    }

    // An item against a key; default: a tie. The data browser calls it (with no item and the
    // sort property's id as the key) before it sorts, so that the comparator knows the column.
    virtual std::int32_t CompareToKey(const void* item, std::uint32_t size, const void* key);
    bool IsEqualToKey(const void* item, std::uint32_t size, const void* key)
    {
        return CompareToKey(item, size, key) == 0;
    }

    virtual std::unique_ptr<LComparator> Clone() const { return std::make_unique<LComparator>(); }
};
