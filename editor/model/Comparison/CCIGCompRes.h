#pragma once

#include "platform/system/MacTypes.h"

#include <string>
#include <vector>

class CCompositeItemGeometry;

// One result of comparing two libraries: an element of the current library, of the compared
// one, or both (same name), or neither (the libraries' headers), with the texts that tell
// the user what differs. The elements are borrowed from the two libraries: a record is valid
// only while both libraries live.
struct CCIGCompRes
{
    enum : SInt32
    {
        kIdentical = 1,
        kOnlyInCurrent = 2,
        kOnlyInCompared = 3,
        kDifferent = 4
    };

    CCompositeItemGeometry* currentCIG = nullptr;
    CCompositeItemGeometry* comparedCIG = nullptr;
    // Mac Roman, in the order the differences were found.
    std::vector<std::string> differences;
    SInt32 result = kOnlyInCurrent;
};
