#include "GeneratorTestSupport.h"
#include "editor/model/Generators/CMacroCTurnout.h"
#include "editor/model/Generators/CMacroCrossing.h"
#include "editor/model/Generators/CMacroLRTurnout.h"
#include "editor/model/Generators/CMacroLine.h"
#include "editor/model/Generators/CMacroPoly.h"
#include "editor/model/Generators/CMacroTFTable.h"
#include "editor/model/Generators/CMacroTTurnout.h"
#include "editor/model/Generators/CMacroTurntable.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

const char* const kNotPositive = "Piece Not Generated|Every length, radius and angle must be a number greater than 0.";
const char* const kCrossingAngle =
    "Piece Not Generated|The crossing angle must be greater than 0 and at most 90 degrees.";
const char* const kTurntableSizes = "Piece Not Generated|The pit diameter must be smaller than the outer diameter, the "
                                    "ring diameter between them.";
const char* const kTableSizes =
    "Piece Not Generated|The pit must be shorter than the table and the tracks must fit its width.";
const char* const kLineArc =
    "Piece Not Generated|The arc angle of a line must be greater than 0 and at most 360 degrees.";
const char* const kNoLibrary = "Piece Not Generated|Open a library first.";
// The component fields' limits.
const char* const kRadiusTooLarge = "Radius Too Large|The radius of a curve is at most 30000 mm.";
const char* const kArcTooLarge = "Arc Angle Too Large|The arc angle of a curve is at most 90 degrees.";
const char* const kCornerRadius =
    "Piece Not Generated|The corner radius is at most half the width and half the height of the rectangle.";

using Build = std::function<bool(CCompositeItemGeometry&, CCompositeItemGeometry&)>;

Build LR(CMacroLRTurnout::tValues v)
{
    return [v](CCompositeItemGeometry& e1, CCompositeItemGeometry& e2) {
        bool both = true;
        const bool built = CMacroLRTurnout().Build(v, e1, e2, both);
        EXPECT_FALSE(both);
        return built;
    };
}
Build CT(CMacroCTurnout::tValues v)
{
    return [v](CCompositeItemGeometry& e1, CCompositeItemGeometry& e2) {
        bool both = true;
        const bool built = CMacroCTurnout().Build(v, e1, e2, both);
        EXPECT_FALSE(both);
        return built;
    };
}
template <class G> Build One(typename G::tValues v)
{
    return [v](CCompositeItemGeometry& e, CCompositeItemGeometry&) { return G().Build(v, e); };
}
template <class G> Build Stepped(typename G::tValues v, double step)
{
    return [v, step](CCompositeItemGeometry& e, CCompositeItemGeometry&) { return G().Build(v, step, e); };
}
CMacroTTurnout::tValues Three(double shift1, double radius2)
{
    CMacroTTurnout::tValues v;
    v.shift1 = shift1;
    v.radius2 = radius2;
    return v;
}
CMacroCTurnout::tValues Curved(double length, SInt32 degrees2)
{
    CMacroCTurnout::tValues v;
    v.straightLength = length;
    v.arc2Degrees = degrees2;
    return v;
}
CMacroTFTable::tValues Table(double spacing, double outer, double pit, double width, SInt32 n)
{
    return {spacing, outer, pit, width, n};
}
CMacroLine::tValues Arc(double radius, double arc)
{
    return {100.0, radius, arc, CMacroLine::kKindCurved, 9};
}
} // namespace

using GeneratorRefusals = GeneratorTest;

// A refused generator says why, builds nothing and keeps no value.
TEST_F(GeneratorRefusals, InvalidValuesAreRefusedAndNothingIsBuilt)
{
    struct Case
    {
        const char* what;
        Build build;
        const char* alert;
    } cases[] = {
        {"plain, zero radius", LR({0.0, 200.0, 30, 1, CMacroLRTurnout::kHandLeft}), kNotPositive},
        {"plain, negative length", LR({360.0, -1.0, 30, 1, CMacroLRTurnout::kHandBoth}), kNotPositive},
        {"plain, NaN radius", LR({kNaN, 200.0, 30, 1, CMacroLRTurnout::kHandRight}), kNotPositive},
        {"plain, endless length", LR({360.0, kInf, 30, 1, CMacroLRTurnout::kHandLeft}), kNotPositive},
        {"plain, zero arc", LR({360.0, 200.0, 0, 1, CMacroLRTurnout::kHandLeft}), kNotPositive},
        {"plain, negative arc", LR({360.0, 200.0, -3, 5, CMacroLRTurnout::kHandLeft}), kNotPositive},
        {"plain, radius beyond a curve's", LR({99999.0, 200.0, 30, 1, CMacroLRTurnout::kHandLeft}), kRadiusTooLarge},
        {"plain, arc beyond a curve's", LR({360.0, 200.0, 95, 1, CMacroLRTurnout::kHandBoth}), kArcTooLarge},
        {"plain, arc of 90.1 degrees", LR({360.0, 200.0, 90, 2, CMacroLRTurnout::kHandRight}), kArcTooLarge},
        {"curved, negative lead-in", CT(Curved(-5.0, 30)), kNotPositive},
        {"curved, NaN lead-in", CT(Curved(kNaN, 30)), kNotPositive},
        {"curved, zero arc 2", CT(Curved(50.0, 0)), kNotPositive},
        {"curved, arc 2 beyond a curve's", CT(Curved(50.0, 91)), kArcTooLarge},
        {"three-way, NaN shift", One<CMacroTTurnout>(Three(kNaN, 360.0)), kNotPositive},
        {"three-way, zero radius", One<CMacroTTurnout>(Three(0.0, 0.0)), kNotPositive},
        {"three-way, radius 2 beyond a curve's", One<CMacroTTurnout>(Three(0.0, 30000.5)), kRadiusTooLarge},
        {"crossing, curves beyond a curve's radius", One<CMacroCrossing>({250.0, 40000.0, 15, 1, true}),
         kRadiusTooLarge},
        {"crossing, zero length", One<CMacroCrossing>({0.0, 360.0, 15, 1, false}), kNotPositive},
        {"crossing, curves of no radius", One<CMacroCrossing>({250.0, -360.0, 15, 1, true}), kNotPositive},
        {"crossing, 0 degrees", One<CMacroCrossing>({250.0, 360.0, 0, 1, false}), kCrossingAngle},
        {"crossing, 90.1 degrees", One<CMacroCrossing>({250.0, 360.0, 90, 2, false}), kCrossingAngle},
        {"crossing, wraps to -1 in 16 bits", One<CMacroCrossing>({250.0, 360.0, 65535, 1, false}), kCrossingAngle},
        {"turntable, zero step", Stepped<CMacroTurntable>({}, 0.0), kNotPositive},
        {"turntable, NaN step", Stepped<CMacroTurntable>({}, kNaN), kNotPositive},
        {"turntable, NaN diameter", Stepped<CMacroTurntable>({kNaN, 600.0, 450.0, 3}, 7.5), kNotPositive},
        {"turntable, pit as large as the table", Stepped<CMacroTurntable>({750.0, 750.0, 750.0, 3}, 7.5),
         kTurntableSizes},
        {"turntable, ring inside the pit", Stepped<CMacroTurntable>({750.0, 400.0, 450.0, 3}, 7.5), kTurntableSizes},
        {"turntable, ring outside the table", Stepped<CMacroTurntable>({750.0, 800.0, 450.0, 3}, 7.5), kTurntableSizes},
        {"transfer table, zero spacing", One<CMacroTFTable>(Table(0.0, 400.0, 340.0, 550.0, 9)), kNotPositive},
        {"transfer table, endless width", One<CMacroTFTable>(Table(50.0, 400.0, 340.0, kInf, 9)), kNotPositive},
        {"transfer table, pit too long", One<CMacroTFTable>(Table(50.0, 400.0, 400.0, 550.0, 9)), kTableSizes},
        {"transfer table, tracks too wide", One<CMacroTFTable>(Table(65.0, 400.0, 340.0, 550.0, 9)), kTableSizes},
        {"polygon, zero width", One<CMacroPoly>({0.0, 100.0, 0.0, false}), kNotPositive},
        {"polygon, rounded without radius", One<CMacroPoly>({100.0, 100.0, 0.0, true}), kNotPositive},
        {"polygon, corners over half the height", One<CMacroPoly>({100.0, 40.0, 20.5, true}), kCornerRadius},
        {"line, NaN length", Stepped<CMacroLine>({kNaN, 100.0, 45.0, CMacroLine::kKindStraight, 9}, 5.0), kNotPositive},
        {"line, arc of no step", Stepped<CMacroLine>(Arc(100.0, 45.0), 0.0), kNotPositive},
        {"line, arc of no radius", Stepped<CMacroLine>(Arc(0.0, 45.0), 5.0), kNotPositive},
        {"line, arc over a turn", Stepped<CMacroLine>(Arc(100.0, 361.0), 5.0), kLineArc},
        {"line, arc of NaN degrees", Stepped<CMacroLine>(Arc(100.0, kNaN), 5.0), kLineArc},
    };
    mPrefs->rememberGeneratorValues = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CServiceRecorder::Instance().Clear();
        CCompositeItemGeometry e1;
        CCompositeItemGeometry e2;
        EXPECT_FALSE(c.build(e1, e2));
        EXPECT_EQ(e1.GetNumberOfBIGs(), 0);
        EXPECT_EQ(e2.GetNumberOfBIGs(), 0);
        EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert});
    }
}

TEST_F(GeneratorRefusals, NoElementGrowsOverItsComponentLimit)
{
    struct Case
    {
        const char* what;
        Build build;
        int present; // components already in the element
        const char* alert;
    } cases[] = {
        {"turntable of 720 tracks", Stepped<CMacroTurntable>({}, 0.5), 0,
         "Piece Not Generated|An element takes at most 500 components; this one would need 725."},
        {"turntable of 495 tracks", Stepped<CMacroTurntable>({}, 360.0 / 495.0), 0, nullptr},
        {"turntable of 496 tracks", Stepped<CMacroTurntable>({}, 360.0 / 496.0), 0,
         "Piece Not Generated|An element takes at most 500 components; this one would need 501."},
        {"transfer table of 248 tracks", One<CMacroTFTable>(Table(1.0, 400.0, 340.0, 550.0, 248)), 0,
         "Piece Not Generated|An element takes at most 500 components; this one would need 501."},
        {"transfer table of 247 tracks", One<CMacroTFTable>(Table(1.0, 400.0, 340.0, 550.0, 247)), 0, nullptr},
        {"transfer table of too many tracks to count",
         One<CMacroTFTable>(Table(1e-9, 400.0, 340.0, 550.0, std::numeric_limits<SInt32>::max())), 0,
         "Piece Not Generated|An element takes at most 500 components; this one would need 2147483647."},
        {"rectangle into a full element", One<CMacroPoly>({}), 500,
         "Piece Not Generated|An element takes at most 500 components; this one would need 501."},
        {"line into an element of 499", Stepped<CMacroLine>({}, 5.0), 499, nullptr},
        {"plain turnout, both hands, second element nearly full",
         [](CCompositeItemGeometry& e1, CCompositeItemGeometry& e2) {
             for (int i = 0; i < 499; ++i) {
                 std::unique_ptr<CBasicItemGeometry> line = std::make_unique<CPolyBIG>();
                 e2.AppendBIG(line);
             }
             bool both = true;
             const bool built = CMacroLRTurnout().Build({}, e1, e2, both);
             EXPECT_FALSE(both);
             EXPECT_EQ(e2.GetNumberOfBIGs(), 499);
             return built;
         },
         0, "Piece Not Generated|An element takes at most 500 components; this one would need 501."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CServiceRecorder::Instance().Clear();
        CCompositeItemGeometry e1;
        CCompositeItemGeometry e2;
        for (int i = 0; i < c.present; ++i) {
            std::unique_ptr<CBasicItemGeometry> line = std::make_unique<CPolyBIG>();
            ASSERT_TRUE(e1.AppendBIG(line));
        }
        const bool built = c.build(e1, e2);
        EXPECT_EQ(built, c.alert == nullptr);
        EXPECT_LE(e1.GetNumberOfBIGs(), CCompositeItemGeometry::kMaxComponents);
        if (!built) {
            EXPECT_EQ(e1.GetNumberOfBIGs(), c.present);
            EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert});
        }
    }
}

TEST_F(GeneratorRefusals, WithoutAnOpenLibraryNothingIsBuilt)
{
    CGlobalEdData::gdRailSet = nullptr;
    CCompositeItemGeometry e1;
    CCompositeItemGeometry e2;
    bool both = false;
    EXPECT_FALSE(CMacroLRTurnout().Build({}, e1, e2, both));
    EXPECT_FALSE(CMacroTurntable().Build({}, 7.5, e1));
    EXPECT_EQ(e1.GetNumberOfBIGs(), 0);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{kNoLibrary, kNoLibrary}));
}

TEST(GeneratorNumbers, DialogNumbersReadWithAPointOrACommaAndOnlyWhenFinite)
{
    struct Case
    {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"7.5", 7.5}, {" 12.25 mm", 12.25}, {"1e999", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"abc", 0.0}, {"3,5", 3.5},         {"7,5°", 7.5},           {"1.5,2", 1.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UGeneratorSupport::ReadNumber(c.text), c.value) << c.text;
    }
    // Tenths pop-up: item n adds (n - 1) / 10; items outside the list read as its nearest.
    EXPECT_DOUBLE_EQ(UGeneratorSupport::ArcAngle(15, 10), 15.9);
    EXPECT_DOUBLE_EQ(UGeneratorSupport::ArcAngle(15, 0), 15.0);
    EXPECT_DOUBLE_EQ(UGeneratorSupport::ArcAngle(15, 11), 15.9);
}
