#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace InputKeys
{
// Whether two keys hold the same bits (not ==, which would take -0 for 0 and never match a NaN).
template <std::size_t N> bool SameBits(const std::array<double, N>& a, const std::array<double, N>& b)
{
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// A hash of a key's bits, for the tables that keep results across objects.
template <std::size_t N> std::uint64_t HashOfBits(const std::array<double, N>& key)
{
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (double v : key) {
        h ^= std::bit_cast<std::uint64_t>(v);
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return h;
}
} // namespace InputKeys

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
        return mValid && InputKeys::SameBits(key, mKey) ? &mValue : nullptr;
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
