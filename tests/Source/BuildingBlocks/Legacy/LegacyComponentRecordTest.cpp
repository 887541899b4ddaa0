// Component records of the untagged versions 1 and 2 read by the components themselves (the
// element reader has read the type code before).
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/Layouts/LayoutIds.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace
{
using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& to, const Bytes& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

Bytes LegacyDouble(std::int32_t whole, std::int32_t decimals = 0)
{
    Bytes b = RecordBytes::Big32(whole);
    Append(b, RecordBytes::Big32(decimals));
    return b;
}

// Offsets 0, gauge 9, angle 0, both joints allowed; version 2 adds trackbed 18, rail width
// 0.7, mid-rail flag 1 and a fixed colour.
Bytes Common(SInt32 version)
{
    Bytes b = LegacyDouble(0);
    Append(b, LegacyDouble(0));
    Append(b, LegacyDouble(9));
    Append(b, LegacyDouble(0));
    Append(b, {1, 1});
    if (version == 2) {
        Append(b, LegacyDouble(18));
        Append(b, LegacyDouble(0, 7000000));
        Append(b, RecordBytes::Big32(1));
        Append(b, {0xFF, 0xFF, 0, 0, 0, 0});
    }
    return b;
}

// A flex track after its type code: the inner type code, the common fields, the points along
// the x axis 25 apart, open, sub-type 1, thickness 1, maximum length 500.
Bytes Flex(SInt32 version, SInt32 points)
{
    Bytes b = RecordBytes::Big32(3);
    Append(b, Common(version));
    Append(b, RecordBytes::Big32(points));
    for (SInt32 i = 0; i < points; ++i) {
        Append(b, LegacyDouble(25 * i));
        Append(b, LegacyDouble(0));
    }
    Append(b, {0});
    Append(b, RecordBytes::Big32(1));
    Append(b, RecordBytes::Big32(1));
    Append(b, LegacyDouble(500));
    return b;
}

// A closed triangle after its type code, sub-type 1, of the line thickness given.
Bytes Polygon(SInt32 version, SInt32 thickness)
{
    Bytes b = Common(version);
    Append(b, RecordBytes::Big32(3));
    for (auto [x, y] : {std::pair{0, 0}, {10, 0}, {10, 10}}) {
        Append(b, LegacyDouble(x));
        Append(b, LegacyDouble(y));
    }
    Append(b, {1});
    Append(b, RecordBytes::Big32(1));
    Append(b, RecordBytes::Big32(thickness));
    return b;
}

class LegacyComponentRecordTest : public testing::Test
{
protected:
    void SetUp() override { CServiceRecorder::Instance().Clear(); }
    static std::size_t Alerts() { return CServiceRecorder::Instance().EntriesOf("alert").size(); }

    CEnglishTexts mTexts;
};
} // namespace

TEST_F(LegacyComponentRecordTest, FlexTracksKeepToTwoToFiveControlPoints)
{
    // As in tagged records and raw blocks: the old program took any number from an untagged
    // record, and six ran past its curve table.
    for (SInt32 version : {1, 2}) {
        for (SInt32 points : {0, 1, 2, 5, 6, 9}) {
            SCOPED_TRACE("version " + std::to_string(version) + ", " + std::to_string(points) + " points");
            ByteStream stream(Flex(version, points));
            CFlexTrackBIG flex;
            const bool loads = points >= 2 && points <= 5;
            EXPECT_EQ(flex.Load(stream.Get(), version), loads);
            if (loads) {
                EXPECT_EQ(flex.GetNumberOfPoints(), points);
                EXPECT_NEAR(flex.GetTrackLength(), 25.0 * (points - 1), 1e-9);
                EXPECT_EQ(flex.GetTrackbedWidth(), 18.0);
                EXPECT_EQ(flex.GetMaxLength(), 500.0);
            }
        }
    }
}

TEST_F(LegacyComponentRecordTest, LineThicknessesOutsideTheEditorsRangeAreHeldToIt)
{
    for (SInt32 version : {1, 2}) {
        for (auto [read, kept] : {std::pair{1600000000, 10}, {-4, 1}, {6, 6}}) {
            SCOPED_TRACE("version " + std::to_string(version) + ", thickness " + std::to_string(read));
            ByteStream stream(Polygon(version, read));
            CPolyBIG poly;
            ASSERT_TRUE(poly.Load(stream.Get(), version));
            EXPECT_EQ(poly.GetNumberOfPoints(), 3);
            EXPECT_EQ(poly.GetLineThickness(), kept);
            EXPECT_EQ(poly.GetUnreadableLineThickness(), read == kept ? std::nullopt : std::optional<SInt32>(read));
        }
    }
}

TEST_F(LegacyComponentRecordTest, OtherOldVersionsAreRefusedWithOneAlert)
{
    for (SInt32 version : {0, -3}) {
        SCOPED_TRACE(version);
        CServiceRecorder::Instance().Clear();
        Bytes record = Common(2);
        Append(record, LegacyDouble(188));
        ByteStream stream(record);
        CStraightBIG straight;
        EXPECT_FALSE(straight.Load(stream.Get(), version));
        const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, CEnglishTexts::Text(kElementNotReadTitle));
        EXPECT_EQ(alerts[0].text, CEnglishTexts::Text(kElementUnknownText));
        EXPECT_EQ(straight.GetLength(), 0.0);
    }
}
