/*
 * Both constructors and the other setters end in SetFromRedGreenBlueAlphaComponents, which stores
 * components as given, without clamping.
 */
#include "importer/model/CColor/CColor.h"

CColor::CColor()
{
    SetFromWhiteValue(1.0, 1.0);
}

CColor::CColor(double r, double g, double b, double a)
{
    SetFromRedGreenBlueAlphaComponents(r, g, b, a);
}

void CColor::SetFromWhiteValue(double white, double alpha)
{
    SetFromRedGreenBlueAlphaComponents(white, white, white, alpha);
}

void CColor::SetFromRGBColorValues(UInt16 r, UInt16 g, UInt16 b)
{
    // The double divisor keeps the fraction: 32768 gives about 0.500008, where integer division
    // would give 0.
    SetFromRedGreenBlueAlphaComponents(r / 65535.0, g / 65535.0, b / 65535.0, 1.0);
}

void CColor::SetFromRedGreenBlueAlphaComponents(double r, double g, double b, double a)
{
    mRed = r;
    mGreen = g;
    mBlue = b;
    mAlpha = a;
}
