#pragma once

#include "foundation/CPoint/CPoint.h"

#include <cmath>
#include <numbers>

// A turn about a centre by an angle in degrees, as CPoint::Rotate turns (the same arithmetic,
// so the same bits), with the sine and cosine taken once for all the points turned alike.
class CTurn
{
public:
    CTurn(const CPoint& centre, double degrees) : CTurn(centre, std::cos(Radians(degrees)), std::sin(Radians(degrees)))
    {
    }
    // With the cosine and sine of the angle already taken.
    CTurn(const CPoint& centre, double cos, double sin) : mCx(centre.x), mCy(centre.y), mCos(cos), mSin(sin) {}

    static double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

    void Apply(double& x, double& y) const
    {
        const double du = x - mCx;
        const double dv = y - mCy;
        x = mCx + du * mCos - dv * mSin;
        y = mCy + du * mSin + dv * mCos;
    }
    // z is kept.
    void Apply(CPoint& p) const { Apply(p.x, p.y); }

private:
    double mCx;
    double mCy;
    double mCos;
    double mSin;
};
