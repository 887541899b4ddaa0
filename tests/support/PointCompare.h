#pragma once

#include "foundation/CPoint/CPoint.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// Exact comparison and printing of points, so tests can compare points and vectors of them
// with EXPECT_EQ.
inline bool operator==(const CPoint& a, const CPoint& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline void PrintTo(const CPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

// x and y of two points within tol of each other; what names the point in a failure.
inline void ExpectPointNear(const CPoint& actual, const CPoint& expected, double tol, const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

// The same point by point for two lists of equal length, and z too with checkZ.
inline void ExpectPointsNear(const std::vector<CPoint>& actual, const std::vector<CPoint>& expected, double tol,
                             const std::string& what = {}, bool checkZ = false)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tol) << what << ", point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tol) << what << ", point " << i;
        if (checkZ) {
            EXPECT_NEAR(actual[i].z, expected[i].z, tol) << what << ", point " << i;
        }
    }
}
