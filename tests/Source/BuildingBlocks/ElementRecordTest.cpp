/*
 * Checks the two byte forms of an element: the tagged record in big-endian order that Load and
 * Save use, and the raw block in the processor's order that GetParameterAsRaw writes and a
 * CRawBlockReader reads back. Helpers copy a fixture file's bytes and change single tags, the
 * version or a byte; the tests then load the result and check fields, corrections, alerts and the
 * bytes saved again. Layer names resolve through a resolver registered globally during each test.
 * The fixture's Load empties the alert recorder first and keeps the alerts of that one load,
 * whereas tests of raw blocks clear the recorder themselves where they count alerts.
 */
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerNameResolver.h"
#include "Source/Layouts/LayoutIds.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"
#include "support/ElementBuilders.h"
#include "support/FileBytes.h"
#include "support/RecordBytes.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>

namespace
{
using Bytes = std::vector<std::uint8_t>;

Bytes Fixture(const char* name)
{
    return TestDataBytes(std::filesystem::path("elements") / name);
}

Bytes RecordText(const std::string& s)
{
    // The terminating zero is part of the payload and counts in the tag's length, so "-" becomes
    // two bytes.
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

Bytes Double(std::int32_t whole, std::int32_t decimals)
{
    // Eight bytes, the whole part first and the decimals after it, each a big-endian 32-bit
    // integer. Double(5, 0) gives 00 00 00 05 00 00 00 00.
    Bytes b = RecordBytes::Big32(whole);
    Bytes d = RecordBytes::Big32(decimals);
    b.insert(b.end(), d.begin(), d.end());
    return b;
}

// The byte offset of the occurrence-th record of the id (counted from 0) after the header.
std::size_t FindTag(const Bytes& record, std::uint16_t id, int occurrence)
{
    // The header takes 8 bytes, four of magic and four of version. After it each tag has two bytes
    // of id, two of length and the payload, so a payload of 5 bytes puts the next tag 9 further
    // on.
    for (std::size_t pos = 8; pos + 4 <= record.size();) {
        const std::uint16_t tag = std::uint16_t(record[pos] << 8 | record[pos + 1]);
        const std::size_t length = std::size_t(record[pos + 2] << 8 | record[pos + 3]);
        // The count goes down only when the id matches, because the right side is not evaluated
        // otherwise. Occurrence 1 therefore passes the first match and returns the second. Ids
        // repeat because each component writes its own set of tags.
        if (tag == id && occurrence-- == 0) {
            return pos;
        }
        pos += 4 + length;
    }
    ADD_FAILURE() << "no tag " << id;
    return record.size();
}

// Works on a copy, so calls can be nested and the caller's bytes stay as they were. The new tag
// goes in where the old one was, which keeps the order of tags, and its length is written anew, so
// the payload may be longer or shorter than before.
Bytes ReplaceTag(Bytes record, std::uint16_t id, const Bytes& payload, int occurrence = 0)
{
    const std::size_t pos = FindTag(record, id, occurrence);
    const std::size_t length = std::size_t(record[pos + 2] << 8 | record[pos + 3]);
    record.erase(record.begin() + long(pos), record.begin() + long(pos + 4 + length));
    RecordBytes replacement;
    replacement.Tag(id, payload);
    record.insert(record.begin() + long(pos), replacement.bytes.begin(), replacement.bytes.end());
    return record;
}

Bytes RemoveTag(Bytes record, std::uint16_t id, int occurrence = 0)
{
    const std::size_t pos = FindTag(record, id, occurrence);
    const std::size_t length = std::size_t(record[pos + 2] << 8 | record[pos + 3]);
    // Removes the 4 bytes of id and length with the payload, so the following tags move up and the
    // record stays well formed apart from the missing field.
    record.erase(record.begin() + long(pos), record.begin() + long(pos + 4 + length));
    return record;
}

Bytes WithVersion(Bytes record, std::int32_t version)
{
    // The version fills bytes 4 to 7, after the magic, so the record must be at least 8 bytes
    // long.
    Bytes v = RecordBytes::Big32(version);
    std::copy(v.begin(), v.end(), record.begin() + 4);
    return record;
}

Bytes Patched(Bytes bytes, std::size_t offset, std::uint8_t value)
{
    bytes[offset] = value;
    return bytes;
}

Bytes Saved(const CCompositeItemGeometry& e)
{
    WrittenBytes out;
    EXPECT_TRUE(e.Save(out.Get()));
    return out.Bytes();
}

Bytes Raw(const CCompositeItemGeometry& e)
{
    Bytes raw(static_cast<std::size_t>(e.GetParameterRawSize()));
    // The writer returns the position after its last byte. Comparing it with the end of the buffer
    // ties GetParameterRawSize to what is really written; a field added to one and not to the
    // other fails every test that comes through here.
    EXPECT_EQ(e.GetParameterAsRaw(raw.data()), raw.data() + raw.size());
    return raw;
}

// Resolves the layer names of the records read here.
class CTestLayers : public CLayerNameResolver
{
public:
    // Gives null for a name that was not added. The map owns the layers, so a pointer is good as
    // long as this object lives and the name is not added again.
    CLayer* GetLayer(const char* name) override
    {
        auto found = mLayers.find(name);
        return found == mLayers.end() ? nullptr : found->second.get();
    }
    // Adding a name a second time destroys the earlier layer of that name, and with it the target
    // of pointers handed out before.
    CLayer* Add(const char* name) { return (mLayers[name] = std::make_unique<CLayer>(name)).get(); }

private:
    std::map<std::string, std::unique_ptr<CLayer>> mLayers;
};

class ElementRecordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mTracks = mLayers.Add("Tracks");
        CLayer::ConfigureLayerNameResolver(&mLayers);
        CServiceRecorder::Instance().Clear();
    }
    // The resolver is a member of the fixture and dies with it, so the global pointer has to be
    // cleared first.
    void TearDown() override { CLayer::ConfigureLayerNameResolver(nullptr); }

    // Loads the bytes into e; the alerts shown meanwhile in alerts.
    bool Load(const Bytes& bytes, CCompositeItemGeometry& e)
    {
        // Without this, alerts of an earlier load in the same test would be counted again.
        CServiceRecorder::Instance().Clear();
        ByteStream stream(bytes);
        const bool loaded = e.Load(stream.Get());
        alerts = CServiceRecorder::Instance().EntriesOf("alert");
        return loaded;
    }

    CEnglishTexts mTexts;
    CTestLayers mLayers;
    CLayer* mTracks = nullptr;
    std::vector<CServiceRecorder::Entry> alerts;
};

} // namespace

TEST_F(ElementRecordTest, FixturesLoadWithTheirFieldsAndSaveByteForByte)
{
    struct Case
    {
        const char* file;
        // Gets the layer as an argument because the lambdas capture nothing. An ASSERT inside
        // leaves only the lambda, so the byte comparisons for the file still run.
        std::function<void(CCompositeItemGeometry&, CLayer*)> check;
    };
    const Case cases[] = {
        {"turnout_v4.bin",
         [](CCompositeItemGeometry& e, CLayer* tracks) {
             EXPECT_EQ(e.GetName(), "WL 15");
             EXPECT_EQ(e.GetDescription(), "Turnout left 15");
             EXPECT_EQ(e.GetManufacturer(), "Maker");
             EXPECT_EQ(e.GetRailsetName(), "H0 Test");
             EXPECT_EQ(e.GetPrefix(), "T");
             EXPECT_EQ(e.GetPrice(), 2450);
             EXPECT_TRUE(e.GetLibraryFlag());
             EXPECT_EQ(e.GetPosition().x, 100.5);
             EXPECT_EQ(e.GetPosition().y, 200.25);
             EXPECT_EQ(e.GetPosition().z, 12.0);
             // 3.76 has no exact binary form and is compared with a tolerance of a few units in
             // the last place; 100.5 and 200.25 are exact and can be compared directly.
             EXPECT_DOUBLE_EQ(e.GetGrade().GetHeightDiff(), 3.76);
             EXPECT_EQ(e.GetGrade().GetEndPoint().x, 188.0);
             EXPECT_EQ(e.GetAngle(), 0.0);
             EXPECT_EQ(e.GetFillColor(), (RGBColor{0x1234, 0x5678, 0x9ABC}));
             EXPECT_EQ(e.GetLayer(), tracks);
             ASSERT_EQ(e.GetNumberOfBIGs(), 2);
             EXPECT_EQ(dynamic_cast<CStraightBIG*>(e.GetBIGAtIndex(0))->GetLength(), 188.0);
             EXPECT_EQ(dynamic_cast<CCurveBIG*>(e.GetBIGAtIndex(1))->GetRadius(), 437.5);
             EXPECT_TRUE(e.GetBIGAtIndex(1)->IsJointAllowed(1));
         }},
        {"rectangle_v4.bin",
         [](CCompositeItemGeometry& e, CLayer*) {
             auto* poly = dynamic_cast<CPolyBIG*>(e.GetBIGAtIndex(0));
             ASSERT_NE(poly, nullptr);
             EXPECT_EQ(poly->GetPolySubType(), kPolySubTypeRectangle);
             EXPECT_EQ(poly->GetNumberOfPoints(), 4);
             EXPECT_EQ(poly->GetLineThickness(), 2);
             // No layer here means an empty name in the file: an element without a layer saves an
             // empty name, and the saved bytes must equal the file's.
             EXPECT_EQ(e.GetLayer(), nullptr);
         }},
        {"circle_v4.bin",
         [](CCompositeItemGeometry& e, CLayer*) {
             auto* circle = dynamic_cast<COvalBIG*>(e.GetBIGAtIndex(0));
             ASSERT_NE(circle, nullptr);
             EXPECT_EQ(circle->GetRadX(), 40.0);
             EXPECT_FALSE(circle->IsJointAllowed(0));
             EXPECT_EQ(e.GetPosition().x, 10.0);
         }},
        {"text_v4.bin",
         [](CCompositeItemGeometry& e, CLayer*) {
             auto* text = dynamic_cast<CTextBIG*>(e.GetBIGAtIndex(0));
             ASSERT_NE(text, nullptr);
             // The escape ends after 9F because n is no hex digit; a following letter from a to f
             // would be taken into it. The text is compared in the bytes of the file, without
             // conversion.
             EXPECT_EQ(text->GetText(), "Gr\x9Fne Linie"); // Mac Roman u-umlaut
             EXPECT_EQ(text->GetTextSize(), 24);
             EXPECT_EQ(text->GetTextStyle(), 5);
             // Kept as named, whether or not the machine has it.
             EXPECT_EQ(text->GetFontName(), "Zapfino");
             EXPECT_FALSE(text->IsJointAllowed(0));
         }},
        {"flex_v4.bin",
         [](CCompositeItemGeometry& e, CLayer*) {
             auto* flex = dynamic_cast<CFlexTrackBIG*>(e.GetBIGAtIndex(0));
             ASSERT_NE(flex, nullptr);
             EXPECT_EQ(flex->GetNumberOfPoints(), 3);
             EXPECT_NEAR(e.GetTrackLength(1), 300.0, 1e-6);
             EXPECT_EQ(flex->GetMaxLength(), 500.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes bytes = Fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        CCompositeItemGeometry e;
        ASSERT_TRUE(Load(bytes, e));
        EXPECT_TRUE(alerts.empty());
        c.check(e, mTracks);
        EXPECT_EQ(Saved(e), bytes);
        // The raw block carries the same element.
        const Bytes raw = Raw(e);
        CRawBlockReader reader(raw.data(), raw.size());
        CCompositeItemGeometry pasted(reader);
        EXPECT_FALSE(reader.Failed());
        // The constructor must use up the block exactly. Bytes left over would mean that writer
        // and reader disagree about some field, even if the values looked right.
        EXPECT_EQ(reader.Position(), raw.size());
        // Comparing the saved record covers all fields that a record holds, including those the
        // checks above do not ask for.
        EXPECT_EQ(Saved(pasted), bytes);
    }
}

TEST_F(ElementRecordTest, AFontNamedInAFileIsKeptThroughCopiesAndPastes)
{
    const Bytes bytes = Fixture("text_v4.bin");
    CCompositeItemGeometry loaded;
    ASSERT_TRUE(Load(bytes, loaded));
    // The copy an element pane makes, the raw block of a paste, and the record again.
    CCompositeItemGeometry copy(&loaded);
    EXPECT_EQ(dynamic_cast<CTextBIG*>(copy.GetBIGAtIndex(0))->GetFontName(), "Zapfino");
    // Each step starts from the result of the one before, so a font name lost in the copy or in
    // the raw block also shows in the final comparison with the file.
    const Bytes raw = Raw(copy);
    CRawBlockReader reader(raw.data(), raw.size());
    CCompositeItemGeometry pasted(reader);
    EXPECT_EQ(dynamic_cast<CTextBIG*>(pasted.GetBIGAtIndex(0))->GetFontName(), "Zapfino");
    EXPECT_EQ(Saved(pasted), bytes);
}

TEST_F(ElementRecordTest, SaveWritesTheHeaderAndAnEmptyLayerName)
{
    auto e = ElementBuilders::StraightElement(188.0);
    const Bytes bytes = Saved(*e);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{0x52, 0x43, 0x69, 0x67, 0x00, 0x00, 0x00, 0x04}));
    const std::size_t layer = FindTag(bytes, 217, 0);
    // 0x00D9 is 217, followed by a length of 1 and the lone terminator. An element without a layer
    // still writes the tag, and reading it back gives no layer again.
    EXPECT_EQ(Bytes(bytes.begin() + long(layer), bytes.begin() + long(layer) + 5), (Bytes{0x00, 0xD9, 0x00, 0x01, 0}));
    CCompositeItemGeometry again;
    ASSERT_TRUE(Load(bytes, again));
    EXPECT_EQ(again.GetLayer(), nullptr);
}

TEST_F(ElementRecordTest, VersionThreeHasNoHeightGradeOrLayerAndIsAligned)
{
    CCompositeItemGeometry e;
    ASSERT_TRUE(Load(Fixture("straight_v3.bin"), e));
    EXPECT_EQ(e.GetName(), "G1");
    EXPECT_EQ(e.GetPosition().z, 0.0);
    EXPECT_FALSE(e.GetGrade().IsGraded());
    EXPECT_EQ(e.GetLayer(), nullptr);
    // The straight turned by 90 degrees about its middle had its box at (77.5, -77.5): the
    // components move back to the origin and the element forward, so nothing moves.
    EXPECT_NEAR(e.GetPosition().x, -5.25 + 77.5, 1e-9);
    EXPECT_NEAR(e.GetPosition().y, 7.0 - 77.5, 1e-9);
    DRect box;
    e.CalcBoundingBox(box, 1.0);
    EXPECT_NEAR(box.left, 0.0, 1e-9);
    EXPECT_NEAR(box.top, 0.0, 1e-9);
    // Saved again as version 4.
    const Bytes bytes = Saved(e);
    // Byte 7 is the lowest byte of the big-endian version.
    EXPECT_EQ(bytes[7], 4);
    CCompositeItemGeometry again;
    ASSERT_TRUE(Load(bytes, again));
    // Loading and saving once more changes nothing, so the alignment is not applied a second time
    // to a record that already has it.
    EXPECT_EQ(Saved(again), bytes);
}

TEST_F(ElementRecordTest, NewerVersionsAreReadAsVersionFour)
{
    // Just the version number changes; the body stays that of version 4. Height, grade and layer
    // are checked because version 3 lacks them, so they show which way the record was read. The
    // last value is the largest a signed 32-bit version can have.
    for (std::int32_t version : {5, 17, 0x7FFFFFFF}) {
        SCOPED_TRACE(version);
        CCompositeItemGeometry e;
        ASSERT_TRUE(Load(WithVersion(Fixture("turnout_v4.bin"), version), e));
        EXPECT_TRUE(alerts.empty());
        EXPECT_EQ(e.GetPosition().z, 12.0);
        EXPECT_DOUBLE_EQ(e.GetGrade().GetHeightDiff(), 3.76);
        EXPECT_EQ(e.GetLayer(), mTracks);
        EXPECT_EQ(e.GetNumberOfBIGs(), 2);
    }
}

TEST_F(ElementRecordTest, LoadingCorrectsWhatOlderWritersLeft)
{
    const Bytes rectangle = Fixture("rectangle_v4.bin");
    // The stored kind is set to polygon first, so a rectangle or line found after loading can only
    // come from the description.
    const Bytes asPolygon = ReplaceTag(rectangle, 322, RecordBytes::Big32(kPolySubTypePolygon));
    struct SubTypeCase
    {
        const char* railset;
        const char* description;
        SInt32 subType;
    };
    // Generic polygons take their kind from the description; library pieces keep theirs.
    const SubTypeCase subTypes[] = {
        {"-", "Rectangle", kPolySubTypeRectangle},     {"-", "Line", kPolySubTypeLine},
        {"-", "Shape", kPolySubTypePolygon},           {"", "Rectangle", kPolySubTypeRectangle},
        {"H0 Test", "Rectangle", kPolySubTypePolygon}, {"H0", "Line", kPolySubTypePolygon}};
    for (const SubTypeCase& c : subTypes) {
        SCOPED_TRACE(std::string(c.railset) + "/" + c.description);
        CCompositeItemGeometry e;
        ASSERT_TRUE(Load(ReplaceTag(ReplaceTag(asPolygon, 210, RecordText(c.railset)), 208, RecordText(c.description)), e));
        EXPECT_EQ(dynamic_cast<CPolyBIG*>(e.GetBIGAtIndex(0))->GetPolySubType(), c.subType);
    }

    // A box at (5, 7): the circle moves to the origin, the element by as much the other way.
    CCompositeItemGeometry moved;
    ASSERT_TRUE(Load(ReplaceTag(ReplaceTag(Fixture("circle_v4.bin"), 301, Double(5, 0)), 302, Double(7, 0)), moved));
    EXPECT_EQ(moved.GetBIGAtIndex(0)->GetItemXOffset(), 0.0);
    EXPECT_EQ(moved.GetBIGAtIndex(0)->GetItemYOffset(), 0.0);
    // The circle's file has x at 10, and the offset of 5 taken off the component is added to it:
    // 10 + 5 = 15. In the same way y gains 7.
    EXPECT_EQ(moved.GetPosition().x, 15.0);
    EXPECT_EQ(moved.GetPosition().y, 27.0);

    // Joints of shapes, the second colour, the rail widths of the scale, a thin trackbed.
    Bytes turnout = ReplaceTag(Fixture("turnout_v4.bin"), 204, {0xFF, 0xFF, 0, 0, 0, 0});
    turnout = ReplaceTag(turnout, 215, RecordBytes::Big32(12));
    // Occurrence 1 is the tag of the second component, the curve. Its width of 10 is raised to 33
    // on loading, while the rail width is set for both components.
    turnout = ReplaceTag(turnout, 307, Double(10, 0), 1);
    CCompositeItemGeometry e;
    ASSERT_TRUE(Load(turnout, e));
    EXPECT_EQ(e.GetSecondColor(), (RGBColor{0, 0, 0}));
    EXPECT_EQ(e.GetBIGAtIndex(0)->GetRailWidth(), 0.7);
    EXPECT_EQ(e.GetBIGAtIndex(1)->GetRailWidth(), 0.7);
    EXPECT_EQ(e.GetBIGAtIndex(1)->GetTrackbedWidth(), 33.0);

    CCompositeItemGeometry shape;
    // Both tags are set to allow joints, and loading takes that back because a rectangle is a
    // shape and not track.
    ASSERT_TRUE(Load(ReplaceTag(ReplaceTag(rectangle, 305, {1}), 306, {1}), shape));
    EXPECT_FALSE(shape.GetBIGAtIndex(0)->IsJointAllowed(0));
    EXPECT_FALSE(shape.GetBIGAtIndex(0)->IsJointAllowed(1));
}

TEST_F(ElementRecordTest, StringsAreCutToTheirFieldsWhetherTerminatedOrNot)
{
    Bytes record = Fixture("turnout_v4.bin");
    record = ReplaceTag(record, 207, Bytes(40, 'N'));
    // 300 is more than one byte can count, so the high byte of the tag's length matters here as
    // well. None of the three payloads has a terminator.
    record = ReplaceTag(record, 211, Bytes(300, 'P'));
    record = ReplaceTag(record, 217, Bytes(90, 'L'));
    // The name is cut to 63 characters before the lookup, so a layer with exactly that name has to
    // exist beforehand; otherwise the element would end up without one.
    mLayers.Add(std::string(63, 'L').c_str());
    CCompositeItemGeometry e;
    ASSERT_TRUE(Load(record, e));
    // A field keeps one byte for its terminator: 32 bytes hold 31 characters of the name, 8 bytes
    // hold 7 of the prefix, and 64 bytes hold 63 of the layer's name.
    EXPECT_EQ(e.GetName(), std::string(31, 'N'));
    EXPECT_EQ(e.GetPrefix(), std::string(7, 'P'));
    ASSERT_NE(e.GetLayer(), nullptr);
    EXPECT_EQ(std::string(e.GetLayer()->GetName()), std::string(63, 'L'));
}

TEST_F(ElementRecordTest, BadRecordsGiveOneAlertAndFail)
{
    const Bytes turnout = Fixture("turnout_v4.bin");
    struct Case
    {
        const char* name;
        Bytes bytes;
        STextKey text;
    };
    // Two texts are told apart. Values outside what is supported (version 0, types 0 and 7, 501
    // components) count as unknown, while missing bytes, missing tags, a negative type and a
    // negative count are damage. The huge count is reported as unknown, so the limit is applied
    // before the components run out. The record with the layout magic carries version 4, which
    // leaves the magic as its sole error.
    const Case cases[] = {
        {"no bytes", {}, kElementDamagedText},
        {"short header", Bytes(turnout.begin(), turnout.begin() + 6), kElementDamagedText},
        {"wrong magic", Patched(turnout, 1, 'c'), kElementDamagedText},
        {"layout magic", WithVersion(Bytes{'W', 'k', 'S', 't', 0, 0, 0, 0}, 4), kElementDamagedText},
        {"version 0", WithVersion(turnout, 0), kElementUnknownText},
        {"negative version", WithVersion(turnout, -4), kElementUnknownText},
        {"component type 0", ReplaceTag(turnout, 300, RecordBytes::Big32(0)), kElementUnknownText},
        {"component type 7", ReplaceTag(turnout, 300, RecordBytes::Big32(7), 1), kElementUnknownText},
        {"negative component type", ReplaceTag(turnout, 300, RecordBytes::Big32(-3)), kElementDamagedText},
        {"count beyond the components", ReplaceTag(turnout, 206, RecordBytes::Big32(3)), kElementDamagedText},
        {"huge count", ReplaceTag(turnout, 206, RecordBytes::Big32(0x7FFFFFFF)), kElementUnknownText},
        {"501 components", ReplaceTag(turnout, 206, RecordBytes::Big32(501)), kElementUnknownText},
        {"negative count", ReplaceTag(turnout, 206, RecordBytes::Big32(-1)), kElementDamagedText},
        {"no count", RemoveTag(turnout, 206), kElementDamagedText},
        {"no name", RemoveTag(turnout, 207), kElementDamagedText},
        {"no grade", RemoveTag(turnout, 222), kElementDamagedText},
        {"straight without length", RemoveTag(turnout, 311), kElementDamagedText},
        {"curve without arc", RemoveTag(turnout, 313), kElementDamagedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCompositeItemGeometry e;
        EXPECT_FALSE(Load(c.bytes, e));
        // A failure deep inside a component must not be reported again by the levels above it. The
        // assertion also guards the access to the first alert.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, CEnglishTexts::Text(kElementNotReadTitle));
        EXPECT_EQ(alerts[0].text, CEnglishTexts::Text(c.text));
        // Whatever was read before the failure may remain, but never more than the two components
        // the record holds.
        EXPECT_LE(e.GetNumberOfBIGs(), 2);
    }
}

TEST_F(ElementRecordTest, EveryTruncationFailsWithOneAlert)
{
    for (const char* file : {"turnout_v4.bin", "flex_v4.bin", "rectangle_v4.bin", "text_v4.bin", "straight_v3.bin"}) {
        const Bytes whole = Fixture(file);
        // Runs from no bytes at all to one byte short of the file. The complete file is left out,
        // since that one loads.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            SCOPED_TRACE(std::string(file) + " cut at " + std::to_string(size));
            CCompositeItemGeometry e;
            EXPECT_FALSE(Load(Bytes(whole.begin(), whole.begin() + long(size)), e));
            EXPECT_EQ(alerts.size(), 1u);
        }
    }
}

TEST_F(ElementRecordTest, RawBlockSizes)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<CCompositeItemGeometry> element;
        int size;
    };
    // 438 bytes are the fixed part, and each component adds its own: 72 for a straight, 80 for a
    // curve, 84 for an oval, 78 plus 16 a point for a polygon, 4428 for a text. A turnout thus
    // takes 438 + 72 + 80 = 590 and a rectangle 438 + 78 + 64 = 580.
    Case cases[] = {
        {"empty", std::make_unique<CCompositeItemGeometry>(), 438},
        {"straight", ElementBuilders::StraightElement(100), 438 + 72},
        {"turnout", ElementBuilders::Turnout(), 438 + 72 + 80},
        {"circle", ElementBuilders::Circle(10), 438 + 84},
        {"rectangle", ElementBuilders::Rectangle(10, 20), 438 + 78 + 4 * 16},
        {"text", ElementBuilders::Text("Platform 1"), 438 + 4428},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.element->GetParameterRawSize(), c.size);
        // Set after the size was checked; Raw then confirms that the block is still filled to its
        // end with these values in it.
        c.element->SetLayer(mTracks);
        c.element->SetPosition({1.25, -2.5, 3.0});
        c.element->SetAngle(15.0);
        const Bytes raw = Raw(*c.element);
        // The layer's name at 330, the count at 434, all in the processor's order.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(raw.data() + 330)), "Tracks");
        SInt32 count = 0;
        // Offset 434 is not a multiple of 4, so the count is copied out rather than read through
        // an integer pointer. It is the last field of the fixed part: 434 + 4 = 438, where the
        // components begin.
        std::memcpy(&count, raw.data() + 434, 4);
        EXPECT_EQ(count, c.element->GetNumberOfBIGs());
        CRawBlockReader reader(raw.data(), raw.size());
        CCompositeItemGeometry pasted(reader);
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(pasted.GetLayer(), mTracks);
        EXPECT_EQ(pasted.GetAngle(), 15.0);
        EXPECT_EQ(pasted.GetPosition().z, 3.0);
        // Writing the pasted element again must give the same block, which covers the fields not
        // compared one by one.
        EXPECT_EQ(Raw(pasted), raw);
    }
}

TEST_F(ElementRecordTest, DamagedRawBlocksStopWithOneAlert)
{
    auto turnout = ElementBuilders::Turnout();
    const Bytes raw = Raw(*turnout);
    auto withCount = [&](SInt32 count) {
        Bytes b = raw;
        std::memcpy(b.data() + 434, &count, 4);
        return b;
    };
    // A component's block starts with its type. The first lies at 438 and the second 72 bytes
    // further on, after the straight.
    auto withType = [&](std::size_t offset, SInt32 type) {
        Bytes b = raw;
        std::memcpy(b.data() + offset, &type, 4);
        return b;
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
        const char* text;
        // How many components the element keeps. With a bad count there are none, not even those
        // whose bytes are intact; with an unknown type, those read before it stay.
        int components;
    };
    const Case cases[] = {
        {"count beyond the bytes", withCount(3), "Copy/Paste operation failed due to damaged element data.", 0},
        {"huge count", withCount(0x7FFFFFFF), "Copy/Paste operation failed due to damaged element data.", 0},
        {"negative count", withCount(-2), "Copy/Paste operation failed due to damaged element data.", 0},
        {"unknown first type", withType(438, 0x4711),
         "Copy/Paste operation failed due to an unknown component type (0x4711).", 0},
        {"unknown second type", withType(438 + 72, 9),
         "Copy/Paste operation failed due to an unknown component type (0x0009).", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CServiceRecorder::Instance().Clear();
        CRawBlockReader reader(c.bytes.data(), c.bytes.size());
        CCompositeItemGeometry e(reader);
        EXPECT_TRUE(reader.Failed());
        EXPECT_EQ(e.GetNumberOfBIGs(), c.components);
        const auto shown = CServiceRecorder::Instance().EntriesOf("alert");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
    }
    // Cut anywhere: refused, never read past the end.
    for (std::size_t size = 0; size < raw.size(); ++size) {
        SCOPED_TRACE(size);
        CServiceRecorder::Instance().Clear();
        // A copy of just this size, so that what follows the cut is not simply the rest of the
        // valid block, which could hide a read beyond the end.
        Bytes cut(raw.begin(), raw.begin() + long(size));
        CRawBlockReader reader(cut.data(), cut.size());
        CCompositeItemGeometry e(reader);
        EXPECT_TRUE(reader.Failed());
        EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 1u);
    }
}

TEST_F(ElementRecordTest, AnUnreadableLineThicknessIsHeldToTheEditorsRangeAndNamesTheElement)
{
    // Saved with a thickness no editor sets, as a damaged file or clipboard holds it.
    auto pond = ElementBuilders::Polygon({{0, 0, 0}, {40, 0, 0}, {40, 30, 0}}, kPolySubTypePolygon, 1600000000);
    pond->SetName("Pond");
    CCompositeItemGeometry fromFile;
    ASSERT_TRUE(Load(Saved(*pond), fromFile));
    const auto fileAlerts = alerts;

    // This way does not go through the fixture's Load, so the alert from the file would otherwise
    // be counted with that of the paste.
    CServiceRecorder::Instance().Clear();
    const Bytes raw = Raw(*pond);
    CRawBlockReader reader(raw.data(), raw.size());
    CCompositeItemGeometry pasted(reader);
    EXPECT_FALSE(reader.Failed());
    const auto pasteAlerts = CServiceRecorder::Instance().EntriesOf("alert");

    // Both ways in must treat the value alike: hold it to the maximum, report it once, and give
    // the element's name and the original number in the alert. The rest of the wording is left
    // open.
    for (const auto& [e, shown] : {std::pair{&fromFile, fileAlerts}, {&pasted, pasteAlerts}}) {
        EXPECT_EQ(e->GetLineThickness(), CPolyBIG::kMaxLineThickness);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].text.find("\"Pond\" had a line thickness of 1600000000"), std::string::npos)
            << shown[0].text;
    }
    CCompositeItemGeometry saved;
    // A second load without an alert shows that the corrected thickness was saved, not the one
    // first read.
    ASSERT_TRUE(Load(Saved(fromFile), saved));
    EXPECT_TRUE(alerts.empty()) << "what was read is saved within the range";

    CCompositeItemGeometry widest;
    ASSERT_TRUE(Load(Saved(*ElementBuilders::Rectangle(10.0, 10.0, CPolyBIG::kMaxLineThickness)), widest));
    EXPECT_TRUE(alerts.empty());
    // The maximum itself is allowed: it loads without an alert and unchanged.
    EXPECT_EQ(widest.GetLineThickness(), CPolyBIG::kMaxLineThickness);
}

TEST_F(ElementRecordTest, TheComponentLimitHoldsInRecordsAndRawBlocks)
{
    CCompositeItemGeometry full;
    while (full.GetNumberOfBIGs() < CCompositeItemGeometry::kMaxComponents) {
        ElementBuilders::Append(full, ElementBuilders::Straight(0, 0, 10));
    }
    const Bytes record = Saved(full);
    CCompositeItemGeometry loaded;
    ASSERT_TRUE(Load(record, loaded));
    EXPECT_EQ(loaded.GetNumberOfBIGs(), 500);

    // One component more than an element takes, every byte of it there.
    const Bytes straight = Saved(*ElementBuilders::StraightElement(10));
    Bytes over = ReplaceTag(record, 206, RecordBytes::Big32(501));
    // Takes everything from the first component tag to the end of the other record, which is one
    // complete straight. With all 501 components present, the refusal can only come from the
    // limit, and so the alert is the one for unknown contents instead of damage.
    over.insert(over.end(), straight.begin() + long(FindTag(straight, 300, 0)), straight.end());
    CCompositeItemGeometry refused;
    EXPECT_FALSE(Load(over, refused));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, CEnglishTexts::Text(kElementUnknownText));

    Bytes raw = Raw(full);
    const Bytes one = Raw(*ElementBuilders::StraightElement(10));
    // Skips the fixed part of 438 bytes and appends the 72 of the straight, so the block grows
    // from 438 + 500 * 72 = 36438 to 36510 bytes and matches its count of 501.
    raw.insert(raw.end(), one.begin() + 438, one.end());
    const SInt32 count = 501;
    std::memcpy(raw.data() + 434, &count, 4);
    CServiceRecorder::Instance().Clear();
    CRawBlockReader reader(raw.data(), raw.size());
    CCompositeItemGeometry pasted(reader);
    EXPECT_TRUE(reader.Failed());
    // The count is refused as a whole; the first 500 components are not kept.
    EXPECT_EQ(pasted.GetNumberOfBIGs(), 0);
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 1u);
}

TEST_F(ElementRecordTest, UnterminatedRawFieldsAreCut)
{
    auto e = ElementBuilders::StraightElement(100);
    Bytes raw = Raw(*e);
    // Fills the three text fields completely, including the place of the terminator: 32 bytes for
    // the name, 8 for the prefix and 64 for the layer's name.
    std::memset(raw.data(), 'N', 32);
    std::memset(raw.data() + 256, 'P', 8);
    std::memset(raw.data() + 330, 'L', 64);
    mLayers.Add(std::string(63, 'L').c_str());
    CRawBlockReader reader(raw.data(), raw.size());
    CCompositeItemGeometry pasted(reader);
    // A missing terminator is no damage. The text is cut and reading goes on, and the layer is
    // found under its 63 remaining characters.
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(pasted.GetName(), std::string(31, 'N'));
    EXPECT_EQ(pasted.GetPrefix(), std::string(7, 'P'));
    ASSERT_NE(pasted.GetLayer(), nullptr);
}
