/*
 * Checks that content types 1 to 5 have a text of their own, while -1, 0 and 6 give the
 * placeholder.
 */
#include "importer/model/ULibraryConstants/ULibraryConstants.h"

#include <gtest/gtest.h>

TEST(ULibraryConstants, ContentTypeTexts)
{
    const char* const expected[] = {"???", "Tracks", "Accessories", "Slot Car", "Digital/Electric", "Symbols", "???"};
    for (int type = 0; type <= 6; ++type) {
        EXPECT_EQ(ULibraryConstants::GetContentTypeText(type), expected[type]) << type;
    }
    EXPECT_EQ(ULibraryConstants::GetContentTypeText(-1), "???");
}
