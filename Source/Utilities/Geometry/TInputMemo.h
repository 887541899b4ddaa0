#pragma once

#include <array>
#include <cstddef>
#include <cstring>

// A result kept with the values it was computed from. A component's box is asked for on
// every move, redraw and hit test, far more often than its geometry changes. The inputs
// are compared bit for bit (not by ==, which would take -0 for 0 and never match a NaN),
// so a change by whatever path, a setter, a load or a subclass writing a field, is seen
// without anyone having to forget the result.
template <std::size_t N, typename Value> class TInputMemo
{
public:
    using Key = std::array<double, N>;

    // The kept result when key matches the inputs it was computed from, else null.
    const Value* Find(const Key& key) const
    {
        return mValid && std::memcmp(key.data(), mKey.data(), sizeof(Key)) == 0 ? &mValue : nullptr;
    }
    void Keep(const Key& key, const Value& value)
    {
        mKey = key;
        mValue = value;
        mValid = true;
    }

private:
    Key mKey{};
    Value mValue{};
    bool mValid = false;
};
