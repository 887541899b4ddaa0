#pragma once

#include "Source/Utilities/Geometry/TInputMemo.h"
#include "foundation/CPoint/CPoint.h"

#include <array>
#include <cstddef>
#include <vector>

namespace SharedOutlines
{
// Whether the thread keeps outlines; off, every outline is worked out anew (tests compare both).
inline bool& Enabled()
{
    thread_local bool enabled = true;
    return enabled;
}

// A kept outline or area: its points, and what the computation leaves behind besides them,
// for those who keep it.
struct SKept
{
    // Whether the points are those of the slot's key.
    bool valid = false;
    std::vector<CPoint> points;
    CPoint first;
    CPoint second;
};

// More points than a slot keeps: a long arc at a deep zoom, where few elements show.
inline constexpr std::size_t kMostKeptPoints = 1024;

// Done with the kept points. A slot of more points than are kept lets them go, so that such
// lists are not held for good by a thread's slots.
inline void Release(SKept& kept)
{
    if (kept.points.size() > kMostKeptPoints) {
        kept.valid = false;
        std::vector<CPoint>().swap(kept.points);
    }
}
} // namespace SharedOutlines

// Outlines kept across the copies of a piece. A layout repeats a few library pieces thousands
// of times, mostly at a few angles, and a repaint asks every copy for the same points at the
// same zoom; an outline is worked out once per piece, zoom, angle and offset instead. The
// inputs (every value the outline is computed from) are compared bit for bit, as TInputMemo
// does, so an edit, a move, a turn, a zoom or a reloaded library is seen without anyone
// forgetting outlines. Kept for the thread (trial elements are built on another while the
// canvas draws), in sets of a few slots chosen by the inputs' hash: copies of two pieces
// drawn in turn must not take each other's slot. A slot taken over keeps its list's room, so
// a repaint allocates nothing.
template <std::size_t N, std::size_t Sets = 64, std::size_t Ways = 4> class TSharedOutlines
{
    static_assert((Sets & (Sets - 1)) == 0, "sets are found by masking the hash");

public:
    using Key = std::array<double, N>;

    struct SSlot : SharedOutlines::SKept
    {
        Key key{};
    };

    // The slot holding key's outline, or, when no slot does, one to fill and Keep.
    static SSlot& SlotFor(const Key& key)
    {
        SSet& set = Table().sets[InputKeys::HashOfBits(key) & (Sets - 1)];
        for (SSlot& slot : set.ways) {
            if (Holds(slot, key)) {
                return slot;
            }
        }
        SSlot& taken = set.ways[set.next];
        set.next = (set.next + 1) % Ways;
        taken.valid = false;
        return taken;
    }
    static bool Holds(const SSlot& slot, const Key& key)
    {
        return slot.valid && InputKeys::SameBits(slot.key, key);
    }
    static void Keep(SSlot& slot, const Key& key)
    {
        slot.key = key;
        slot.valid = true;
    }
    // The slot holding key's outline, filled by compute(slot) (its points cleared first) when
    // no slot held it.
    template <class Compute> static SSlot& Filled(const Key& key, Compute&& compute)
    {
        SSlot& slot = SlotFor(key);
        if (!Holds(slot, key)) {
            slot.points.clear();
            compute(slot);
            Keep(slot, key);
        }
        return slot;
    }
    // Appends the slot's points to out and is done with them.
    static void AppendTo(SSlot& slot, std::vector<CPoint>& out)
    {
        out.insert(out.end(), slot.points.begin(), slot.points.end());
        SharedOutlines::Release(slot);
    }

private:
    struct SSet
    {
        std::array<SSlot, Ways> ways;
        std::size_t next = 0;
    };
    struct STable
    {
        std::array<SSet, Sets> sets;
    };
    static STable& Table()
    {
        thread_local STable table;
        return table;
    }
};
