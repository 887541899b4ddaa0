#pragma once

#include <optional>
#include <string_view>

class CPoint;

// The small numeric helpers the geometry code shares. Angles are in degrees.
class VKUNum
{
public:
    // floor(value + 0.5): halves round upwards (2.5 -> 3, -2.5 -> -2). Values beyond the int
    // range saturate and NaN gives 0, so no conversion is ever undefined.
    // Inline: drawing rounds every coordinate it draws.
    static int d2i(double value)
    {
        // Inside the int range, truncating and stepping down is floor without the library
        // call. NaN fails both tests.
        const double t = value + 0.5;
        if (t > -2147483648.0 && t < 2147483647.0) {
            const int i = static_cast<int>(t);
            return static_cast<double>(i) > t ? i - 1 : i;
        }
        return RoundFar(t);
    }
    // The number at the start of the text as atof reads it, in the C locale whatever the
    // user's: blanks before it are skipped and whatever follows it is ignored ("12mm" is
    // 12), a text without a leading number reads as 0. Nothing when the number is not
    // finite ("inf", "nan", or too large for a double, "1e999").
    static std::optional<double> ReadLeadingNumber(std::string_view text);

    static void VectorFromPoints(float out[3], double x, double y, double z);
    // out = p1 + (p2 - p1) * t
    static void CalcPointOnLine(const CPoint& p1, const CPoint& p2, double t, CPoint& out);
    // |a - b| < eps, strictly.
    static bool DeltaEquals(double a, double b, double eps);
    // Into [-180, 180]; angles already there are returned unchanged.
    static double NormalizeAnglePlusMinus180(double degrees);
    // Cuts the value towards zero to a multiple of the step.
    static void FixFloatingPrecision(double& value, double step);
    // The unit normal of the plane through three points; (0, 0, 0) when they are collinear.
    static void CalcNormal(const CPoint& p1, const CPoint& p2, const CPoint& p3, CPoint& out);

private:
    // d2i of a value beyond the int range or NaN, given value + 0.5.
    static int RoundFar(double t);
};
