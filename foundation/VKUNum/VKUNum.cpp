#include "foundation/VKUNum/VKUNum.h"

#include "foundation/CPoint/CPoint.h"

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// Truncates towards zero, saturating at the ends of the int range; NaN gives 0. The old
// conversion was undefined for such values.
int ClampToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
} // namespace

int VKUNum::RoundFar(double t)
{
    return ClampToInt(std::floor(t));
}

std::optional<double> VKUNum::ReadLeadingNumber(std::string_view text)
{
    // A user's decimal comma must never change what a file says.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string terminated(text.substr(0, text.find('\0')));
    const double value =
        cLocale ? strtod_l(terminated.c_str(), nullptr, cLocale) : std::strtod(terminated.c_str(), nullptr);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void VKUNum::VectorFromPoints(float out[3], double x, double y, double z)
{
    out[0] = static_cast<float>(x);
    out[1] = static_cast<float>(y);
    out[2] = static_cast<float>(z);
}

void VKUNum::CalcPointOnLine(const CPoint& p1, const CPoint& p2, double t, CPoint& out)
{
    out = p1 + (p2 - p1) * t;
}

bool VKUNum::DeltaEquals(double a, double b, double eps)
{
    return std::fabs(a - b) < eps;
}

double VKUNum::NormalizeAnglePlusMinus180(double degrees)
{
    if (degrees >= -180.0 && degrees <= 180.0) {
        return degrees;
    }
    if (degrees < -180.0) {
        // Into [0, 360); NaN from -infinity ends the loop as well.
        do {
            degrees = std::fmod(degrees + 720.0, 360.0);
        } while (degrees < 0.0);
    } else {
        // Reduced fully: a single subtraction of 360 left angles above 540 out of range.
        degrees = std::fmod(degrees, 360.0);
    }
    if (degrees > 180.0) {
        degrees -= 360.0;
    }
    return degrees;
}

void VKUNum::FixFloatingPrecision(double& value, double step)
{
    value -= std::fmod(value, step);
}

void VKUNum::CalcNormal(const CPoint& p1, const CPoint& p2, const CPoint& p3, CPoint& out)
{
    const CPoint a = p2 - p1;
    const CPoint b = p3 - p1;
    const double nx = a.y * b.z - a.z * b.y;
    const double ny = a.z * b.x - a.x * b.z;
    const double nz = a.x * b.y - a.y * b.x;
    double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (length == 0.0) {
        length = 1.0;
    }
    out.SetPos(nx / length, ny / length, nz / length);
}
