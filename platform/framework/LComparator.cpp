/*
 * Orders items by their raw bytes, compared as unsigned values, with the length as tie-breaker.
 */
#include "platform/framework/LComparator.h"

#include <algorithm>
#include <cstring>

std::int32_t LComparator::Compare(const void* itemOne, const void* itemTwo, std::uint32_t sizeOne,
                                  std::uint32_t sizeTwo) const
{
    std::uint32_t common = std::min(sizeOne, sizeTwo);
    int bytes = common > 0 ? std::memcmp(itemOne, itemTwo, common) : 0;
    if (bytes != 0) {
        return bytes < 0 ? -1 : 1;
    }
    // Reached when the common part is equal: "abc" against "abcd" compares 3 bytes, then gives -1
    // because 3 < 4.
    return sizeOne == sizeTwo ? 0 : (sizeOne < sizeTwo ? -1 : 1);
}

std::int32_t LComparator::CompareToKey(const void* item, std::uint32_t size, const void* key)
{
    return 0;
}
