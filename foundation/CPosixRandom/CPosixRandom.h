#pragma once

#include <array>
#include <cstdint>

// The sequence of POSIX random() after srandom(seed) as the C library of our platform gives
// it (the additive feedback generator of degree 31), kept in an object so that no global
// state is shared: the terrain's noise and tints and the bundled textures' patterns are the
// same on every run and in every thread.
class CPosixRandom
{
public:
    explicit CPosixRandom(std::uint32_t seed = 1) { Seed(seed); }

    void Seed(std::uint32_t seed);
    // 0 … 2^31 − 1.
    std::int32_t Next();

private:
    std::array<std::uint32_t, 31> mState{};
    int mFront = 3;
    int mRear = 0;
};
