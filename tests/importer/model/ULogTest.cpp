/*
 * Checks that log calls leave both output streams empty, and that looking up a localised text
 * returns the key unformatted, as does a description built on it.
 */
#include "importer/model/ULog/ULog.h"
#include "importer/model/LocalizationStub/LocalizationStub.h"
#include "importer/model/UElementDescriptionGenerator/UElementDescriptionGenerator.h"

#include <gtest/gtest.h>

TEST(ULog, WritesNothingWhateverItIsGiven)
{
    // Each capture started here must be ended by its GetCaptured call, which returns the text and
    // restores the stream.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int value = 7;
    ULog::Warn("%s: Element %s not grouped", __PRETTY_FUNCTION__, "24110");
    ULog::Info("Adding library '%s', scale %s (%s)", "Sample", "H0", "Tracks");
    ULog::Debug("%d %f %p %c %%", 1, 2.5, static_cast<void*>(&value), 'x');
    ULog::Warn("no values");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(LocalizationStub, GivesTheKeyItself)
{
    EXPECT_EQ(LocalizationStub::ResStrSprintf("kLocStrIdx_GenericFlexDescMaxLen", 3, 91.5, "cm"),
              "kLocStrIdx_GenericFlexDescMaxLen");
    // Format specifiers inside a key are left alone, even without values to fill them.
    EXPECT_EQ(LocalizationStub::ResStrSprintf("%s %d"), "%s %d");
    EXPECT_EQ(LocalizationStub::ResStrSprintf(nullptr, 1), "");
    // So is the description of a generic flex track.
    EXPECT_EQ(Importer::UElementDescriptionGenerator::GetGenericFlexElementDescription(2, 914.4),
              "kLocStrIdx_GenericFlexDescMaxLen");
}
