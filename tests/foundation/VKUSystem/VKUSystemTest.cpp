/*
 * Checks the packing of version texts into one number, and the process name.
 */
#include "foundation/VKUSystem/VKUSystem.h"

#include <gtest/gtest.h>

TEST(VKUSystem, VersionsTakeTheOldSystemVersionForm)
{
    // The major number keeps its decimal digits, then minor and patch take one hex digit each:
    // "6.8.12-amd64" gives 06, 8 and C. Text without a leading number gives 0.
    const std::pair<const char*, SInt32> cases[] = {
        {"10.4.9", 0x1049}, {"12", 0x1200}, {"24.04", 0x2440}, {"6.8.12-amd64", 0x068C}, {"rolling", 0}, {"", 0},
    };
    for (auto [text, version] : cases) {
        EXPECT_EQ(VKUSystem::EncodeVersion(text), version) << text;
    }
    EXPECT_NE(VKUSystem::GetOSVersion(), 0);
    EXPECT_EQ(VKUSystem::GetOSVersion(), VKUSystem::GetOSVersion());
}

TEST(VKUSystem, ProcessName)
{
    EXPECT_EQ(VKUSystem::GetProcessName(), "test_foundation");
}
