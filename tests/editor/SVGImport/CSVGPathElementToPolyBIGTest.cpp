#include "editor/model/SVGImport/CSVGPathElementToPolyBIG.h"

#include "SVGTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct SSubpath
{
    bool closed;
    std::vector<CPoint> points;
};

struct SPathCase
{
    const char* d;
    std::vector<SSubpath> subpaths;
};

void ExpectSubpaths(const std::string& d, const std::vector<SSubpath>& expected)
{
    SImported svg(PathSvg(d));
    ASSERT_EQ(svg.Components(), int(expected.size())) << d;
    EXPECT_EQ(svg.Result(), expected.empty() ? CSVGConverter::kNoComponent : CSVGConverter::kSuccess) << d;
    for (size_t i = 0; i < expected.size(); ++i) {
        CPolyBIG& poly = svg.Polygon(int(i));
        EXPECT_EQ(poly.GetPolyCloseFlag(), expected[i].closed) << d << ", subpath " << i;
        EXPECT_FALSE(poly.IsJointAllowed(0) || poly.IsJointAllowed(1)) << d;
        ExpectPointsNear(poly.GetPoints(), expected[i].points, 1e-9, d + ", subpath " + std::to_string(i));
    }
}
} // namespace

TEST(CSVGPathElementToPolyBIG, StraightCommands)
{
    const SPathCase cases[] = {
        {"M 10 10 L 20 10 20 20 z", {{true, {{10, 10, 0}, {20, 10, 0}, {20, 20, 0}}}}},
        // The first pair of a leading relative moveto is absolute, the rest relative lines.
        {"m 10 10 20 0 0 20", {{false, {{10, 10, 0}, {30, 10, 0}, {30, 30, 0}}}}},
        {"M0,0L10-5", {{false, {{0, 0, 0}, {10, -5, 0}}}}},
        // A minus in an exponent stays in the number; "+" separates.
        {"M0 0L1e-3-2 L 5E+1", {{false, {{0, 0, 0}, {0.001, -2, 0}, {5, 1, 0}}}}},
        {"M 1 2 H 5 V 7 h -1 v -2", {{false, {{1, 2, 0}, {5, 2, 0}, {5, 7, 0}, {4, 7, 0}, {4, 5, 0}}}}},
        {"M0 0L1 0 1 1z M5 5L6 5 6 6Z",
         {{true, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, {true, {{5, 5, 0}, {6, 5, 0}, {6, 6, 0}}}}},
        // After z the pen is back at the subpath's start.
        {"M 10 10 L 20 10 z m 1 1 l 1 0", {{true, {{10, 10, 0}, {20, 10, 0}}}, {false, {{11, 11, 0}, {12, 11, 0}}}}},
        {"M 5 5", {}},
        {"M 0 0 M 1 1 L 2 2", {{false, {{1, 1, 0}, {2, 2, 0}}}}},
        // Commands not understood are skipped with their numbers.
        {"M 0 0 A 5 5 0 0 1 10 10 L 20 20", {{false, {{0, 0, 0}, {20, 20, 0}}}}},
        // A line before any moveto, or after a close, starts at the current point.
        {"L 10 10", {{false, {{0, 0, 0}, {10, 10, 0}}}}},
        {"M 2 2 L 4 2 z L 2 5", {{true, {{2, 2, 0}, {4, 2, 0}}}, {false, {{2, 2, 0}, {2, 5, 0}}}}},
        // Malformed numbers read as atof reads them: "1.2.3" is 1.2 (a second point does
        // not separate), a lone "-" is 0.
        {"M 1.2.3 4 L --5 3", {{false, {{1.2, 4, 0}, {0, -5, 0}}}}},
        {"10 20 30 40", {}},
        {"", {}},
        {"z z M", {}},
        {"M 0 0 L 1", {}},
    };
    for (const SPathCase& c : cases) {
        ExpectSubpaths(c.d, c.subpaths);
    }
}

TEST(CSVGPathElementToPolyBIG, CurvesAdd13PointsEachAndContinue)
{
    // The moveto point and the 13 curve points, whose first repeats it.
    SImported cubic(PathSvg("M 0 0 C 10 0 10 10 0 10"));
    ASSERT_EQ(cubic.Components(), 1);
    CPolyBIG& c = cubic.Polygon(0);
    ASSERT_EQ(c.GetNumberOfPoints(), 14);
    ExpectPointsNear({c.GetPoints()[0], c.GetPoints()[1], c.GetPoints()[7], c.GetPoints()[13]},
                     {{0, 0, 0}, {0, 0, 0}, {7.5, 5, 0}, {0, 10, 0}}, 1e-9, "cubic");

    // The pending T segment is skipped: the line starts where the Q curve ended.
    SImported quadratic(PathSvg("M 0 0 Q 10 0 10 10 T 20 20 L 30 30"));
    ASSERT_EQ(quadratic.Components(), 1);
    const std::vector<CPoint>& q = quadratic.Polygon(0).GetPoints();
    ASSERT_EQ(q.size(), 15u);
    ExpectPointsNear({q[13], q[14]}, {{10, 10, 0}, {30, 30, 0}}, 1e-9, "quadratic");

    // Relative control points are relative to the segment's start; further pairs go on
    // from the end of the last segment.
    SImported relative(PathSvg("M 10 10 c 10 0 10 10 0 10 0 5 5 5 5 5"));
    ASSERT_EQ(relative.Components(), 1);
    const std::vector<CPoint>& r = relative.Polygon(0).GetPoints();
    ASSERT_EQ(r.size(), 27u);
    ExpectPointsNear({r[13], r[14], r[26]}, {{10, 20, 0}, {10, 20, 0}, {15, 25, 0}}, 1e-9, "relative cubic");
}

TEST(CSVGPathElementToPolyBIG, NumbersThatAreNotFiniteRefuseThePath)
{
    const std::string longNumber = "1" + std::string(300, '0');
    for (const std::string& d : {std::string("M 0 0 L 1e999 5"), std::string("M 0 0 L 2e9 0"),
                                 "M 0 0 L 5 5 M 0 0 L " + longNumber + " 1", std::string("M 0 0 L -1e400 1")}) {
        SImported svg(PathSvg(d));
        EXPECT_EQ(svg.Result(), CSVGConverter::kOutOfRange) << d;
        EXPECT_EQ(svg.converter->GetRefusedShapes(), 1) << d;
    }
    // A tiny number is finite.
    SImported tiny(PathSvg("M 0 0 L 1e-400 1"));
    EXPECT_EQ(tiny.Result(), CSVGConverter::kSuccess);
}

// A number is read whole however many characters it has: 9,999,999 mm behind 250 zeros lies
// beyond where a piece can lie, and 5 behind 300 zeros is 5.
TEST(CSVGPathElementToPolyBIG, LongNumbersAreReadWhole)
{
    SImported far(PathSvg("M " + std::string(250, '0') + "9999999 0 L 1 1"));
    EXPECT_EQ(far.Result(), CSVGConverter::kOutOfRange);
    EXPECT_EQ(far.Components(), 0);
    ExpectSubpaths("M 0 0 L " + std::string(300, '0') + "5 -0." + std::string(300, '0') + "25e301",
                   {{false, {{0, 0, 0}, {5, -2.5, 0}}}});
}
