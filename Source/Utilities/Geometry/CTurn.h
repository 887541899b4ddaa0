#pragma once

#include "foundation/CPoint/CPoint.h"

// A turn about a centre by an angle in degrees, as CPoint::Rotate turns (the same sine,
// cosine and arithmetic, so the same bits), for all the points turned alike.
class CTurn
{
public:
    CTurn(const CPoint& centre, double degrees) : mCx(centre.x), mCy(centre.y) { CPoint::CosSin(degrees, mCos, mSin); }

    void Apply(double& x, double& y) const { CPoint::TurnBy(x, y, mCx, mCy, mCos, mSin); }
    // z is kept.
    void Apply(CPoint& p) const { Apply(p.x, p.y); }

private:
    double mCx;
    double mCy;
    double mCos = 1.0;
    double mSin = 0.0;
};
