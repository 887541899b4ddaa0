/*
 * A grade is described by a start point, an end point and a height difference, and these tests
 * check the angle and heights derived from it and its two stored forms. Bad input has to end as a
 * level grade rather than as NaN spreading into heights. The tagged form depends on the file
 * version, while the raw form is a fixed block of five doubles. Alerts go to a shared recorder,
 * which is cleared before each part that checks them.
 */
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(CGradeVector, GradeAngleIsNeverNaN)
{
    struct Case
    {
        const char* name;
        CPoint start;
        CPoint end;
        double height;
        double angle;
        // True where an alert is expected. Tiny and downhill heights give 0 quietly; input that
        // has no angle at all gives 0 and is reported.
        bool reported;
    };
    // The angle is the arcsine of height over length, converted to degrees: asin(0.02) is about
    // 1.146. A height of 5 over a length of 1 lies outside the arcsine's range and would give NaN
    // if it were not caught.
    const double twoPercent = std::asin(2.0 / 100.0) * 57.29577951308232;
    const Case cases[] = {
        {"two in a hundred", {0, 0, 0}, {100, 0, 0}, 2.0, twoPercent, false},
        {"below the tolerance", {0, 0, 0}, {100, 0, 0}, 0.0005, 0.0, false},
        {"downhill", {0, 0, 0}, {100, 0, 0}, -3.0, 0.0, false},
        {"coincident ends", {5, 5, 0}, {5, 5, 0}, 2.0, 0.0, true},
        {"higher than long", {0, 0, 0}, {1, 0, 0}, 5.0, 0.0, true},
        {"not a number", {0, 0, 0}, {100, 0, 0}, kNaN, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing comes before the constructor, so an alert counts whether it is raised there or
        // by GetGradeAngle.
        CServiceRecorder::Instance().Clear();
        const CGradeVector g(c.start, c.end, c.height);
        const double angle = g.GetGradeAngle();
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, c.angle, 1e-12);
        EXPECT_EQ(!CServiceRecorder::Instance().EntriesOf("alert").empty(), c.reported);
    }
}

TEST(CGradeVector, ApplyGradeGivesHeightsAlongTheSlope)
{
    const CGradeVector g({0, 0, 0}, {100, 0, 0}, 2.0);
    // The starting z of 7 is replaced and not added to: halfway along, the result is 50 * 0.02 =
    // 1.
    CPoint middle(50.0, 0.0, 7.0);
    UGrades::ApplyGradeToPoint(middle, g);
    EXPECT_NEAR(middle.z, 1.0, 1e-3);
    EXPECT_DOUBLE_EQ(middle.x, 50.0);
    CPoint start(0.0, 0.0, 0.0);
    UGrades::ApplyGradeToPoint(start, g);
    EXPECT_NEAR(start.z, 0.0, 1e-12);
    // A degenerate grade gives level heights, not NaN.
    CServiceRecorder::Instance().Clear();
    CPoint p(3.0, 4.0, 0.0);
    UGrades::ApplyGradeToPoint(p, CGradeVector({1, 1, 0}, {1, 1, 0}, 3.0));
    EXPECT_EQ(p.z, 0.0);
}

// These helpers work with plain fractions and not thousandths: 0.02 becomes 1 in 50, and 45
// degrees becomes 1.0. They use the tangent, so equal height and distance give 45 degrees, where
// the arcsine of the grade angle would give 90.
TEST(CGradeVector, ConversionsOfGrades)
{
    EXPECT_DOUBLE_EQ(UGrades::PerMilleToRatio(0.02), 50.0);
    EXPECT_NEAR(UGrades::AngleToPerMille(45.0), 1.0, 1e-12);
    EXPECT_NEAR(UGrades::GradeFromHeightDiff(100.0, 100.0), 45.0, 1e-12);
}

TEST(CGradeVector, RecordTagsAreReadForVersionFourOnly)
{
    RecordBytes r;
    r.Double(219, 1, 0).Double(220, 2, 0).Double(221, 0, 0).Double(222, 101, 0).Double(223, 2, 0).Double(224, 0, 0);
    // The last argument is the fraction in ten-millionths, so 2 and 5000000 make the height 2.5.
    r.Double(225, 2, 5000000);
    {
        ByteStream stream(r.bytes);
        CTaggedFile file(stream.Get());
        CGradeVector g;
        // For version 3 Load succeeds without reading a single tag, which leaves the stream in
        // place for whatever follows and the grade level.
        EXPECT_TRUE(g.Load(file, 3));
        EXPECT_FALSE(g.IsGraded());
        EXPECT_EQ(file.GetReadCount(), 0);
    }
    ByteStream stream(r.bytes);
    CTaggedFile file(stream.Get());
    CGradeVector g;
    EXPECT_TRUE(g.Load(file, 4));
    EXPECT_DOUBLE_EQ(g.GetHeightDiff(), 2.5);
    EXPECT_DOUBLE_EQ(g.GetEndPoint().x, 101.0);
    WrittenBytes out;
    CTaggedFile writer(out.Get());
    EXPECT_TRUE(g.Save(writer));
    // Saving must reproduce the input byte for byte, which fixes the order of the tags as well as
    // their values.
    EXPECT_EQ(out.Bytes(), r.bytes);
}

TEST(CGradeVector, DegenerateGradesFromOutsideBecomeLevel)
{
    // From a file: both ends at one place.
    RecordBytes r;
    r.Double(219, 5, 0).Double(220, 5, 0).Double(221, 0, 0).Double(222, 5, 0).Double(223, 5, 0).Double(224, 0, 0);
    r.Double(225, 3, 0);
    ByteStream stream(r.bytes);
    CTaggedFile file(stream.Get());
    CServiceRecorder::Instance().Clear();
    CGradeVector fromFile;
    // Degenerate geometry is not a read error: Load returns true and the grade simply becomes
    // level, with one alert.
    EXPECT_TRUE(fromFile.Load(file, 4));
    EXPECT_FALSE(fromFile.IsGraded());
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("alert").size(), 1u);

    // From a raw block: a NaN height.
    const double block[5] = {0.0, 0.0, 100.0, 0.0, kNaN};
    CRawBlockReader reader(block, sizeof block);
    CGradeVector fromRaw(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(fromRaw.GetHeightDiff(), 0.0);
}

TEST(CGradeVector, RawBlockOfFortyBytes)
{
    // Five doubles of 8 bytes make the 40. The z of 9 is there to show that it is dropped and
    // comes back as 0.
    const CGradeVector g({1, 2, 9}, {3, 4, 9}, 0.5);
    EXPECT_EQ(g.GetParameterRawSize(), 40);
    std::uint8_t raw[40];
    // The returned pointer is just past the written bytes, so a caller can continue writing there.
    EXPECT_EQ(static_cast<std::uint8_t*>(g.GetParameterAsRaw(raw)) - raw, 40);
    CRawBlockReader reader(raw, sizeof raw);
    const CGradeVector back(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(back.GetStartPoint().y, 2.0);
    EXPECT_EQ(back.GetEndPoint().x, 3.0);
    EXPECT_EQ(back.GetEndPoint().z, 0.0); // heights are not carried
    EXPECT_EQ(back.GetHeightDiff(), 0.5);
    // One byte short is enough to fail. The constructor still yields an object, so callers must
    // ask the reader.
    CRawBlockReader shortReader(raw, 39);
    const CGradeVector cut(shortReader);
    EXPECT_TRUE(shortReader.Failed());
}
