/*
 * Checks that track components survive their two stored forms, tagged records and packed raw
 * blocks. Small builders put the expected bytes together by hand, so reader and writer are
 * measured against a layout that neither of them produced. Record tests go through LoadRecord and
 * SaveRecord, raw tests through FromRaw and RawOf, and both pairs let bytes read be compared with
 * bytes written. Before a test runs, the fixture clears the shared service recorder and installs a
 * measurer that reports no fonts. Other tests feed truncated, miscounted or out-of-range input and
 * expect a refusal or a bounded value.
 */
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/PointCompare.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace
{
// The common tags 301-310 of a component: offsets (5.25, -1.5), gauge 16.5, angle 90,
// joint 0 allowed, joint 1 not, trackbed 33, rail width 0.75, mid-rail 2, colour
// 0x1234 0x5678 0x9ABC.
RecordBytes CommonTags(std::int32_t trackbedWhole = 33)
{
    // A double is given as a whole part and a fraction in ten-millionths, both carrying the sign:
    // 5 with 2500000 makes 5.25, and -1 with -5000000 makes -1.5. Saved records are compared with
    // these bytes one for one, so the order of the tags matters as much as their values.
    RecordBytes r;
    r.Double(301, 5, 2500000)
        .Double(302, -1, -5000000)
        .Double(303, 16, 5000000)
        .Double(304, 90, 0)
        .Bool(305, true)
        .Bool(306, false)
        .Double(307, trackbedWhole, 0)
        .Double(308, 0, 7500000)
        .Int(309, 2)
        .Tag(310, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});
    return r;
}

RecordBytes StraightRecord()
{
    RecordBytes r;
    r.Int(300, 1).Append(CommonTags()).Double(311, 188, 0);
    return r;
}

RecordBytes CurveRecord()
{
    RecordBytes r;
    r.Int(300, 2).Append(CommonTags()).Double(312, 437, 5000000).Double(313, 30, 0);
    return r;
}

RecordBytes OvalRecord()
{
    RecordBytes r;
    r.Int(300, 5).Append(CommonTags()).Double(315, 10, 0).Double(316, 20, 0).Int(317, 3);
    return r;
}

// The count in tag 318 is passed apart from the points, so a test can promise more or fewer points
// than follow. With matching values the result is a complete closed polygon record.
RecordBytes PolyPart(std::int32_t count, const std::vector<std::pair<int, int>>& points, std::int32_t thickness = 1)
{
    RecordBytes r;
    r.Int(300, 3).Append(CommonTags()).Int(318, count);
    for (auto [x, y] : points) {
        r.Double(319, x, 0).Double(320, y, 0);
    }
    r.Bool(321, true).Int(322, 1).Int(323, thickness);
    return r;
}

// A flex track's record wraps a whole polygon record: type 6 comes first, then the polygon with
// its own tag 300 and the common tags, and last the maximum length in tag 314.
RecordBytes FlexRecord(std::int32_t count, const std::vector<std::pair<int, int>>& points)
{
    RecordBytes r;
    r.Int(300, 6).Append(PolyPart(count, points)).Double(314, 500, 0);
    return r;
}

RecordBytes GoodFlexRecord()
{
    return FlexRecord(3, {{0, 0}, {50, 0}, {100, 0}});
}

// An open line (sub-type 2) of line thickness 3 through (-2.5, 7.25) and (40, 0.5).
RecordBytes PolygonRecord()
{
    RecordBytes r;
    r.Int(300, 3)
        .Append(CommonTags())
        .Int(318, 2)
        .Double(319, -2, -5000000)
        .Double(320, 7, 2500000)
        .Double(319, 40, 0)
        .Double(320, 0, 5000000)
        .Bool(321, false)
        .Int(322, 2)
        .Int(323, 3);
    return r;
}

// The font name field: a Pascal string in a buffer of 256 bytes, zeros after the name.
std::vector<std::uint8_t> FontNameField(const std::string& name, std::size_t lengthByte, std::size_t size = 256)
{
    std::vector<std::uint8_t> field(size, 0);
    // The length byte is taken as given and not worked out from the name, so a test can claim 40
    // characters over a name of 6. The field needs at least one byte for this write.
    field[0] = static_cast<std::uint8_t>(lengthByte);
    // The copy stops at size - 1 characters because the first byte is taken by the length. A name
    // of 255 exactly fills the default field.
    std::copy_n(name.begin(), std::min(name.size(), size - 1), field.begin() + 1);
    return field;
}

// With terminated false the field ends at the last character, which leaves the reader only the
// field's length to find the end of the text.
std::vector<std::uint8_t> TextField(const std::string& text, bool terminated = true)
{
    std::vector<std::uint8_t> field(text.begin(), text.end());
    if (terminated) {
        field.push_back(0);
    }
    return field;
}

// A text of 24 points, bold and underlined, in a font this machine is unlikely to have.
RecordBytes TextRecord(const std::vector<std::uint8_t>& fontName, const std::vector<std::uint8_t>& text)
{
    RecordBytes r;
    r.Int(300, 4).Append(CommonTags()).Int(324, 24).Int(325, 5).Tag(326, fontName).Tag(327, text);
    return r;
}

RecordBytes GoodTextRecord()
{
    return TextRecord(FontNameField("Futura Condensed", 16), TextField("Bahnhof\rNord"));
}

// What an element does: tag 300 gives the type, then the component reads the rest.
std::unique_ptr<CBasicItemGeometry> LoadRecord(const std::vector<std::uint8_t>& bytes, SInt32 version, bool& loaded)
{
    // Cleared first, so that an early return for a missing stream or type tag counts as a failed
    // load whatever the caller had in the flag.
    loaded = false;
    ByteStream stream(bytes);
    if (!stream.Get()) {
        return nullptr;
    }
    int type = -1;
    // Reading tag 300 moves the stream past it. The component's Load then goes on from that
    // position and must not expect the type again.
    if (!CTaggedFile(stream.Get()).Read(300, type)) {
        return nullptr;
    }
    auto component = UBIGFactory::NewDefault(type);
    if (component) {
        loaded = component->Load(stream.Get(), version);
    }
    // The component is handed back even when its Load failed, so tests can look at the state a
    // refused record leaves behind. It is null only if the stream, the type tag or the factory
    // gave nothing.
    return component;
}

// Save is expected to write tag 300 as well, although Load does not read it: the result is
// compared with whole records that start with the type.
std::vector<std::uint8_t> SaveRecord(const CBasicItemGeometry& component)
{
    WrittenBytes out;
    EXPECT_TRUE(component.Save(out.Get()));
    return out.Bytes();
}

// Holds the values of CommonTags as a loaded component should report them, so the two have to be
// changed together.
void ExpectCommonFields(CBasicItemGeometry& c)
{
    EXPECT_DOUBLE_EQ(c.GetItemXOffset(), 5.25);
    EXPECT_DOUBLE_EQ(c.GetItemYOffset(), -1.5);
    EXPECT_DOUBLE_EQ(c.GetGauge(), 16.5);
    EXPECT_DOUBLE_EQ(c.GetAngle(), 90.0);
    EXPECT_TRUE(c.IsJointAllowed(0));
    EXPECT_FALSE(c.IsJointAllowed(1));
    EXPECT_DOUBLE_EQ(c.GetTrackbedWidth(), 33.0);
    EXPECT_DOUBLE_EQ(c.GetRailWidth(), 0.75);
    EXPECT_EQ(c.GetMidRailFlag(), 2);
    RGBColor colour;
    c.GetFixedColor(colour);
    EXPECT_EQ(colour, (RGBColor{0x1234, 0x5678, 0x9ABC}));
    // Loaded joints are unconnected, open exactly where allowed; both are still there.
    std::vector<CJoint*> joints;
    c.GetJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, joints, false);
    // An ASSERT leaves only this helper, not the calling test. It is needed here because the next
    // lines index both joints.
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_TRUE(joints[0]->IsActive());
    EXPECT_FALSE(joints[1]->IsActive());
    EXPECT_EQ(joints[1]->GetConnection(), nullptr);
}

// One row for each component type. The record is kept as a function, so the tests that walk the
// table build fresh bytes when they need them.
struct RecordCase
{
    const char* name;
    std::function<RecordBytes()> record;
    SInt32 type;
    std::function<void(CBasicItemGeometry&)> check;
};

const RecordCase kRecordCases[] = {
    {"straight", StraightRecord, 1,
     [](CBasicItemGeometry& c) {
         // The cast to a reference throws std::bad_cast if the factory made another class, so a
         // wrong type fails the test instead of being read as a straight.
         EXPECT_DOUBLE_EQ(dynamic_cast<CStraightBIG&>(c).GetLength(), 188.0);
         EXPECT_DOUBLE_EQ(c.GetTrackLength(), 188.0);
     }},
    {"curve", CurveRecord, 2,
     [](CBasicItemGeometry& c) {
         EXPECT_DOUBLE_EQ(dynamic_cast<CCurveBIG&>(c).GetRadius(), 437.5);
         EXPECT_DOUBLE_EQ(dynamic_cast<CCurveBIG&>(c).GetArcAngle(), 30.0);
         // The length of the arc is radius times angle in radians: 437.5 * 30 * pi / 180 =
         // 229.0745.
         EXPECT_NEAR(c.GetTrackLength(), 229.0745, 0.00005);
     }},
    {"oval", OvalRecord, 5,
     [](CBasicItemGeometry& c) {
         EXPECT_DOUBLE_EQ(dynamic_cast<COvalBIG&>(c).GetRadX(), 10.0);
         EXPECT_DOUBLE_EQ(dynamic_cast<COvalBIG&>(c).GetRadY(), 20.0);
         EXPECT_EQ(c.GetLineThickness(), 3);
         // An oval is drawn but carries no track, so its radii do not show up in the track length.
         EXPECT_DOUBLE_EQ(c.GetTrackLength(), 0.0);
     }},
    {"flex", GoodFlexRecord, 6,
     [](CBasicItemGeometry& c) {
         auto& flex = dynamic_cast<CFlexTrackBIG&>(c);
         EXPECT_DOUBLE_EQ(flex.GetMaxLength(), 500.0);
         EXPECT_EQ(flex.GetPoints(), (std::vector<CPoint>{{0, 0, 0}, {50, 0, 0}, {100, 0, 0}}));
         EXPECT_NEAR(c.GetTrackLength(), 100.0, 1e-9);
     }},
    {"polygon", PolygonRecord, 3,
     [](CBasicItemGeometry& c) {
         auto& poly = dynamic_cast<CPolyBIG&>(c);
         EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{-2.5, 7.25, 0}, {40, 0.5, 0}}));
         EXPECT_FALSE(poly.GetPolyCloseFlag());
         EXPECT_EQ(poly.GetPolySubType(), kPolySubTypeLine);
         EXPECT_EQ(poly.GetLineThickness(), 3);
         EXPECT_TRUE(poly.GetPoly2DVisibilityFlag());
     }},
    {"text", GoodTextRecord, 4,
     [](CBasicItemGeometry& c) {
         auto& text = dynamic_cast<CTextBIG&>(c);
         EXPECT_EQ(text.GetText(), "Bahnhof\rNord");
         EXPECT_EQ(text.GetFontName(), "Futura Condensed");
         EXPECT_EQ(text.GetTextSize(), 24);
         EXPECT_EQ(text.GetTextStyle(), 5);
     }},
};

// A machine without any of the fonts the records name: they must still come back as named.
class CNoFontsMeasurer : public CHeadlessTextMeasurer
{
public:
    // Answering no for any family makes a loader that swaps missing fonts for installed ones fail
    // the comparison of font names.
    bool IsFamilyInstalled(std::string_view) override { return false; }
};

class ComponentRecordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The recorder is a single instance shared by the tests, so alerts left from an earlier
        // one would spoil the counts taken by Alerts().
        CServiceRecorder::Instance().Clear();
        TextMeasurer::Install(&mNoFonts);
    }
    // The measurer was installed by address and belongs to the fixture, so it has to be taken out
    // before the fixture object is destroyed.
    void TearDown() override { TextMeasurer::Install(nullptr); }
    static std::size_t Alerts() { return CServiceRecorder::Instance().EntriesOf("alert").size(); }

    CNoFontsMeasurer mNoFonts;
};
} // namespace

// The main round trip: each fixture is loaded at version 4, checked field by field and saved
// again. The field checks catch a reader and writer that are wrong in the same way, which
// comparing bytes alone would let through.
TEST_F(ComponentRecordTest, HandAssembledRecordsLoadAndSaveByteForByte)
{
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = c.record().bytes;
        bool loaded = false;
        auto component = LoadRecord(bytes, 4, loaded);
        ASSERT_TRUE(component);
        EXPECT_TRUE(loaded);
        EXPECT_EQ(component->GetType(), c.type);
        ExpectCommonFields(*component);
        c.check(*component);
        EXPECT_EQ(SaveRecord(*component), bytes);
    }
    EXPECT_EQ(Alerts(), 0u);
}

// The opposite direction to the test above: components set up through their setters must save as
// the same bytes, so no value can depend on having been loaded first.
TEST_F(ComponentRecordTest, ComponentsBuiltInCodeWriteTheFixtures)
{
    auto common = [](CBasicItemGeometry& c) {
        c.SetItemXOffset(5.25);
        c.SetItemYOffset(-1.5);
        c.SetGauge(16.5);
        c.SetAngle(90.0);
        c.DisableJoint(1);
        c.SetTrackbedWidth(33.0);
        c.SetRailWidth(0.75);
        c.SetMidRailFlag(2);
        c.SetFixedColor({0x1234, 0x5678, 0x9ABC});
    };
    CStraightBIG straight;
    common(straight);
    straight.SetLength(188.0);
    EXPECT_EQ(SaveRecord(straight), StraightRecord().bytes);

    CCurveBIG curve;
    common(curve);
    curve.SetRadius(437.5);
    curve.SetArcAngle(30.0);
    EXPECT_EQ(SaveRecord(curve), CurveRecord().bytes);

    COvalBIG oval;
    common(oval);
    oval.SpecifyOvalGeometry(5.25, -1.5, 10.0, 3);
    // Gauge and joint 0 are set again after SpecifyOvalGeometry, so they hold the fixture's values
    // whatever that call leaves in them. The offsets need no second setting because the call is
    // given the same 5.25 and -1.5.
    oval.SetGauge(16.5);
    oval.EnableJoint(0);
    std::vector<std::uint8_t> ovalBytes = SaveRecord(oval);
    // The specified circle has both radii equal; the fixture's radius Y is 20.
    RecordBytes expected;
    expected.Int(300, 5).Append(CommonTags()).Double(315, 10, 0).Double(316, 10, 0).Int(317, 3);
    EXPECT_EQ(ovalBytes, expected.bytes);

    CFlexTrackBIG flex;
    common(flex);
    // Only the points are given. The fixture's maximum length of 500, closed flag, sub-type 1 and
    // thickness 1 therefore have to come from the flex track itself, and the comparison pins those
    // values too.
    flex.SetPoints({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    EXPECT_EQ(SaveRecord(flex), GoodFlexRecord().bytes);

    CPolyBIG poly;
    // Here the geometry call comes before common(), because it is given offsets and an angle of 0
    // that the common values must replace.
    poly.SpecifyPolyGeometry(0.0, 0.0, {{-2.5, 7.25, 0}, {40, 0.5, 0}}, 0.0, 3, kPolySubTypeLine);
    common(poly);
    poly.EnableJoint(0);
    poly.SetPolyCloseFlag(false);
    EXPECT_EQ(SaveRecord(poly), PolygonRecord().bytes);

    CTextBIG text;
    common(text);
    text.SetText("Bahnhof\rNord");
    text.SetFontName("Futura Condensed");
    text.SetTextSize(24);
    text.SetTextStyle(5);
    EXPECT_EQ(SaveRecord(text), GoodTextRecord().bytes);
}

// The record gives a trackbed of 10 under a gauge of 16.5. Loading is expected to replace it with
// twice the gauge, 2 * 16.5 = 33, and not with twice the stored width.
TEST_F(ComponentRecordTest, AGaugeWiderThanTheTrackbedDoublesTheTrackbed)
{
    RecordBytes r;
    r.Int(300, 1).Append(CommonTags(10)).Double(311, 188, 0);
    bool loaded = false;
    auto component = LoadRecord(r.bytes, 4, loaded);
    ASSERT_TRUE(component && loaded);
    EXPECT_DOUBLE_EQ(component->GetTrackbedWidth(), 33.0);
}

TEST_F(ComponentRecordTest, ANewerVersionAlertsInEachPartAndKeepsTheDefaults)
{
    bool loaded = false;
    auto component = LoadRecord(StraightRecord().bytes, 5, loaded);
    ASSERT_TRUE(component);
    EXPECT_TRUE(loaded);
    // One alert comes from the common part and one from the straight's own part, as each checks
    // the version for itself. The load still reports success, with the fields left at their
    // defaults.
    EXPECT_EQ(Alerts(), 2u);
    EXPECT_DOUBLE_EQ(component->GetGauge(), 0.0);
    EXPECT_DOUBLE_EQ(dynamic_cast<CStraightBIG&>(*component).GetLength(), 0.0);
}

// Cuts each fixture after every byte from the type tag to one short of the end, so a record that
// breaks off inside a tag, inside a value or between two fields has to be refused.
TEST_F(ComponentRecordTest, EveryTruncatedRecordIsRefused)
{
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> bytes = c.record().bytes;
        // Past the type tag (8 bytes) so the component itself sees the cut.
        for (std::size_t cut = 8; cut < bytes.size(); ++cut) {
            bool loaded = true;
            auto component = LoadRecord(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut), 4, loaded);
            EXPECT_FALSE(loaded) << "cut at " << cut;
        }
    }
}

// The count in a record decides how much is read and stored, so it must be checked against what
// the file can really hold. The last two cases have all their points present and fail only because
// a flex track takes 2 to 5 control points.
TEST_F(ComponentRecordTest, PointCountsTheFileCannotHoldAreRefused)
{
    struct Case
    {
        const char* name;
        RecordBytes record;
    };
    const Case cases[] = {
        {"polygon promising a million points", PolyPart(1000000, {{0, 0}, {10, 0}, {10, 10}})},
        {"polygon with a negative count", PolyPart(-1, {})},
        {"polygon promising one point more", PolyPart(4, {{0, 0}, {10, 0}, {10, 10}})},
        {"flex promising 2^31-1 points", FlexRecord(0x7FFFFFFF, {{0, 0}, {50, 0}, {100, 0}})},
        {"flex of one control point", FlexRecord(1, {{0, 0}})},
        {"flex of six control points", FlexRecord(6, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool loaded = true;
        auto component = LoadRecord(c.record.bytes, 4, loaded);
        ASSERT_TRUE(component);
        EXPECT_FALSE(loaded);
        auto* poly = dynamic_cast<CPolyBIG*>(component.get());
        ASSERT_TRUE(poly);
        // Bounds what a refused load may leave behind: 6 is the largest number of points present
        // in any of these records, so a list sized from the promised million would fail here.
        EXPECT_LE(poly->GetNumberOfPoints(), 6);
    }
    // Two control points make a (straight) flexible track.
    bool loaded = false;
    auto two = LoadRecord(FlexRecord(2, {{0, 0}, {100, 0}}).bytes, 4, loaded);
    EXPECT_TRUE(loaded);
    ASSERT_TRUE(two);
    EXPECT_NEAR(two->GetTrackLength(), 100.0, 1e-9);
}

// Font name and text are treated differently. A length byte that does not fit the name refuses the
// record and leaves the font at "Gill Sans", while a text that is too long or lacks its zero is
// cut to what fits and still loads.
TEST_F(ComponentRecordTest, TextRecordStringsAreBoundedAndLyingLengthsRefused)
{
    struct Case
    {
        const char* name;
        RecordBytes record;
        bool loads;
        std::string font;
        std::string text;
    };
    // 255 is the largest value a length byte can hold, and with that byte the name fills the field
    // of 256 exactly.
    const std::string longName(255, 'F');
    const Case cases[] = {
        {"a name shorter than its length byte", TextRecord(FontNameField("Futura", 40), TextField("A")), false,
         "Gill Sans", "A"},
        {"a name field cut short", TextRecord(FontNameField("Futura", 16, 10), TextField("A")), false, "Gill Sans",
         "A"},
        {"the longest name", TextRecord(FontNameField(longName, 255), TextField("A")), true, longName, "A"},
        {"a text without its zero", TextRecord(FontNameField("Futura", 6), TextField("ABC", false)), true, "Futura",
         "ABC"},
        {"a text longer than the field", TextRecord(FontNameField("Futura", 6), TextField(std::string(5000, 'x'))),
         true, "Futura", std::string(4095, 'x')},
        {"a text with a zero inside", TextRecord(FontNameField("Futura", 6), TextField(std::string("AB\0CD", 5))), true,
         "Futura", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected result, so the check below cannot pass on the
        // starting value.
        bool loaded = !c.loads;
        auto component = LoadRecord(c.record.bytes, 4, loaded);
        ASSERT_TRUE(component);
        EXPECT_EQ(loaded, c.loads);
        auto& text = dynamic_cast<CTextBIG&>(*component);
        EXPECT_EQ(text.GetFontName(), c.font);
        EXPECT_EQ(text.GetText(), c.text);
        if (c.loads) {
            // What was read saves whole and loads again.
            bool again = false;
            auto reloaded = LoadRecord(SaveRecord(text), 4, again);
            EXPECT_TRUE(again);
            EXPECT_EQ(dynamic_cast<CTextBIG&>(*reloaded).GetText(), c.text);
        }
    }
}

// --- Raw blocks

namespace
{
std::vector<std::uint8_t> RawOf(const CBasicItemGeometry& c)
{
    // The buffer starts as 0xEE and not as zeros, so a byte the writer skips stands out against a
    // block assembled by hand.
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(c.GetParameterRawSize()), 0xEE);
    void* end = c.GetParameterAsRaw(raw.data());
    // The writer returns the position after its last byte. It must agree with GetParameterRawSize,
    // since callers size their buffer from that number.
    EXPECT_EQ(static_cast<std::uint8_t*>(end) - raw.data(), c.GetParameterRawSize());
    return raw;
}

std::unique_ptr<CBasicItemGeometry> FromRaw(const std::vector<std::uint8_t>& raw, bool& wholeBlockRead)
{
    CRawBlockReader reader(raw.data(), raw.size());
    auto component = UBIGFactory::NewFromRaw(reader);
    // Tells whether the component used up the block exactly. Bytes left over mean that reader and
    // writer disagree about the layout even if a component came back.
    wholeBlockRead = reader.Remaining() == 0;
    return component;
}

// A raw block assembled by hand: packed fields in the processor's byte order.
class RawBytes
{
public:
    // Appends the value's own bytes without padding, so the type decides the width. That is why
    // callers spell out Put<SInt32> or Put<std::uint8_t>: a plain 1 would take the four bytes of
    // an int where a flag has one.
    template <typename T> RawBytes& Put(T value)
    {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
        return *this;
    }
    // A vector argument picks this overload over the template, which would otherwise append the
    // bytes of the vector object, its pointers included, instead of the contents.
    RawBytes& Put(const std::vector<std::uint8_t>& field)
    {
        bytes.insert(bytes.end(), field.begin(), field.end());
        return *this;
    }
    // The common block with the values of CommonTags.
    RawBytes& Common()
    {
        // Together with the next line this makes 60 bytes: four doubles (32), two joint flags (2),
        // two doubles (16), the mid-rail flag (4) and three colour words (6). The offsets used in
        // the tests below rest on this sum.
        Put(5.25).Put(-1.5).Put(16.5).Put(90.0).Put<std::uint8_t>(1).Put<std::uint8_t>(0).Put(33.0).Put(0.75);
        return Put<SInt32>(2).Put<UInt16>(0x1234).Put<UInt16>(0x5678).Put<UInt16>(0x9ABC);
    }
    std::vector<std::uint8_t> bytes;
};

// Two points are written whatever the count says. The fixed parts are type 4, common block 60,
// count 4, two flags 2, sub-type 4 and thickness 4, so a block has 78 bytes plus 16 for each
// point.
std::vector<std::uint8_t> PolygonRaw(SInt32 count, SInt32 thickness = 3)
{
    RawBytes r;
    r.Put<SInt32>(3).Common().Put(count).Put(-2.5).Put(7.25).Put(40.0).Put(0.5);
    r.Put<std::uint8_t>(0).Put<std::uint8_t>(1).Put<SInt32>(2).Put<SInt32>(thickness);
    return r.bytes;
}

// The text takes a fixed field of 4096 bytes. A text of that full length leaves no closing zero,
// which is how the unterminated case is made. The 7 fills the reserved word.
std::vector<std::uint8_t> TextRaw(const std::vector<std::uint8_t>& fontName, const std::string& text)
{
    std::vector<std::uint8_t> field(4096, 0);
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 4096), field.begin());
    RawBytes r;
    r.Put<SInt32>(4).Common().Put<SInt32>(24).Put<SInt32>(5).Put<SInt32>(7).Put(fontName).Put(field);
    return r.bytes;
}

// Copies the value out because the packed fields are not aligned: the trackbed width starts at
// byte 38, where a double must not be read through a cast pointer. The caller must keep offset
// plus the value's size within the block.
template <typename T> T HostAt(const std::vector<std::uint8_t>& raw, std::size_t offset)
{
    T value{};
    std::memcpy(&value, raw.data() + offset, sizeof value);
    return value;
}

// The order is part of the contract: expectedSizes runs parallel to this list, and other tests
// take the straight at 0, the polygon at 3 and the flex track at 4.
std::vector<std::unique_ptr<CBasicItemGeometry>> SampleComponents()
{
    std::vector<std::unique_ptr<CBasicItemGeometry>> all;
    auto straight = std::make_unique<CStraightBIG>();
    straight->SpecifyStraightGeometry(5.25, -1.5, 188.0, 30.0, 16.5, 33.0, true, false);
    straight->SetMidRailFlag(2);
    straight->SetRailWidth(0.75);
    straight->SetFixedColor({0x1234, 0x5678, 0x9ABC});
    all.push_back(std::move(straight));
    auto curve = std::make_unique<CCurveBIG>();
    curve->SpecifyCurveGeometry(1.0, 2.0, 437.5, 30.0, 45.0, 16.5, 33.0, true, true);
    all.push_back(std::move(curve));
    auto oval = std::make_unique<COvalBIG>();
    oval->SpecifyOvalGeometry(3.0, 4.0, 12.5, 2);
    all.push_back(std::move(oval));
    auto poly = std::make_unique<CPolyBIG>();
    poly->SpecifyPolyGeometry(1.0, 1.0, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 15.0, 2, kPolySubTypeLine);
    all.push_back(std::move(poly));
    auto flex = std::make_unique<CFlexTrackBIG>();
    flex->SpecifyFlexGeometry(0.0, 0.0, {0, 0, 0}, {100, 20, 0}, 250.0, 16.5, 33.0, true, true);
    all.push_back(std::move(flex));
    auto text = std::make_unique<CTextBIG>();
    text->SetText("Depot");
    all.push_back(std::move(text));
    return all;
}
} // namespace

TEST_F(ComponentRecordTest, RawBlocksHaveTheirSizesAndRoundTrip)
{
    // All sizes include 64 bytes for type code and common block, so the straight has 64 + 8 = 72
    // with its length. The flex track is a polygon block of 126 bytes with 4 for its own type in
    // front and 8 for the maximum length behind.
    const int expectedSizes[] = {72, 80, 84, 78 + 3 * 16, 78 + 3 * 16 + 12, 4428};
    auto components = SampleComponents();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const CBasicItemGeometry& c = *components[i];
        SCOPED_TRACE(c.GetType());
        EXPECT_EQ(c.GetParameterRawSize(), expectedSizes[i]);
        const std::vector<std::uint8_t> raw = RawOf(c);
        EXPECT_EQ(HostAt<SInt32>(raw, 0), c.GetType());
        bool whole = false;
        auto back = FromRaw(raw, whole);
        ASSERT_TRUE(back);
        EXPECT_TRUE(whole);
        EXPECT_EQ(back->GetType(), c.GetType());
        EXPECT_EQ(RawOf(*back), raw);
        EXPECT_NEAR(back->GetTrackLength(), c.GetTrackLength(), 1e-9);
    }
}

// A round trip cannot notice two fields swapped on both sides, so this test pins the single
// offsets.
TEST_F(ComponentRecordTest, TheStraightsRawBlockLaysOutItsFields)
{
    auto components = SampleComponents();
    const std::vector<std::uint8_t> raw = RawOf(*components[0]);
    // The common block follows the 4-byte type code.
    EXPECT_EQ(HostAt<double>(raw, 4 + 0), 5.25);
    EXPECT_EQ(HostAt<double>(raw, 4 + 8), -1.5);
    EXPECT_EQ(HostAt<double>(raw, 4 + 16), 16.5);
    EXPECT_EQ(HostAt<double>(raw, 4 + 24), 30.0);
    EXPECT_EQ(raw[4 + 32], 1);
    EXPECT_EQ(raw[4 + 33], 0);
    EXPECT_EQ(HostAt<double>(raw, 4 + 34), 33.0);
    EXPECT_EQ(HostAt<double>(raw, 4 + 42), 0.75);
    EXPECT_EQ(HostAt<SInt32>(raw, 4 + 50), 2);
    EXPECT_EQ(HostAt<UInt16>(raw, 4 + 54), 0x1234);
    EXPECT_EQ(HostAt<UInt16>(raw, 4 + 58), 0x9ABC);
    EXPECT_EQ(HostAt<double>(raw, 64), 188.0);
    // The flex track's block holds a polygon block with its own type code.
    const std::vector<std::uint8_t> flex = RawOf(*components[4]);
    EXPECT_EQ(HostAt<SInt32>(flex, 0), 6);
    EXPECT_EQ(HostAt<SInt32>(flex, 4), 3);
    // The polygon inside starts at byte 4, so its common block starts at 8 and its count at 8 + 60
    // = 68. The count is 3 although SpecifyFlexGeometry was given only two points.
    EXPECT_EQ(HostAt<SInt32>(flex, 8 + 60), 3);
    EXPECT_EQ(HostAt<double>(flex, flex.size() - 8), 250.0);
}

// Starting from blocks built by hand shows that the reader accepts the layout itself, and not
// merely whatever the writer produces.
TEST_F(ComponentRecordTest, HandAssembledPolygonAndTextBlocksReadAndWriteByteForByte)
{
    const std::vector<std::uint8_t> polygonRaw = PolygonRaw(2);
    const std::vector<std::uint8_t> textRaw = TextRaw(FontNameField("Futura Condensed", 16), "Bahnhof\rNord");
    EXPECT_EQ(polygonRaw.size(), 78u + 2 * 16);
    EXPECT_EQ(textRaw.size(), 4428u);

    bool whole = false;
    auto polygon = FromRaw(polygonRaw, whole);
    ASSERT_TRUE(polygon);
    EXPECT_TRUE(whole);
    auto& poly = dynamic_cast<CPolyBIG&>(*polygon);
    EXPECT_DOUBLE_EQ(poly.GetItemXOffset(), 5.25);
    EXPECT_EQ(poly.GetPoints(), (std::vector<CPoint>{{-2.5, 7.25, 0}, {40, 0.5, 0}}));
    EXPECT_FALSE(poly.GetPolyCloseFlag());
    EXPECT_TRUE(poly.GetPoly2DVisibilityFlag());
    EXPECT_EQ(poly.GetPolySubType(), kPolySubTypeLine);
    EXPECT_EQ(poly.GetLineThickness(), 3);
    EXPECT_EQ(RawOf(poly), polygonRaw);

    auto component = FromRaw(textRaw, whole);
    ASSERT_TRUE(component);
    EXPECT_TRUE(whole);
    auto& text = dynamic_cast<CTextBIG&>(*component);
    EXPECT_DOUBLE_EQ(text.GetGauge(), 16.5);
    EXPECT_EQ(text.GetText(), "Bahnhof\rNord");
    EXPECT_EQ(text.GetFontName(), "Futura Condensed");
    EXPECT_EQ(text.GetTextSize(), 24);
    EXPECT_EQ(text.GetTextStyle(), 5);
    // The reserved word travels with the block.
    EXPECT_EQ(RawOf(text), textRaw);
}

TEST_F(ComponentRecordTest, LineThicknessesOutsideTheEditorsRangeAreHeldToIt)
{
    // A thickness of 1.6e9 made a pen that covered every pixel for minutes at each drawing.
    const struct
    {
        SInt32 read;
        SInt32 kept;
    } cases[] = {{1600000000, 10}, {11, 10}, {10, 10}, {3, 3}, {1, 1}, {0, 1}, {-2147483647 - 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        // A value that had to be changed is expected to be kept beside the held one, so 11 gives
        // thickness 10 and an unreadable value of 11. A value from 1 to 10 is taken as it is and
        // leaves the optional empty.
        const std::optional<SInt32> unreadable = c.read == c.kept ? std::nullopt : std::optional<SInt32>(c.read);
        bool loaded = false;
        auto tagged = LoadRecord(PolyPart(3, {{0, 0}, {10, 0}, {10, 10}}, c.read).bytes, 4, loaded);
        ASSERT_TRUE(tagged);
        EXPECT_TRUE(loaded);
        auto& fromRecord = dynamic_cast<CPolyBIG&>(*tagged);
        EXPECT_EQ(fromRecord.GetLineThickness(), c.kept);
        EXPECT_EQ(fromRecord.GetUnreadableLineThickness(), unreadable);

        // The same rule has to hold for the raw block, which still counts as read in full: a
        // thickness out of range is corrected and not refused.
        bool whole = false;
        auto raw = FromRaw(PolygonRaw(2, c.read), whole);
        ASSERT_TRUE(raw);
        EXPECT_TRUE(whole);
        auto& fromBlock = dynamic_cast<CPolyBIG&>(*raw);
        EXPECT_EQ(fromBlock.GetLineThickness(), c.kept);
        EXPECT_EQ(fromBlock.GetUnreadableLineThickness(), unreadable);
    }
}

TEST_F(ComponentRecordTest, TextBlockStringsAreBoundedAndLyingLengthsRefused)
{
    bool whole = false;
    // The length byte claims 40 characters where the name has 6. In a raw block this yields no
    // component at all, while a tagged record leaves one with its load marked as failed.
    EXPECT_FALSE(FromRaw(TextRaw(FontNameField("Futura", 40), "A"), whole));
    // 4096 characters fill the field to its last byte. Only 4095 can be kept if the block is to
    // end in a zero when written back.
    auto unterminated = FromRaw(TextRaw(FontNameField("Futura", 6), std::string(4096, 'x')), whole);
    ASSERT_TRUE(unterminated);
    EXPECT_TRUE(whole);
    const std::string& text = dynamic_cast<CTextBIG&>(*unterminated).GetText();
    EXPECT_EQ(text, std::string(4095, 'x'));
    // Written back with its zero.
    EXPECT_EQ(RawOf(*unterminated).back(), 0);
}

TEST_F(ComponentRecordTest, TruncatedOrLyingRawBlocksAreRefused)
{
    for (const auto& c : SampleComponents()) {
        SCOPED_TRACE(c->GetType());
        const std::vector<std::uint8_t> raw = RawOf(*c);
        // Starts at 0, so an empty block and one that ends inside the type code are covered as
        // well.
        for (std::size_t cut = 0; cut < raw.size(); ++cut) {
            bool whole = false;
            EXPECT_FALSE(FromRaw(std::vector<std::uint8_t>(raw.begin(), raw.begin() + cut), whole)) << cut;
        }
    }
    auto components = SampleComponents();
    std::vector<std::uint8_t> poly = RawOf(*components[3]);
    const std::size_t countAt = 4 + 60;
    // The block really holds 3 points. With a count of 4, only the 10 bytes of flags, sub-type and
    // thickness remain where the fourth point needs 16. The largest count times 16 bytes also
    // exceeds 32 bits, so a size check must not be worked out in that width.
    for (SInt32 lie : {4, 1000000, -1, 0x7FFFFFFF}) {
        std::memcpy(poly.data() + countAt, &lie, sizeof lie);
        bool whole = false;
        EXPECT_FALSE(FromRaw(poly, whole)) << lie;
    }
    // Control points outside 2-5 make no flexible track, even when the bytes are there.
    for (int count : {1, 6}) {
        CFlexTrackBIG flex;
        std::vector<CPoint> points;
        for (int i = 0; i < count; ++i) {
            points.emplace_back(10.0 * i, 0.0, 0.0);
        }
        flex.SetPoints(points);
        bool whole = false;
        EXPECT_FALSE(FromRaw(RawOf(flex), whole)) << count;
    }
    // An unknown type code.
    std::vector<std::uint8_t> unknown = RawOf(*components[0]);
    // The samples use the types 1 to 6, which makes 7 the first code without a component. The rest
    // of the block stays valid, so the type alone causes the refusal.
    const SInt32 seven = 7;
    std::memcpy(unknown.data(), &seven, sizeof seven);
    bool whole = false;
    EXPECT_FALSE(FromRaw(unknown, whole));
}
