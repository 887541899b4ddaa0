// Element records of the untagged versions 1 and 2 read through the element reader: the
// fixtures of tests/data/legacy (see assemble.py there for their bytes).
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/LayoutIds.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"
#include "support/FileBytes.h"
#include "support/PointCompare.h"
#include "support/RecordBytes.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{
using Bytes = std::vector<std::uint8_t>;

Bytes LegacyFixture(const char* name)
{
    return TestDataBytes(std::filesystem::path("legacy") / name);
}

// Takes its bytes by value, so the caller's fixture stays intact for the next case. The patch
// overwrites in place and never lengthens the record; offset plus the patch size must stay within
// the bytes, as std::copy doesn't check it.
Bytes LegacyPatched(Bytes bytes, std::size_t offset, const Bytes& with)
{
    std::copy(with.begin(), with.end(), bytes.begin() + long(offset));
    return bytes;
}

Bytes Repeated(std::size_t n, std::uint8_t byte)
{
    // The parentheses matter: braces would ask for a list of two bytes, n and byte.
    return Bytes(n, byte);
}

// Where the fields of the fixtures lie: the header, then the components.
constexpr std::size_t kAttributesAt = 8;
// Each offset builds on the one before it. In version 1 the doubles start at 280, the colours at
// 304, the flags at 316, the component count at 318 and the first type code at 322. A change in
// one size moves everything behind it.
constexpr std::size_t kDoublesAtV1 = kAttributesAt + 272;
constexpr std::size_t kColoursAtV1 = kDoublesAtV1 + 24;
constexpr std::size_t kFlagsAtV1 = kColoursAtV1 + 12;
constexpr std::size_t kCountAtV1 = kFlagsAtV1 + 2;
constexpr std::size_t kFirstTypeAtV1 = kCountAtV1 + 4;
// Version 2 has 284 bytes of attributes instead of 272, which puts its component count at 330.
constexpr std::size_t kCountAtV2 = kAttributesAt + 284 + 24 + 12 + 2;
// element_v2.bin: a straight (72 bytes with its type code), a curve (80), a circle (84), a
// polygon of three points (125), a text (588) and a flex track.
constexpr std::size_t kPolygonAt = kCountAtV2 + 4 + 72 + 80 + 84;
// Behind the type code of 4 bytes come the 60 bytes of fields common to version 2 components, so
// the polygon at 570 has its point count at 634.
constexpr std::size_t kPointCountAt = kPolygonAt + 4 + 60;
// The 125 bytes of the polygon are 4 for the type code, 60 common, 4 for the count, 48 for three
// points of two doubles, 1 for the closed flag and 4 each for sub-type and thickness.
constexpr std::size_t kTextAt = kPolygonAt + 125;
// The first byte here is the length of the name, not a character; the cases that patch the font
// name depend on this.
constexpr std::size_t kFontNameAt = kTextAt + 4 + 60 + 12;
constexpr std::size_t kTextFieldAt = kFontNameAt + 256;
// The 8 bytes are two type codes, since a flex track record repeats one inside before its common
// fields.
constexpr std::size_t kControlPointCountAt = kTextAt + 588 + 8 + 60;

// Gives each test a cleared alert recorder and a Load that keeps the alerts of its latest call.
// Tests load several elements in a row, so the list is replaced on each call and never grows from
// one case to the next.
class LegacyElementRecordTest : public testing::Test
{
protected:
    void SetUp() override { CServiceRecorder::Instance().Clear(); }

    // Loads the bytes into e; the alerts shown meanwhile in alerts.
    bool Load(const Bytes& bytes, CCompositeItemGeometry& e)
    {
        // Clearing here, and not just in SetUp, ties the recorded alerts to this one load.
        CServiceRecorder::Instance().Clear();
        ByteStream stream(bytes);
        const bool loaded = e.Load(stream.Get());
        alerts = CServiceRecorder::Instance().EntriesOf("alert");
        return loaded;
    }

    Bytes Raw(const CCompositeItemGeometry& e)
    {
        // The buffer is sized by the element itself, and GetParameterAsRaw gets no size, so the
        // two calls have to agree on the length.
        Bytes raw(static_cast<std::size_t>(e.GetParameterRawSize()));
        e.GetParameterAsRaw(raw.data());
        return raw;
    }

    CEnglishTexts mTexts;
    std::vector<CServiceRecorder::Entry> alerts;
};

// Gives the component at index as a T that still belongs to e. A wrong type or a null pointer
// makes dynamic_cast give null, and this throws then, because the ASSERT macros can't be used in a
// function that returns a value. GoogleTest by default reports the exception as a failure of the
// running test.
template <typename T> T& Component(CCompositeItemGeometry& e, int index)
{
    auto* c = dynamic_cast<T*>(e.GetBIGAtIndex(index));
    if (!c) {
        throw std::runtime_error("component " + std::to_string(index) + " is of another type");
    }
    return *c;
}

RGBColor FixedColor(const CBasicItemGeometry& c)
{
    // Starts from a colour that no test expects, so a getter that writes nothing can't pass for
    // black.
    RGBColor colour{1, 1, 1};
    c.GetFixedColor(colour);
    return colour;
}
} // namespace

// Loads one whole element of each old version, compares its fields and then sends it through Save
// and a second Load. The expected values are those after the corrections made on loading, such as
// a trackbed width of twice the gauge where none is stored, so they aren't always the bytes of the
// fixture.
TEST_F(LegacyElementRecordTest, FixturesLoadWithTheirFieldsAndTheCorrectionsOfTheOldFormat)
{
    struct Case
    {
        const char* file;
        std::function<void(CCompositeItemGeometry&)> check;
    };
    const Case cases[] = {
        {"element_v1.bin",
         [](CCompositeItemGeometry& e) {
             EXPECT_EQ(e.GetName(), "WL 15");
             EXPECT_EQ(e.GetDescription(), "Turnout left 15");
             EXPECT_EQ(e.GetManufacturer(), "Maker");
             EXPECT_EQ(e.GetRailsetName(), "H0 Old");
             EXPECT_EQ(e.GetPrefix(), "");
             EXPECT_EQ(e.GetAvailability(), 1);
             EXPECT_EQ(e.GetPrice(), 2450);
             EXPECT_EQ(e.GetCurrency(), 129);
             EXPECT_EQ(e.GetModelScale(), 16);
             EXPECT_FALSE(e.GetLibraryFlag());
             // Legacy doubles 100 + 5000000e-7 and -1 - 2500000e-7; the box starts at the
             // origin, so loading moved nothing.
             EXPECT_EQ(e.GetPosition(), CPoint(100.5, -1.25, 0.0));
             EXPECT_EQ(e.GetAngle(), 0.0);
             EXPECT_EQ(e.GetFillColor(), (RGBColor{0x1234, 0x5678, 0x9ABC}));
             EXPECT_EQ(e.GetSecondColor(), (RGBColor{0, 0, 0}));
             // The block says neither: version 1 elements are always outlined and filled.
             EXPECT_TRUE(e.GetOutlineFlag());
             EXPECT_TRUE(e.GetFillMode());
             // Stops this lambda before a component is asked for at an index that doesn't exist;
             // the test itself goes on after the lambda.
             ASSERT_EQ(e.GetNumberOfBIGs(), 2);
             auto& straight = Component<CStraightBIG>(e, 0);
             auto& curve = Component<CCurveBIG>(e, 1);
             EXPECT_EQ(straight.GetLength(), 188.0);
             EXPECT_EQ(curve.GetRadius(), 437.5);
             EXPECT_EQ(curve.GetArcAngle(), 15.0);
             // The cast gives both entries of the list the same pointer type, without which the
             // loop couldn't deduce one.
             for (CBasicItemGeometry* c : {static_cast<CBasicItemGeometry*>(&straight), e.GetBIGAtIndex(1)}) {
                 EXPECT_EQ(c->GetItemXOffset(), 0.0);
                 EXPECT_EQ(c->GetItemYOffset(), 0.0);
                 EXPECT_EQ(c->GetGauge(), 16.5);
                 // Version 1 stores no trackbed: twice the gauge.
                 EXPECT_EQ(c->GetTrackbedWidth(), 33.0);
                 // Version 1 stores neither a rail width nor a mid-rail flag. The width is the
                 // default for 16, the model scale of the element checked above.
                 EXPECT_EQ(c->GetRailWidth(), URailConstants::GetDefaultRailWidth(16));
                 EXPECT_EQ(c->GetMidRailFlag(), 1);
                 EXPECT_TRUE(c->IsJointAllowed(0) && c->IsJointAllowed(1));
             }
         }},
        {"element_v2.bin",
         [](CCompositeItemGeometry& e) {
             EXPECT_EQ(e.GetName(), "MX 1");
             EXPECT_EQ(e.GetRailsetName(), "N Old");
             EXPECT_EQ(e.GetPrefix(), "MX");
             EXPECT_EQ(e.GetAvailability(), 2);
             EXPECT_EQ(e.GetPrice(), 999);
             EXPECT_EQ(e.GetCurrency(), 130);
             EXPECT_EQ(e.GetModelScale(), 12);
             // The flag's byte is 1 and the padding after it is not zero.
             EXPECT_TRUE(e.GetLibraryFlag());
             EXPECT_EQ(e.GetAngle(), -1.25);
             EXPECT_EQ(e.GetFillColor(), (RGBColor{0, 0x8000, 0}));
             EXPECT_EQ(e.GetSecondColor(), (RGBColor{0, 0, 0}));
             // Version 2 keeps both flags as they are.
             EXPECT_TRUE(e.GetOutlineFlag());
             EXPECT_FALSE(e.GetFillMode());
             EXPECT_EQ(e.GetPosition().z, 0.0);
             EXPECT_FALSE(e.GetGrade().IsGraded());
             EXPECT_EQ(e.GetLayer(), nullptr);
             ASSERT_EQ(e.GetNumberOfBIGs(), 6);
             for (int i = 0; i < 6; ++i) {
                 // Here 12 is the model scale of this element, so the components must agree with
                 // the element that holds them.
                 EXPECT_EQ(e.GetBIGAtIndex(i)->GetRailWidth(), URailConstants::GetDefaultRailWidth(12));
                 EXPECT_EQ(FixedColor(*e.GetBIGAtIndex(i)), (RGBColor{0, 0, 0})) << i;
             }
             auto& straight = Component<CStraightBIG>(e, 0);
             EXPECT_EQ(straight.GetLength(), 111.6);
             EXPECT_EQ(straight.GetTrackbedWidth(), 18.0);
             EXPECT_EQ(straight.GetMidRailFlag(), 2);
             EXPECT_TRUE(straight.IsJointAllowed(0));
             EXPECT_FALSE(straight.IsJointAllowed(1));
             // A joint that isn't allowed must be inactive as well.
             EXPECT_FALSE(straight.GetJoint(1)->IsActive());
             auto& curve = Component<CCurveBIG>(e, 1);
             EXPECT_EQ(curve.GetRadius(), 192.0);
             EXPECT_EQ(curve.GetArcAngle(), 30.0);
             EXPECT_EQ(curve.GetAngle(), 45.0);
             // Stored 5, narrower than the gauge of 9.
             EXPECT_EQ(curve.GetTrackbedWidth(), 18.0);
             auto& circle = Component<COvalBIG>(e, 2);
             EXPECT_EQ(circle.GetRadX(), 40.0);
             EXPECT_EQ(circle.GetRadY(), 20.5);
             EXPECT_EQ(circle.GetLineThickness(), 3);
             EXPECT_FALSE(circle.IsJointAllowed(0) || circle.IsJointAllowed(1));
             auto& line = Component<CPolyBIG>(e, 3);
             EXPECT_EQ(line.GetPoints(), (std::vector<CPoint>{{0.0, 0.0, 0.0}, {12.5, 0.0, 0.0}, {0.0, -7.25, 0.0}}));
             EXPECT_FALSE(line.GetPolyCloseFlag());
             EXPECT_EQ(line.GetPolySubType(), kPolySubTypeLine);
             EXPECT_EQ(line.GetLineThickness(), 2);
             auto& text = Component<CTextBIG>(e, 4);
             EXPECT_EQ(text.GetTextSize(), 24);
             EXPECT_EQ(text.GetTextStyle(), 5);
             EXPECT_EQ(text.GetFontName(), "Zapfino");
             EXPECT_EQ(text.GetText(), "Gr\x9F"
                                       "ne Linie");
             auto& flex = Component<CFlexTrackBIG>(e, 5);
             EXPECT_EQ(flex.GetNumberOfPoints(), 3);
             EXPECT_EQ(flex.GetMaxLength(), 500.0);
             // The length is calculated from the control points and not stored, hence the
             // tolerance.
             EXPECT_NEAR(flex.GetTrackLength(), 100.0, 1e-9);
             EXPECT_TRUE(flex.IsJointAllowed(0) && flex.IsJointAllowed(1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CCompositeItemGeometry e;
        ASSERT_TRUE(Load(LegacyFixture(c.file), e));
        // The corrections of the old format are made silently; an alert would mean that something
        // was refused.
        EXPECT_TRUE(alerts.empty());
        c.check(e);

        // What was read saves as a tagged record that reads back the same, up to the seven
        // decimals that record keeps.
        WrittenBytes out;
        // Save writes the current tagged format, so the second load takes another path through the
        // reader than the first.
        ASSERT_TRUE(e.Save(out.Get()));
        CCompositeItemGeometry again;
        ASSERT_TRUE(Load(out.Bytes(), again));
        ASSERT_EQ(again.GetNumberOfBIGs(), e.GetNumberOfBIGs());
        for (int i = 0; i < e.GetNumberOfBIGs(); ++i) {
            EXPECT_EQ(again.GetBIGAtIndex(i)->GetType(), e.GetBIGAtIndex(i)->GetType());
        }
        // Only the sizes are compared, since stored doubles may differ in their last digits after
        // the round trip.
        EXPECT_EQ(Raw(again).size(), Raw(e).size());
        DRect box;
        DRect boxAgain;
        e.CalcBoundingBox(box, 1.0);
        again.CalcBoundingBox(boxAgain, 1.0);
        for (auto [a, b] : {std::pair{box.top, boxAgain.top},
                            {box.left, boxAgain.left},
                            {box.bottom, boxAgain.bottom},
                            {box.right, boxAgain.right},
                            {e.GetPosition().x, again.GetPosition().x},
                            {e.GetPosition().y, again.GetPosition().y}}) {
            // The record rounds to 1e-7; a tolerance of ten times that leaves room for the sums in
            // the bounding box.
            EXPECT_NEAR(a, b, 1e-6);
        }
    }
}

// Cuts each fixture at every length from nothing to one byte short of whole. No cut may load, and
// each must raise exactly one alert, so an error found deep in a component must not be reported a
// second time by the element around it. This also shows that the fixtures end with their last
// component, without spare bytes.
TEST_F(LegacyElementRecordTest, EveryTruncationFailsWithOneAlert)
{
    for (const char* file : {"element_v1.bin", "element_v2.bin"}) {
        const Bytes whole = LegacyFixture(file);
        for (std::size_t size = 0; size < whole.size(); ++size) {
            SCOPED_TRACE(std::string(file) + " cut at " + std::to_string(size));
            CCompositeItemGeometry e;
            EXPECT_FALSE(Load(Bytes(whole.begin(), whole.begin() + long(size)), e));
            EXPECT_EQ(alerts.size(), 1u);
            // Components read before the cut may stay in the element; six is the number in the
            // larger fixture.
            EXPECT_LE(e.GetNumberOfBIGs(), 6);
        }
    }
}

// Picks cuts inside or at the edge of each part of the version 1 record and checks which alert
// comes up, where the test of all truncations only counts them.
TEST_F(LegacyElementRecordTest, ACutHeaderFailsWithOneAlert)
{
    const Bytes whole = LegacyFixture("element_v1.bin");
    // In order the cuts fall one byte before the end of the attributes, in the third double (300),
    // in the second colour (311), before and between the two flags (316 and 317), in the count
    // (321), in the first type code (324) and inside the first component (342).
    for (std::size_t cut : {kAttributesAt + 271, kDoublesAtV1 + 20, kColoursAtV1 + 7, kFlagsAtV1, kFlagsAtV1 + 1,
                            kCountAtV1 + 3, kFirstTypeAtV1 + 2, kFirstTypeAtV1 + 20}) {
        SCOPED_TRACE(cut);
        CCompositeItemGeometry e;
        EXPECT_FALSE(Load(Bytes(whole.begin(), whole.begin() + long(cut)), e));
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, CEnglishTexts::Text(kElementNotReadTitle));
        EXPECT_EQ(alerts[0].text, CEnglishTexts::Text(kElementDamagedText));
    }
}

// Changes one field at a time in an otherwise good record and checks that loading fails with the
// right one of two texts.
TEST_F(LegacyElementRecordTest, DamagedBlocksFailWithOneAlert)
{
    const Bytes v1 = LegacyFixture("element_v1.bin");
    const Bytes v2 = LegacyFixture("element_v2.bin");
    struct Case
    {
        const char* name;
        Bytes bytes;
        STextKey text;
    };
    // The unknown text belongs to versions, types and counts the reader doesn't accept, such as
    // 501 components; the damaged text belongs to negative counts and to data that doesn't fit.
    // With a count of 3 the version 1 file ends where the third type code should be. Points take
    // 16 bytes each, so 49 need 784 bytes, two more than remain after the count. The font name
    // case changes only the length byte, so that the name claims far more than the seven
    // characters of Zapfino.
    const Case cases[] = {
        {"version 0", LegacyPatched(v1, 4, RecordBytes::Big32(0)), kElementUnknownText},
        {"negative version", LegacyPatched(v2, 4, RecordBytes::Big32(-2)), kElementUnknownText},
        {"negative component count", LegacyPatched(v1, kCountAtV1, RecordBytes::Big32(-1)), kElementDamagedText},
        {"501 components", LegacyPatched(v1, kCountAtV1, RecordBytes::Big32(501)), kElementUnknownText},
        {"component type 0", LegacyPatched(v1, kFirstTypeAtV1, RecordBytes::Big32(0)), kElementUnknownText},
        {"count beyond the components", LegacyPatched(v1, kCountAtV1, RecordBytes::Big32(3)), kElementDamagedText},
        {"polygon promising a million points", LegacyPatched(v2, kPointCountAt, RecordBytes::Big32(1000000)),
         kElementDamagedText},
        {"polygon of -1 points", LegacyPatched(v2, kPointCountAt, RecordBytes::Big32(-1)), kElementDamagedText},
        // The rest of the file (782 bytes) holds 48 points.
        {"polygon promising one point more than the file holds",
         LegacyPatched(v2, kPointCountAt, RecordBytes::Big32(49)), kElementDamagedText},
        {"flex track of one control point", LegacyPatched(v2, kControlPointCountAt, RecordBytes::Big32(1)),
         kElementDamagedText},
        {"font name claiming 200 characters", LegacyPatched(v2, kFontNameAt, {200}), kElementDamagedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCompositeItemGeometry e;
        EXPECT_FALSE(Load(c.bytes, e));
        // Has to stop the test on a mismatch, as alerts[0] would not exist in an empty list.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, CEnglishTexts::Text(kElementNotReadTitle));
        EXPECT_EQ(alerts[0].text, CEnglishTexts::Text(c.text));
        EXPECT_LE(e.GetNumberOfBIGs(), 6);
    }
}

// A missing NUL doesn't count as damage: the element loads, and each text loses the last byte of
// its field.
TEST_F(LegacyElementRecordTest, UnterminatedTextFieldsAreCutToTheirFields)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::function<void(CCompositeItemGeometry&)> check;
    };
    // The first patch covers four neighbouring fields of 32, 64, 32 and 128 bytes, 256 together,
    // so a text that ran past its own field would show up as a longer run of the same letter.
    const Case cases[] = {
        {"name, description, manufacturer and library name without a NUL",
         LegacyPatched(LegacyFixture("element_v1.bin"), kAttributesAt, Repeated(256, 'A')),
         [](CCompositeItemGeometry& e) {
             EXPECT_EQ(e.GetName(), std::string(31, 'A'));
             EXPECT_EQ(e.GetDescription(), std::string(63, 'A'));
             EXPECT_EQ(e.GetManufacturer(), std::string(31, 'A'));
             EXPECT_EQ(e.GetRailsetName(), std::string(127, 'A'));
         }},
        {"prefix without a NUL", LegacyPatched(LegacyFixture("element_v2.bin"), kAttributesAt + 256, Repeated(8, 'P')),
         [](CCompositeItemGeometry& e) { EXPECT_EQ(e.GetPrefix(), std::string(7, 'P')); }},
        {"text without a NUL", LegacyPatched(LegacyFixture("element_v2.bin"), kTextFieldAt, Repeated(256, 'T')),
         [](CCompositeItemGeometry& e) { EXPECT_EQ(Component<CTextBIG>(e, 4).GetText(), std::string(255, 'T')); }},
        {"font name of 255 characters", LegacyPatched(LegacyFixture("element_v2.bin"), kFontNameAt, Repeated(256, 0xFF)),
         [](CCompositeItemGeometry& e) {
             // The first 0xFF is the length, 255, and the other 255 bytes are the name. Nothing is
             // cut here, because this field is measured by its length byte and needs no NUL.
             EXPECT_EQ(Component<CTextBIG>(e, 4).GetFontName(), std::string(255, '\xFF'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCompositeItemGeometry e;
        // Stops at the first case that doesn't load, since the checks would otherwise look at an
        // incomplete element.
        ASSERT_TRUE(Load(c.bytes, e));
        c.check(e);
    }
}
