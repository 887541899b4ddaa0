/*
 * Builds pairs of small rail set libraries in memory and checks which elements are matched, what
 * kind of record each gets and which difference texts it carries. A recording string table
 * replaces the language resources during each test, so a text such as 108:1 shows the string item
 * and its values instead of wording. Compare() renders the records of two libraries as lines;
 * Differences() puts one element into each library under a shared name and joins the texts of
 * their single record. The last two tests cover the scaled number comparison itself and the
 * loading of a compared library from disk.
 */
#include "editor/model/Comparison/CRailSetComparator.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/EditorTestSupport.h"
#include "platform/system/CLanguageResources.h"
#include "support/ElementBuilders.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

using namespace ElementBuilders;

namespace
{
// A string table that records: item N reads "N" followed by the values it was filled with,
// so a difference text shows which item was used and with what.
std::shared_ptr<const CLanguageResources> RecordingStrings()
{
    // The placeholders have to agree in number, type and order with the values the comparator
    // fills in. An item that takes no values has an empty format. The expected texts in the tests
    // below all depend on this table.
    const std::pair<int, const char*> formats[] = {
        {82, ""},          {83, ""},
        {84, ""},          {85, ""},
        {86, "%s|%s"},     {87, "%s|%s"},
        {88, "%s|%s"},     {89, "%s|%s"},
        {90, "%s|%s"},     {91, ""},
        {92, "%s|%s"},     {93, "%s|%s"},
        {94, ""},          {95, "%d,%d,%d,%d"},
        {96, ""},          {97, ""},
        {98, "%d,%d"},     {99, "%d"},
        {100, "%d"},       {101, "%d"},
        {102, "%d"},       {103, "%d,%s,%d,%s"},
        {104, "%d"},       {105, "%d"},
        {106, "%d"},       {107, "%d"},
        {108, "%d"},       {109, "%d"},
        {110, "%d"},       {111, "%d"},
        {112, "%d,%d,%d"}, {113, "%d,%d"},
        {114, "%d"},       {115, "%d"},
        {116, "%d"},       {117, "%d"},
        {118, "%d"},       {119, "%d"},
        {120, "%d"},       {122, "%d"},
        {123, "%d"},       {130, ""},
        {131, "%s"},       {132, ""},
        {133, ""},         {134, ""},
        {503, "%d,%d,%d"}, {504, "%d,%d"},
    };
    std::string xml = "<qvresources language=\"en\"><strings id=\"300\">";
    for (const auto& [item, format] : formats) {
        // Item 86 becomes "86:%s|%s" and item 83 just "83": the colon appears only when a format
        // follows.
        xml += "<item n=\"" + std::to_string(item) + "\">" + std::to_string(item) + (*format ? ":" : "") + format +
               "</item>";
    }
    xml += "</strings></qvresources>";
    auto resources = std::make_shared<CLanguageResources>();
    EXPECT_TRUE(resources->LoadData(xml));
    return resources;
}

class CRailSetComparatorTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        CLanguageResources::SetCurrent(RecordingStrings());
    }
    void TearDown() override
    {
        // The current table is shared by the whole program, so it is taken out again before
        // another test can read the recorded strings.
        CLanguageResources::SetCurrent(nullptr);
        EditorTest::TearDown();
    }

    // Records as "kind current/compared [texts]", one a line; "-" for no element.
    static std::string Compare(const CRailSet& current, const CRailSet& compared)
    {
        // The vector starts with a leftover record on purpose: the comparator has to discard what
        // it is given. Otherwise two empty libraries would not render as an empty string.
        std::vector<CCIGCompRes> results{CCIGCompRes{}};
        CRailSetComparator(&current, &compared).GetComparisonResults(results);
        std::string out;
        for (const CCIGCompRes& r : results) {
            out += std::to_string(r.result) + " " + (r.currentCIG ? r.currentCIG->GetName() : "-") + "/" +
                   (r.comparedCIG ? r.comparedCIG->GetName() : "-");
            for (const std::string& t : r.differences) {
                out += " [" + t + "]";
            }
            out += "\n";
        }
        return out;
    }
    // The difference texts of two one-element libraries.
    static std::string Differences(std::unique_ptr<CCompositeItemGeometry> a, std::unique_ptr<CCompositeItemGeometry> b)
    {
        // Elements pair up by name. Without a shared one the two would come out as two one-sided
        // records and the size check would fail.
        a->SetName("E");
        b->SetName("E");
        CRailSet current("/a.rset");
        CRailSet compared("/b.rset");
        current.GetElements().push_back(std::move(a));
        compared.GetElements().push_back(std::move(b));
        std::vector<CCIGCompRes> results;
        CRailSetComparator(&current, &compared).GetComparisonResults(results);
        EXPECT_EQ(results.size(), 1u);
        std::string out;
        // at() throws on an empty result, where the plain index would read past the end.
        for (const std::string& t : results.at(0).differences) {
            out += "[" + t + "]";
        }
        // Ties the kind of the record to its texts for each caller: no text has to mean identical,
        // and any text different.
        EXPECT_EQ(results[0].result, out.empty() ? CCIGCompRes::kIdentical : CCIGCompRes::kDifferent);
        return out;
    }

    static std::unique_ptr<CCompositeItemGeometry> Named(const std::string& name, double length = 100.0)
    {
        return StraightElement(length, name);
    }
    static void Fill(CRailSet& library, std::initializer_list<std::string> names)
    {
        for (const std::string& name : names) {
            library.GetElements().push_back(Named(name));
        }
    }
    // An element of the straights of the lengths, in that order.
    static std::unique_ptr<CCompositeItemGeometry> Straights(std::initializer_list<double> lengths)
    {
        auto e = Library("E");
        double y = 0.0;
        for (double length : lengths) {
            // The same spacing in both elements gives components at the same index the same
            // offsets, so only their lengths can differ.
            Append(*e, Straight(0.0, y, length));
            y += 50.0;
        }
        return e;
    }
    // A circle whose radius Y differs from its radius X: only a stored block can say so.
    static std::unique_ptr<CCompositeItemGeometry> Oval(double radiusX, double radiusY)
    {
        // SpecifyOvalGeometry takes a single radius, so the second one is written straight into
        // the raw block: behind 4 leading bytes, the common part and one further double. The
        // reader then gets the block without those 4 bytes, with its length reduced to match. A
        // change in the stored order of the fields would make this patch hit another value.
        COvalBIG source;
        source.SpecifyOvalGeometry(0.0, 0.0, radiusX, 1);
        std::vector<UInt8> raw(COvalBIG::kRawSize);
        source.GetParameterAsRaw(raw.data());
        std::memcpy(raw.data() + 4 + CBasicItemGeometry::kCommonRawSize + 8, &radiusY, sizeof radiusY);
        CRawBlockReader reader(raw.data() + 4, raw.size() - 4);
        auto e = Generic("Circle");
        Append(*e, std::make_unique<COvalBIG>(reader));
        return e;
    }
};
} // namespace

TEST_F(CRailSetComparatorTest, ListsElementsInTheCurrentOrderThenThoseOnlyInTheCompared)
{
    // In the fifth case A finds its partner and C does not, which gives the records of the current
    // library in its own order. B and D are left over and follow in the order of the compared
    // library.
    struct Case
    {
        std::initializer_list<std::string> current;
        std::initializer_list<std::string> compared;
        std::string expected;
    } cases[] = {
        {{"B", "A"}, {"A", "B"}, "1 B/B\n1 A/A\n"},
        {{}, {"A", "B"}, "3 -/A [83]\n3 -/B [83]\n"},
        {{"A", "B"}, {}, "2 A/- [82]\n2 B/- [82]\n"},
        {{}, {}, ""},
        {{"A", "C"}, {"B", "A", "D"}, "1 A/A\n2 C/- [82]\n3 -/B [83]\n3 -/D [83]\n"},
        // Names match byte for byte, letter case included.
        {{"Gerade"}, {"gerade"}, "2 Gerade/- [82]\n3 -/gerade [83]\n"},
        // Two same-named elements of the current library are both compared.
        {{"A", "A"}, {"A"}, "1 A/A\n1 A/A\n"},
        // Without a current counterpart each same-named compared element has its record.
        {{"X"}, {"A", "A"}, "2 X/- [82]\n3 -/A [83]\n3 -/A [83]\n"},
    };
    for (const Case& c : cases) {
        CRailSet current("/a.rset");
        CRailSet compared("/b.rset");
        Fill(current, c.current);
        Fill(compared, c.compared);
        EXPECT_EQ(Compare(current, compared), c.expected);
    }
}

TEST_F(CRailSetComparatorTest, SameNamedComparedElementsMatchTheLastOne)
{
    // The current A is paired with the second compared A, of length 200, hence the length
    // difference 108 on component 1. The first compared A gets no record of its own, because its
    // name does have a counterpart.
    CRailSet current("/a.rset");
    CRailSet compared("/b.rset");
    current.GetElements().push_back(Named("A", 100.0));
    compared.GetElements().push_back(Named("A", 100.0));
    compared.GetElements().push_back(Named("A", 200.0));
    std::vector<CCIGCompRes> results;
    CRailSetComparator(&current, &compared).GetComparisonResults(results);
    ASSERT_EQ(results.size(), 1u);
    // The record points at the library's own element and not at a copy, so the results are usable
    // only as long as both libraries live.
    EXPECT_EQ(results[0].comparedCIG, compared.GetElements()[1].get());
    EXPECT_EQ(results[0].result, CCIGCompRes::kDifferent);
    EXPECT_EQ(results[0].differences, std::vector<std::string>{"108:1"});
}

TEST_F(CRailSetComparatorTest, HeaderRecordComesFirstAndNamesOnlyTheComparedFields)
{
    CRailSet current("/a.rset");
    CRailSet compared("/b.rset");
    Fill(current, {"A"});
    Fill(compared, {"A"});
    // Fields the comparison leaves out.
    compared.SetCreationDate("Jan  1. 2001, 00:00:00");
    compared.SetModificationDate("Feb  1. 2001, 00:00:00");
    compared.SetModelScale(12);
    compared.SetAdditionalText("more");
    compared.SetTrackGauge(9.0);
    compared.SetTrackbedWidth(25.0);
    compared.SetRailWidth(0.3);
    // Equal headers produce no header record at all, so the element's line stands alone.
    EXPECT_EQ(Compare(current, compared), "1 A/A\n");

    current.SetAuthor("Me");
    // One more than the current value differs whatever the default currency is.
    compared.SetCurrency(current.GetCurrency() + 1);
    compared.SetContentType(kRSContentSymbols);
    compared.SetAuthor("You");
    compared.SetPrefix("P");
    compared.SetManufacturer("Maker");
    compared.SetURL1("u1");
    compared.SetURL2("u2");
    compared.SetDescription("other");
    // The texts follow the item numbers and not the order of the setters above. An unset
    // manufacturer reads "-", while an unset prefix or address reads as empty text. The element's
    // own record is not affected by the header.
    EXPECT_EQ(Compare(current, compared),
              "4 -/- [84] [85] [86:Me|You] [87:|P] [88:-|Maker] [89:|u1] [90:|u2] [91]\n1 A/A\n");
}

TEST_F(CRailSetComparatorTest, ElementAttributes)
{
    auto a = Named("E");
    auto b = Named("E");
    b->SetDescription("Straight 100");
    b->SetManufacturer("Maker");
    b->SetAvailability(0);
    // Prices count in hundredths and are split for the text: 1999 becomes 19 and 99, 2000 becomes
    // 20 and 0.
    a->SetPrice(1999);
    b->SetPrice(2000);
    b->SetCurrency(a->GetCurrency() + 1);
    b->SetLibraryFlag(!a->GetLibraryFlag());
    // Not compared: where the element lies, its library and prefix.
    b->SetPosition({5, 5, 5});
    b->SetRailsetName("Other");
    b->SetPrefix("X");
    EXPECT_EQ(Differences(std::move(a), std::move(b)), "[92:E|Straight 100][93:-|Maker][94][95:19,99,20,0][96][97]");

    // The first pair was moved into Differences, so the second check needs new elements.
    a = Named("E");
    b = Named("E");
    // Division and remainder both cut towards zero, so -150 splits into -1 and -50 and the sign
    // appears in both parts. The other element's price is 0.
    a->SetPrice(-150);
    EXPECT_EQ(Differences(std::move(a), std::move(b)), "[95:-1,-50,0,0]");
}

// Numbers of components in the texts count from 1. With lengths 100, 200, 300 against 100, 250 the
// counts differ (98:3,2), the first pair is equal, the second differs (108:2), and the third has
// no partner and adds nothing.
TEST_F(CRailSetComparatorTest, ComponentCountsAndTypes)
{
    // Components beyond the compared element's count are not compared.
    EXPECT_EQ(Differences(Straights({100, 200, 300}), Straights({100, 250})), "[98:3,2][108:2]");
    EXPECT_EQ(Differences(Straights({100}), Straights({100, 250})), "[98:1,2]");

    // A pair of different types is reported and not compared further.
    auto a = Straights({100});
    // The first pair is equal, so the only text can come from the second, where a straight meets a
    // curve.
    Append(*a, Straight(0, 50, 200));
    auto b = Straights({100});
    Append(*b, Curve(0, 50, 360, 30));
    EXPECT_EQ(Differences(std::move(a), std::move(b)), "[99:2]");

    // An unknown type is named, and the comparison goes on with the next component.
    a = Library("E");
    Append(*a, std::make_unique<CUnknownComponent>());
    Append(*a, Straight(0, 0, 100));
    b = Library("E");
    Append(*b, std::make_unique<CUnknownComponent>());
    Append(*b, Straight(0, 0, 120));
    // The unknown type gives a fixed text that does not come from the string table. The 108:2
    // after it proves that the second pair, 100 against 120, was still reached.
    EXPECT_EQ(Differences(std::move(a), std::move(b)), "[Failed to compare component: Unknown type][108:2]");
}

TEST_F(CRailSetComparatorTest, CommonComponentProperties)
{
    using Change = void (*)(CBasicItemGeometry&);
    // The change is applied to the current element only, so in the joint texts its "disabled"
    // stands first. DisableJoint counts from 0 and the text from 1: joint 1 is reported as 2.
    struct Case
    {
        Change change;
        std::string expected;
    } cases[] = {
        {[](CBasicItemGeometry& c) { c.SetItemXOffset(10.0009); }, ""},
        {[](CBasicItemGeometry& c) { c.SetItemXOffset(10.0011); }, "[100:1]"},
        {[](CBasicItemGeometry& c) { c.SetItemYOffset(3.0); }, "[101:1]"},
        {[](CBasicItemGeometry& c) { c.SetAngle(0.009); }, ""},
        {[](CBasicItemGeometry& c) { c.SetAngle(0.011); }, "[102:1]"},
        {[](CBasicItemGeometry& c) { c.DisableJoint(0); }, "[103:1,disabled,1,enabled]"},
        {[](CBasicItemGeometry& c) { c.DisableJoint(1); }, "[103:2,disabled,1,enabled]"},
        {[](CBasicItemGeometry& c) { c.SetTrackbedWidth(34.0); }, "[104:1]"},
        {[](CBasicItemGeometry& c) { c.SetRailWidth(1.0); }, "[105:1]"},
        {[](CBasicItemGeometry& c) { c.SetMidRailFlag(0); }, "[106:1]"},
        {[](CBasicItemGeometry& c) {
             c.SetFixedColor({0, 0, 1});
         },
         "[107:1]"},
        // The gauge is not compared.
        {[](CBasicItemGeometry& c) { c.SetGauge(9.0); }, ""},
    };
    for (const Case& c : cases) {
        auto a = Straights({100});
        auto b = Straights({100});
        // Both offsets start at 10.0004, inside a thousandth and not on its edge. 10.0009 stays in
        // the same thousandth and counts as equal; 10.0011 is in the next one and is reported.
        // Angles are held to hundredths: 0.009 still equals 0, but 0.011 does not.
        a->GetBIGAtIndex(0)->SetItemXOffset(10.0004);
        b->GetBIGAtIndex(0)->SetItemXOffset(10.0004);
        c.change(*a->GetBIGAtIndex(0));
        EXPECT_EQ(Differences(std::move(a), std::move(b)), c.expected);
    }
}

TEST_F(CRailSetComparatorTest, JointWordsStandInTheirLibrarysPlace)
{
    auto a = Straights({100});
    auto b = Straights({100});
    // The mirror image of the joint case above: now the compared element is the changed one, so
    // the words have to swap places.
    b->GetBIGAtIndex(0)->DisableJoint(0);
    EXPECT_EQ(Differences(std::move(a), std::move(b)), "[103:1,enabled,1,disabled]");
}

TEST_F(CRailSetComparatorTest, PropertiesOfEachComponentType)
{
    auto curve = [](double radius, double arc) {
        auto e = Library("E");
        Append(*e, Curve(0, 0, radius, arc));
        return e;
    };
    // 360.009 and 30.009 share their hundredth with 360 and 30, so neither the radius nor the
    // angle is reported.
    EXPECT_EQ(Differences(curve(360, 30), curve(360.009, 30.009)), "");
    EXPECT_EQ(Differences(curve(360, 30), curve(420, 30)), "[109:1]");
    EXPECT_EQ(Differences(curve(360, 30), curve(360, 15)), "[110:1]");

    // The end point moves the control points without touching the maximum length, which lets the
    // two checks below tell the two apart. The cast relies on Flex putting its track at index 0.
    auto flex = [](double maxLength, double endX) {
        auto e = Flex({{0, 0, 0}, {endX / 2, 20, 0}, {endX, 0, 0}});
        auto* f = static_cast<CFlexTrackBIG*>(e->GetBIGAtIndex(0));
        f->SetMaxLength(maxLength);
        // Where the alignment put the control polygon is not the point here.
        f->SetItemXOffset(0.0);
        f->SetItemYOffset(0.0);
        return e;
    };
    // Control points are not compared.
    EXPECT_EQ(Differences(flex(500, 100), flex(500, 300)), "");
    EXPECT_EQ(Differences(flex(500, 100), flex(900, 100)), "[111:1]");

    // Each radius is changed alone, to show that each has its own text. The oval goes through the
    // raw block because a circle built in the usual way has equal radii.
    EXPECT_EQ(Differences(Oval(50, 50), Oval(60, 50)), "[116:1]");
    EXPECT_EQ(Differences(Oval(50, 50), Oval(50, 60)), "[117:1]");
    EXPECT_EQ(Differences(Circle(50, 1), Circle(50, 2)), "[118:1]");

    auto text = [](const char* s, SInt32 size, SInt32 style, const char* font) {
        auto e = Text(s, size);
        auto* t = static_cast<CTextBIG*>(e->GetBIGAtIndex(0));
        t->SetTextStyle(style);
        t->SetFontName(font);
        return e;
    };
    EXPECT_EQ(Differences(text("A", 18, 0, "Gill Sans"), text("A", 18, 0, "Gill Sans")), "");
    // All four properties change at once, which also fixes the order of their texts.
    EXPECT_EQ(Differences(text("A", 18, 0, "Gill Sans"), text("B", 12, 1, "Courier")), "[119:1][120:1][122:1][123:1]");
}

TEST_F(CRailSetComparatorTest, PolygonPoints)
{
    const std::vector<CPoint> square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    std::vector<CPoint> five = square;
    five.push_back({5, 15, 0});
    std::vector<CPoint> moved = square;
    // Two points differ, one in x by 0.02 and one only in z. The text gives how many points differ
    // and then the component, 113:2,1, but not which points they are. The z value therefore counts
    // like the others.
    moved[1].x = 10.02;
    moved[2].z = 1.0;
    std::vector<CPoint> nearly = square;
    // 10.009 lies in the same hundredth as 10, so this polygon must count as equal.
    nearly[1].x = 10.009;

    EXPECT_EQ(Differences(Polygon(square), Polygon(nearly)), "");
    // Only the points both polygons have are compared.
    EXPECT_EQ(Differences(Polygon(square), Polygon(five)), "[112:4,5,1]");
    EXPECT_EQ(Differences(Polygon(square), Polygon(moved)), "[113:2,1]");
    // One point: the texts of one.
    EXPECT_EQ(Differences(Polygon({{0, 0, 0}}), Polygon(square)), "[503:1,4,1]");
    // A single differing point uses item 504 instead of 113, just as a current polygon of one
    // point uses 503 instead of 112. The values behind the number keep the same order.
    std::vector<CPoint> one = square;
    one[3].y = 11.0;
    EXPECT_EQ(Differences(Polygon(square), Polygon(one)), "[504:1,1]");
    EXPECT_EQ(Differences(Polygon(square, kPolySubTypePolygon, 1), Polygon(square, kPolySubTypePolygon, 3)), "[114:1]");
    auto open = Polygon(square);
    // Only the closing flag differs here; the points are the same, so no point text may appear.
    static_cast<CPolyBIG*>(open->GetBIGAtIndex(0))->SetPolyCloseFlag(false);
    EXPECT_EQ(Differences(Polygon(square), std::move(open)), "[115:1]");
}

TEST_F(CRailSetComparatorTest, ScaledComparisonHoldsForAnyStoredValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values are scaled and cut towards zero before they are compared. At scale 100, 2.504 and
    // 2.509 both become 250, though rounding would part them, while 2.511 becomes 251. -0.004 and
    // 0.004 both become 0, which rounding down would not give. Two NaN values count as equal
    // although == denies it, and infinities are equal only with the same sign.
    struct Case
    {
        double a, b, scale;
        bool equal;
    } cases[] = {
        {2.504, 2.509, 100, true},
        {2.509, 2.511, 100, false},
        {10.0004, 10.0009, 1000, true},
        {10.0009, 10.0011, 1000, false},
        {-0.004, 0.004, 100, true},
        {nan, nan, 100, true},
        {nan, 1.0, 100, false},
        {inf, inf, 100, true},
        {inf, -inf, 100, false},
        // Far beyond any integer type: still told apart.
        {1e300, 2e300, 100, false},
        {1e12, 1e12 + 1, 1000, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRailSetComparator::EqualScaled(c.a, c.b, c.scale), c.equal) << c.a << " " << c.b;
        // The same pair in reverse order: the answer must not depend on which side a value comes
        // from.
        EXPECT_EQ(CRailSetComparator::EqualScaled(c.b, c.a, c.scale), c.equal) << c.b << " " << c.a;
    }

    // The same through the elements of a damaged file.
    auto a = Straights({nan});
    auto b = Straights({nan});
    // The NaN lengths match each other, so the offsets of opposite sign are the only difference
    // left. They lie far outside the integer range and must still be told apart.
    a->GetBIGAtIndex(0)->SetItemXOffset(1e300);
    b->GetBIGAtIndex(0)->SetItemXOffset(-1e300);
    EXPECT_EQ(Differences(std::move(a), std::move(b)), "[100:1]");
}

TEST_F(CRailSetComparatorTest, ComparedLibraryThatCannotBeReadIsReportedNotCompared)
{
    CTempFolder folder;
    {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the file is loaded.
        std::ofstream(folder / "notes.rset") << "not a library";
    }
    CRailSet good(folder / "good.rset");
    Fill(good, {"A"});
    ASSERT_TRUE(good.Save());
    // Drops whatever was recorded while saving, so that the alerts read below come from loading.
    CServiceRecorder::Instance().Clear();

    EXPECT_EQ(CRailSetComparator::LoadComparedRailset(folder / "missing.rset"), nullptr);
    EXPECT_EQ(CRailSetComparator::LoadComparedRailset(folder / "notes.rset"), nullptr);
    auto loaded = CRailSetComparator::LoadComparedRailset(folder / "good.rset");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetNumberOfElements(), 1);
    // The file system's own report of the missing file may come first.
    std::vector<std::string> alerts = Alerts();
    // An alert is recorded as title, bar, text; those whose title is item 130 are the comparator's
    // own.
    std::erase_if(alerts, [](const std::string& a) { return !a.starts_with("130|"); });
    // The missing file is reported with its name (131), the one that is no library without a name
    // (132). The good file adds no third entry.
    EXPECT_EQ(alerts, (std::vector<std::string>{"130|131:missing.rset", "130|132"}));
}
