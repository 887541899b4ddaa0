#pragma once

#include <cstdint>

// The conditions of the library editor's status rules, over the shared editing state, each
// worked out when first asked: the walk over the active element's components only for a rule
// that needs it.
class CKBEStatusConditions
{
public:
    // The conditions a rule may need all of (Needs).
    enum : std::uint32_t
    {
        kLib = 1U << 0,      // a library is open
        kElem = 1U << 1,     // an element is active
        kComp = 1U << 2,     // a component is active
        kMod = 1U << 3,      // the library has unsaved changes (an untaken field edit counts)
        kNotFlex = 1U << 4,  // the active element holds no flex track
        kNotTrack = 1U << 5, // the active element holds no straight, curve or flex track
        kMulti = 1U << 6     // the active element has more than one component
    };

    bool Lib() const;
    bool Elem() const;
    bool Comp() const;
    bool Mod() const;
    // The active element holds a flex track.
    bool Flex();
    // The active element holds a straight, curve or flex track.
    bool Track() const;
    bool Multi() const;

    // Every condition of the set holds (an empty set always does).
    bool All(std::uint32_t needs);

private:
    // -1: not worked out yet.
    int mFlex = -1;
};
