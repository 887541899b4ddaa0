#pragma once

#include "Source/Utilities/Geometry/TInputMemo.h"

#include <array>
#include <cstddef>

// A TInputMemo whose results also serve the other objects of its kind. A layout repeats a few
// library pieces thousands of times, and a new zoom asks every copy for its box at that zoom
// (opening a layout, zooming to fit): a piece's box is worked out once per zoom and angle
// instead of once per copy. The key holds every input, so what one copy worked out is right
// for any other with the same key; an edited, turned or reloaded copy has another key. Kept
// for the thread (trial elements are built on another while the canvas draws), in slots
// chosen by the key's hash; a slot another key takes over is only worked out again.
template <std::size_t N, typename Value, std::size_t Slots = 256> class TSharedInputMemo
{
    static_assert((Slots & (Slots - 1)) == 0, "slots are found by masking the hash");

public:
    using Key = typename TInputMemo<N, Value>::Key;

    // The kept result when this object, or another of its kind on this thread, was last
    // asked with key, else null.
    const Value* Find(const Key& key)
    {
        if (const Value* own = mOwn.Find(key)) {
            return own;
        }
        const SSlot& slot = SlotOf(key);
        if (!slot.valid || !InputKeys::SameBits(slot.key, key)) {
            return nullptr;
        }
        mOwn.Keep(key, slot.value);
        return mOwn.Find(key);
    }
    void Keep(const Key& key, const Value& value)
    {
        mOwn.Keep(key, value);
        SSlot& slot = SlotOf(key);
        slot.key = key;
        slot.value = value;
        slot.valid = true;
    }

private:
    struct SSlot
    {
        Key key{};
        Value value{};
        bool valid = false;
    };

    static SSlot& SlotOf(const Key& key)
    {
        thread_local std::array<SSlot, Slots> table;
        return table[InputKeys::HashOfBits(key) & (Slots - 1)];
    }

    TInputMemo<N, Value> mOwn;
};
