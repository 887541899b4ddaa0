#include "foundation/CPosixRandom/CPosixRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The terrain's noise must be the C library's sequence, kept in an object of our own.
TEST(CPosixRandomTest, FollowsTheCLibrarysSequence)
{
    for (unsigned seed : {1u, 0u, 2u, 12345u, 0x80000001u}) {
        SCOPED_TRACE(seed);
        srandom(seed);
        CPosixRandom ours(seed);
        for (int n = 0; n < 2000; ++n) {
            ASSERT_EQ(ours.Next(), random()) << "value " << n;
        }
    }
    // Two generators do not share state.
    CPosixRandom a(1);
    CPosixRandom b(1);
    a.Next();
    const std::int32_t second = a.Next();
    b.Next();
    EXPECT_EQ(b.Next(), second);
}
