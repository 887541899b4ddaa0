/*
 * Checks the orders in which palette elements can be sorted: file order, name length, name, and
 * grouping by make-up. Most checks fill an SLibrary with built elements, sort its pointer list and
 * compare the names joined into one string. The last test sorts a vector of owning pointers
 * instead and checks that the same objects come back in new places.
 */
#include "Source/TrackLibraries/UPaletteSortOrders.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ElementBuilders;

namespace
{
// Owns the elements; Order() and Names() read the vector the sorts work on.
struct SLibrary
{
    // Sorting touches elements alone, so owned keeps the order of adding and the raw pointers stay
    // valid for the life of the struct.
    std::vector<std::unique_ptr<CCompositeItemGeometry>> owned;
    std::vector<CCompositeItemGeometry*> elements;

    void Add(std::unique_ptr<CCompositeItemGeometry> e)
    {
        // The raw pointer has to be taken before the move, as e is null afterwards.
        elements.push_back(e.get());
        owned.push_back(std::move(e));
    }
    std::string Names() const
    {
        std::string out;
        for (const CCompositeItemGeometry* e : elements) {
            // The space follows the last name too, so the expected strings end in one.
            out += e->GetName() + " ";
        }
        return out;
    }
};

std::unique_ptr<CCompositeItemGeometry> Named(const std::string& name, std::unique_ptr<CCompositeItemGeometry> e)
{
    e->SetName(name);
    return e;
}

std::unique_ptr<CCompositeItemGeometry> Pieces(const std::string& name,
                                               std::vector<std::unique_ptr<CBasicItemGeometry>> components)
{
    auto e = Library(name);
    for (auto& c : components) {
        Append(*e, std::move(c));
    }
    e->AlignComponentsLeftTop(nullptr);
    return e;
}
} // namespace

TEST(UPaletteSortOrders, OrdersByName)
{
    struct Case
    {
        // The names differ in length and compare as text, so sorting by name gives 100, 20, 3, the
        // same as longest first; the unknown mode 99 leaves the order of adding.
        SInt32 mode;
        const char* expected;
    } cases[] = {
        {kRSPalSortFileOrder, "20 100 3 "},
        {kRSPalSortShortestFirst, "3 20 100 "},
        {kRSPalSortLongestFirst, "100 20 3 "},
        {kRSPalSortByName, "100 20 3 "},
        {99, "20 100 3 "},
    };
    for (const Case& c : cases) {
        SLibrary lib;
        for (const char* name : {"20", "100", "3"}) {
            lib.Add(Library(name));
        }
        UPaletteSortOrders::SortElements(lib.elements, c.mode);
        EXPECT_EQ(lib.Names(), c.expected) << c.mode;
    }
    // Equal lengths: by name, ascending for shortest first and descending for longest first.
    SLibrary lib;
    for (const char* name : {"B2", "A1", "C", "B1"}) {
        lib.Add(Library(name));
    }
    UPaletteSortOrders::SortElements(lib.elements, kRSPalSortShortestFirst);
    EXPECT_EQ(lib.Names(), "C A1 B1 B2 ");
    // Starts from the list the previous sort left, and gives its exact reverse.
    UPaletteSortOrders::SortElements(lib.elements, kRSPalSortLongestFirst);
    EXPECT_EQ(lib.Names(), "B2 B1 A1 C ");
}

TEST(UPaletteSortOrders, AutoCategorizeGroupsByMakeUpLongestFirst)
{
    SLibrary lib;
    lib.Add(Named("Z turnout", Turnout()));
    lib.Add(Named("S64", StraightElement(64.0)));
    // The pieces come from a lambda because a braced list would have to copy its unique_ptr
    // elements, which cannot be copied.
    lib.Add(Pieces("C30", [] {
        std::vector<std::unique_ptr<CBasicItemGeometry>> v;
        v.push_back(Curve(0, 0, 360.0, 30.0));
        return v;
    }()));
    lib.Add(Named("S128", StraightElement(128.0)));
    lib.Add(Pieces("Triple", [] {
        std::vector<std::unique_ptr<CBasicItemGeometry>> v;
        // The offsets 0, 40 and 80 keep the three straights apart, so they share no joints: 3 x 2
        // = 6.
        for (int i = 0; i < 3; ++i) {
            v.push_back(Straight(0, 40.0 * i, 100.0));
        }
        return v;
    }()));
    lib.Add(Named("S32", StraightElement(32.0)));
    lib.Add(Named("Box", Rectangle(10, 10)));
    lib.Add(Pieces("Cross", [] {
        std::vector<std::unique_ptr<CBasicItemGeometry>> v;
        v.push_back(Straight(0, 0, 100.0));
        v.push_back(Straight(0, 0, 100.0, 30.0));
        return v;
    }()));
    UPaletteSortOrders::SortElements(lib.elements, kRSPalSortAutoCategorize);
    // Straights longest first, the curve, the crossing (2 straights, 4 joints), the shape
    // without joints; then by name what fits no group: three straights with six joints and
    // the turnout of a straight and a curve with four joints.
    EXPECT_EQ(lib.Names(), "S128 S64 S32 C30 Cross Box Triple Z turnout ");

    SLibrary empty;
    UPaletteSortOrders::SortAutoCategorize(empty.elements);
    EXPECT_TRUE(empty.elements.empty());
}

TEST(UPaletteSortOrders, OwnedElementsAreReorderedNotCopied)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> owned;
    for (const char* name : {"20", "100", "3"}) {
        owned.push_back(Library(name));
    }
    // Taken before the sort, so that the comparison below proves the object itself moved from
    // index 2 to index 0.
    const CCompositeItemGeometry* three = owned[2].get();
    UPaletteSortOrders::SortElements(owned, kRSPalSortShortestFirst);
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[0].get(), three);
    EXPECT_EQ(owned[1]->GetName(), "20");
    EXPECT_EQ(owned[2]->GetName(), "100");
}
