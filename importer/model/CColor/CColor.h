#pragma once

#include "platform/system/MacTypes.h"

// A colour of four components from 0 to 1: red, green, blue and alpha (opacity).
class CColor
{
public:
    // Opaque white.
    CColor();
    CColor(double r, double g, double b, double a);

    void SetFromWhiteValue(double white, double alpha);
    // From 16-bit channels (65535 is full); opaque.
    void SetFromRGBColorValues(UInt16 r, UInt16 g, UInt16 b);
    void SetFromRedGreenBlueAlphaComponents(double r, double g, double b, double a);

    double R() const { return mRed; }
    double G() const { return mGreen; }
    double B() const { return mBlue; }
    double A() const { return mAlpha; }

    friend bool operator==(const CColor&, const CColor&) = default;

private:
    double mRed = 1.0;
    double mGreen = 1.0;
    double mBlue = 1.0;
    double mAlpha = 1.0;
};
