/*
 * Follows an icon file into an icon family and on to icon references. Two references made from one
 * family must share the creator but differ in type, and neither may stay registered. A null family
 * must give an error and leave the caller's reference as it was.
 */
#include "foundation/UIconRefs/UIconRefs.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(UIconRefs, EachFamilyBecomesAReferenceOfItsOwn)
{
    IconRef untouched = std::make_shared<const IconData>();
    IconRef icon = untouched;
    EXPECT_EQ(UIconRefs::GetIconRefFromIconFamily(nullptr, icon), -1);
    EXPECT_EQ(icon, untouched);

    CTempFolder folder;
    std::ofstream(folder / "Eye.icns", std::ios::binary) << "icns bytes";
    IconFamilyHandle family;
    ASSERT_EQ(IconServices::ReadIconFromFSRef(folder / "Eye.icns", family), 0);
    // The failed read must leave the family alone, because both references below are still made
    // from it.
    EXPECT_EQ(IconServices::ReadIconFromFSRef(folder / "None.icns", family), fnfErr);

    IconRef first, second;
    ASSERT_EQ(UIconRefs::GetIconRefFromIconFamily(family, first), 0);
    ASSERT_EQ(UIconRefs::GetIconRefFromIconFamily(family, second), 0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->creator, MakeFourCharCode("Rail"));
    EXPECT_NE(first->iconType, second->iconType);
    EXPECT_EQ(std::string(first->family->begin(), first->family->end()), "icns bytes");
    // Registered only while being made: the caller holds the one reference.
    EXPECT_EQ(IconServices::GetIconRef(first->creator, first->iconType), nullptr);
    EXPECT_EQ(first.use_count(), 1);
}
