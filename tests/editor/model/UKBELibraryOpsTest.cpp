/*
 * Tests the operations on whole libraries: unique names, joints that lie together, import,
 * properties and the order of elements. Each test fills small libraries in memory, runs one
 * operation and then checks the return value, the library and the alerts shown to the user. The
 * alerts gather in a shared recorder, so it is cleared before an operation whose messages are
 * compared. Several operations put all their findings into one message, which is why whole lists
 * of alerts are compared and not single texts.
 */
#include "editor/model/UKBELibraryOps.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/EditorTestSupport.h"
#include "support/ElementBuilders.h"

using namespace ElementBuilders;

namespace
{
// The changed names follow this text, each in quotes and separated by commas.
const std::string kRenamed = "Element Names Changed|These names were taken and changed: ";

class UKBELibraryOpsTest : public EditorTest
{
protected:
    // Puts the elements straight into the list, which skips the unique naming, so a library can
    // start with duplicate or empty names. Inside the fixture this function hides
    // ElementBuilders::Library, which tests must therefore call by its full name.
    static std::unique_ptr<CRailSet> Library(std::initializer_list<std::string> names,
                                             const char* file = "/libraries/Test.rset")
    {
        auto library = std::make_unique<CRailSet>(file);
        for (const std::string& name : names) {
            library->GetElements().push_back(StraightElement(100.0, name));
        }
        return library;
    }
    // Gives the names in library order with a space after each one, so expected strings end with a
    // space too.
    static std::string Names(const CRailSet& library)
    {
        std::string out;
        for (const auto& e : library.GetElements()) {
            out += e->GetName() + " ";
        }
        return out;
    }
};
} // namespace

TEST_F(UKBELibraryOpsTest, UniqueNamesAppendStarsWithinTheStoredLength)
{
    const std::string x30(30, 'x');
    // changed tells whether the result differs from the name passed in. Stars are added until the
    // name is free: with A and A* taken, A becomes A**. An empty name becomes a dash first, and
    // then gets a star if the dash is taken.
    struct Case
    {
        std::initializer_list<std::string> library;
        std::string name;
        std::string expected;
        bool changed;
    } cases[] = {
        {{"A"}, "B", "B", false},
        {{"A"}, "A", "A*", true},
        {{"A", "A*"}, "A", "A**", true},
        {{}, "", "-", true},
        {{"-"}, "", "-*", true},
        // Stars take the place of the end of a name that has no room for them.
        {{x30}, x30, std::string(29, 'x') + "*", true},
        {{x30, std::string(29, 'x') + "*"}, x30, std::string(28, 'x') + "**", true},
        // A longer name typed is cut as it is stored, and then made unique.
        {{x30}, x30 + "yz", std::string(29, 'x') + "*", true},
    };
    for (const Case& c : cases) {
        auto library = Library(c.library);
        CServiceRecorder::Instance().Clear();
        bool changed = false;
        EXPECT_EQ(UKBELibraryOps::GetUniqueElementName(*library, c.name, changed), c.expected) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        // Only added stars are reported. An empty name that becomes a plain dash sets changed but
        // raises no alert.
        const bool starred = c.expected.back() == '*';
        EXPECT_EQ(Alerts(),
                  starred ? std::vector<std::string>{kRenamed + "\"" + c.expected + "\""} : std::vector<std::string>{})
            << c.name;
    }
    // Of two elements named A, the second one is asked about and finds the first in its way.
    auto library = Library({"A", "A"});
    bool changed = false;
    EXPECT_EQ(UKBELibraryOps::GetUniqueNameForElement(*library, *library->GetElements()[1], changed), "A*");
    EXPECT_TRUE(changed);
    auto single = Library({"A", "B"});
    // An element does not clash with itself, so A stays. changed is still true from the call
    // before, so the check below shows that it is also written when nothing changes.
    EXPECT_EQ(UKBELibraryOps::GetUniqueNameForElement(*single, *single->GetElements()[0], changed), "A");
    EXPECT_FALSE(changed);
}

TEST_F(UKBELibraryOpsTest, ValidateRailsetRenamesDuplicatesInOneMessage)
{
    const std::string x31(31, 'x');
    auto library = Library({"A", "B", "A", "A", "C", "B", x31, x31, ""});
    // The A at index 0 clashes with those at 2 and 3 and becomes A*. The A at 2 still clashes with
    // the one at 3, and A* is now taken, so it becomes A**. The A at 3 is then alone and keeps its
    // name; B goes the same way.
    EXPECT_TRUE(UKBELibraryOps::ValidateRailset(*library));
    // Each element is compared with all the others, so the earlier ones of a name take the
    // stars; the name too long for a star gives its last character for it.
    const std::string x29 = std::string(29, 'x') + "*";
    EXPECT_EQ(Names(*library), "A* B* A** A C B " + x29 + " " + x31 + " - ");
    // The empty name has become a dash but is not listed, as no star was added.
    EXPECT_EQ(Alerts(), std::vector<std::string>{kRenamed + "\"A*\", \"B*\", \"A**\", \"" + x29 + "\""});
    CServiceRecorder::Instance().Clear();
    // True stands for a change made. A second run finds all names unique, so it returns false and
    // stays silent.
    EXPECT_FALSE(UKBELibraryOps::ValidateRailset(*library));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(UKBELibraryOpsTest, JointsOfTwoComponentsWithin1mmBecomeOne)
{
    // The first straight ends at 100 and the second begins at 100 + gap, so the gap is the
    // distance between the two joints. The limit belongs to the range: 1.0 is still disabled, 1.2
    // is not.
    struct Case
    {
        double gap;
        bool disabled;
    } cases[] = {{0.0, true}, {0.99, true}, {1.0, true}, {1.2, false}};
    for (const Case& c : cases) {
        auto e = ElementBuilders::Library("Double");
        e->SetName("Double");
        Append(*e, Straight(0, 0, 100.0));
        Append(*e, Straight(100.0 + c.gap, 0, 100.0));
        CServiceRecorder::Instance().Clear();
        EXPECT_EQ(UKBELibraryOps::ValidateElementJoints(*e), c.disabled) << c.gap;
        // Of the two joints, the one of the later component is disabled and the earlier component
        // keeps its own, so one joint remains at that place.
        EXPECT_EQ(e->GetBIGAtIndex(1)->IsJointAllowed(0), !c.disabled) << c.gap;
        EXPECT_TRUE(e->GetBIGAtIndex(0)->IsJointAllowed(1));
        EXPECT_EQ(Alerts(), c.disabled
                                ? std::vector<std::string>{"Joints Disabled|Joints closer than 1.0 mm were disabled in "
                                                           "\"Double\"."}
                                : std::vector<std::string>{})
            << c.gap;
    }

    // Reading a library: one message for all elements whose joints were disabled.
    auto library = std::make_unique<CRailSet>("/libraries/Test.rset");
    for (const char* name : {"P", "Q"}) {
        auto e = ElementBuilders::Library(name);
        Append(*e, Straight(0, 0, 100.0));
        // The gap is 0.5 mm. The element names differ, so the result and the single alert come
        // from the joints alone.
        Append(*e, Straight(100.5, 0, 50.0));
        library->GetElements().push_back(std::move(e));
    }
    CServiceRecorder::Instance().Clear();
    EXPECT_TRUE(UKBELibraryOps::ValidateRailset(*library));
    EXPECT_EQ(Alerts(),
              std::vector<std::string>{"Joints Disabled|Joints closer than 1.0 mm were disabled in \"P\", \"Q\"."});
}

TEST_F(UKBELibraryOpsTest, ImportNeedsTheSameScaleAndGauge)
{
    const std::string refused = "Import Refused|";
    // Gauges are compared with a small tolerance: a difference of 0.0005 from 16.5 passes, while
    // 0.001 is refused. The scale must be equal.
    struct Case
    {
        SInt32 scale;
        double gauge;
        std::string alert;
    } cases[] = {
        {16, 16.5, ""},
        {16, 16.5005, ""},
        {16, 16.501, refused + "The library has another track gauge."},
        {12, 16.5, refused + "The library has another model scale."},
    };
    for (const Case& c : cases) {
        auto open = Library({"A"});
        auto other = Library({"B"});
        other->SetModelScale(c.scale);
        other->SetTrackGauge(c.gauge);
        CServiceRecorder::Instance().Clear();
        EXPECT_EQ(UKBELibraryOps::CanImport(*open, *other), c.alert.empty()) << c.gauge;
        EXPECT_EQ(Alerts(), c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
    }

    auto open = Library({"A", "B"});
    // The duplicate C lies within the library to be imported, while B clashes only with the open
    // one. The two kinds are treated differently below.
    auto other = Library({"B", "C", "C"}, "/elsewhere/Other.rset");
    other->SetAuthor("Ann");
    CServiceRecorder::Instance().Clear();
    // Returns the number of elements imported. The renaming is reported first, then the import,
    // with the file name without its folder.
    EXPECT_EQ(UKBELibraryOps::ImportLibrary(*open, *other), 3);
    // Unique among themselves only: the open library now holds two elements named B.
    EXPECT_EQ(Names(*open), "A B B C* C ");
    EXPECT_EQ(Alerts(), (std::vector<std::string>{kRenamed + "\"C*\"",
                                                  "Imported from Other.rset|3 elements of Ann were imported."}));
    other->SetModelScale(12);
    // -1 stands for a refusal, and the open library keeps its 2 + 3 = 5 elements.
    EXPECT_EQ(UKBELibraryOps::ImportLibrary(*open, *other), -1);
    EXPECT_EQ(open->GetNumberOfElements(), 5);

    // One element imported is said in the singular.
    auto single = Library({"D"}, "/elsewhere/Single.rset");
    single->SetAuthor("Bo");
    CServiceRecorder::Instance().Clear();
    EXPECT_EQ(UKBELibraryOps::ImportLibrary(*open, *single), 1);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Imported from Single.rset|1 element of Bo was imported."});
}

TEST_F(UKBELibraryOpsTest, PropertiesAreStoredWithinTheirLimits)
{
    const std::string gaugeTitle = "Track Dimensions|";
    // The first three values are texts as typed into the fields. A gauge that is too small is
    // raised to 2.0, but one that is too large is dropped and the library keeps its 16.5. A
    // trackbed narrower than the gauge is widened to it, and a rail width that is too small leaves
    // the 0.9 the library had.
    struct Case
    {
        const char* gauge;
        const char* trackbed;
        const char* rail;
        double expectedGauge;
        double expectedTrackbed;
        double expectedRail;
        // In order of appearance: gauge, trackbed, rail. The trackbed is measured against the
        // gauge already corrected: in the nan case the gauge becomes 2.0 first, so the trackbed
        // ends at 2.0 and not at 16.5.
        std::vector<std::string> alerts;
    } cases[] = {
        {"9", "18", "0.7", 9.0, 18.0, 0.7, {}},
        {"1.5", "18", "0.7", 2.0, 18.0, 0.7, {gaugeTitle + "The track gauge must be at least 2.0 mm."}},
        {"700", "40", "0.7", 16.5, 40.0, 0.7, {gaugeTitle + "The track gauge must not exceed 650 mm."}},
        // Read with a decimal point or comma, as the fields show them in either language;
        // what is not a finite number reads as 0.
        {"16,5 mm", "32", "0,9", 16.5, 32.0, 0.9, {}},
        {"nan",
         "inf",
         "1e999",
         2.0,
         2.0,
         0.9,
         {gaugeTitle + "The track gauge must be at least 2.0 mm.",
          gaugeTitle + "The trackbed width must not be smaller than the gauge.",
          "Rail Width|The rail width is too small."}},
        {"16.5",
         "10",
         "0.2",
         16.5,
         16.5,
         0.9,
         {gaugeTitle + "The trackbed width must not be smaller than the gauge.",
          "Rail Width|The rail width is too small."}},
    };
    for (const Case& c : cases) {
        // The library must be empty here, since the gauge can be changed only as long as there are
        // no elements.
        auto library = Library({});
        UKBELibraryOps::tLibraryProperties p;
        p.gauge = c.gauge;
        p.trackbedWidth = c.trackbed;
        p.railWidth = c.rail;
        std::string last;
        CServiceRecorder::Instance().Clear();
        UKBELibraryOps::ApplyProperties(*library, p, last);
        EXPECT_DOUBLE_EQ(library->GetTrackGauge(), c.expectedGauge) << c.gauge;
        EXPECT_DOUBLE_EQ(library->GetTrackbedWidth(), c.expectedTrackbed) << c.trackbed;
        EXPECT_DOUBLE_EQ(library->GetRailWidth(), c.expectedRail) << c.rail;
        EXPECT_EQ(Alerts(), c.alerts) << c.gauge;
    }

    // With elements the gauge stays; the widths reach every component.
    auto library = Library({"A"});
    UKBELibraryOps::tLibraryProperties p;
    p.author = "Ann";
    p.manufacturer = "Maker";
    // Longer than the library stores, like the prefix below. Both are cut without a message: the
    // text to one less than kAdditionalTextSize, the ten letters of the prefix to seven.
    p.additionalText = std::string(300, 'a');
    p.prefix = "ABCDEFGHIJ";
    // These are positions in the lists of choices and not the stored values: scale item 2 is
    // stored as 12 and currency item 3 as 131.
    p.scaleItem = 2;
    p.currencyItem = 3;
    p.contentTypeItem = 2;
    // Valid in itself, but ignored because the library holds an element; the gauge must still be
    // 16.5 below.
    p.gauge = "9";
    p.trackbedWidth = "40";
    p.railWidth = "1.2";
    std::string last;
    UKBELibraryOps::ApplyProperties(*library, p, last);
    EXPECT_EQ(library->GetTrackGauge(), 16.5);
    EXPECT_EQ(library->GetModelScale(), 12);
    EXPECT_EQ(library->GetCurrency(), 131);
    EXPECT_EQ(library->GetContentType(), 2);
    EXPECT_EQ(library->GetAdditionalText().size(), std::size_t(CRailSet::kAdditionalTextSize - 1));
    EXPECT_EQ(library->GetPrefix(), "ABCDEFG");
    EXPECT_EQ(library->GetAuthor(), "Ann");
    // The manufacturer is also handed back through the last argument.
    EXPECT_EQ(last, "Maker");
    const CBasicItemGeometry* straight = library->GetElements()[0]->GetBIGAtIndex(0);
    EXPECT_EQ(straight->GetTrackbedWidth(), 40.0);
    EXPECT_EQ(straight->GetRailWidth(), 1.2);
    DRect box;
    // The trackbed width has changed, and the element must still begin at the top edge, at 0.
    library->GetElements()[0]->CalcBoundingBox(box, 1.0);
    EXPECT_NEAR(box.top, 0.0, 1e-9);
}

TEST_F(UKBELibraryOpsTest, MovingElements)
{
    // expectedIndex is where the element is afterwards. Moving up from the first place or down
    // from the last changes nothing and still returns the index, without an alert. Moving a to the
    // end gives b c a and index 2.
    struct Case
    {
        int index;
        SInt32 mode;
        int expectedIndex;
        const char* expected;
    } cases[] = {
        {1, UKBELibraryOps::kMoveToFront, 0, "b a c "}, {1, UKBELibraryOps::kMoveToEnd, 2, "a c b "},
        {1, UKBELibraryOps::kMoveUp, 0, "b a c "},      {1, UKBELibraryOps::kMoveDown, 2, "a c b "},
        {0, UKBELibraryOps::kMoveUp, 0, "a b c "},      {2, UKBELibraryOps::kMoveDown, 2, "a b c "},
        {0, UKBELibraryOps::kMoveToFront, 0, "a b c "}, {0, UKBELibraryOps::kMoveToEnd, 2, "b c a "},
        {3, UKBELibraryOps::kMoveUp, -1, "a b c "},     {-1, UKBELibraryOps::kMoveToFront, -1, "a b c "},
    };
    for (const Case& c : cases) {
        auto library = Library({"a", "b", "c"});
        CServiceRecorder::Instance().Clear();
        EXPECT_EQ(UKBELibraryOps::MoveElement(*library, c.index, c.mode), c.expectedIndex);
        EXPECT_EQ(Names(*library), c.expected) << c.index << " " << c.mode;
        // Indices outside the library, here 3 and -1, give -1 and one alert, and the order stays a
        // b c.
        EXPECT_EQ(Alerts().size(), c.expectedIndex < 0 ? 1u : 0u);
    }
}
