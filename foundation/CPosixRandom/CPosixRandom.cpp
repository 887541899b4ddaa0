#include "foundation/CPosixRandom/CPosixRandom.h"

void CPosixRandom::Seed(std::uint32_t seed)
{
    // The seeding of the C library's TYPE_3 generator: a Lehmer sequence fills the table
    // (computed without overflow by Schrage's method), then 310 results are discarded.
    std::int32_t word = seed == 0 ? 1 : static_cast<std::int32_t>(seed);
    mState[0] = static_cast<std::uint32_t>(word);
    for (std::size_t i = 1; i < mState.size(); ++i) {
        const std::int32_t hi = word / 127773;
        const std::int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) {
            word += 2147483647;
        }
        mState[i] = static_cast<std::uint32_t>(word);
    }
    mFront = 3;
    mRear = 0;
    for (int i = 0; i < 310; ++i) {
        Next();
    }
}

std::int32_t CPosixRandom::Next()
{
    mState[mFront] += mState[mRear];
    const std::uint32_t result = mState[mFront] >> 1;
    const int size = static_cast<int>(mState.size());
    if (++mFront >= size) {
        mFront = 0;
    }
    if (++mRear >= size) {
        mRear = 0;
    }
    return static_cast<std::int32_t>(result);
}
