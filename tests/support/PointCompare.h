#pragma once

#include "foundation/CPoint/CPoint.h"

#include <ostream>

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
