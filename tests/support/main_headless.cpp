#include "TestHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Death tests fork; "threadsafe" re-runs the binary so the child starts clean.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestHome::SetUp();
    int result = RUN_ALL_TESTS();
    TestHome::TearDown();
    return result;
}
