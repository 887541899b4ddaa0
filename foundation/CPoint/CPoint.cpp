#include "foundation/CPoint/CPoint.h"

#include "foundation/VKUNum/VKUNum.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

const CPoint CPoint::ZeroPos(0.0, 0.0, 0.0);

namespace
{
// The cosines and sines of the last few angles turned by. Drawing turns every point of an
// element's outline, area and marks by the same two or three angles; the library's sine and
// cosine cost several times the rest of a turn. Angles are compared bit for bit, so -0 and
// NaN find their own values; every entry starts as 0, whose cosine and sine are exactly 1
// and 0. One per thread: nothing shared.
struct STurnMemo
{
    static constexpr int kSize = 4;
    std::uint64_t angles[kSize] = {};
    double cosines[kSize] = {1.0, 1.0, 1.0, 1.0};
    double sines[kSize] = {};
    int next = 0;
};
thread_local STurnMemo tTurnMemo;

// Turns (u, v) about (c1, c2) by an angle in degrees.
void Turn(double& u, double& v, double c1, double c2, double angle)
{
    double cos = 1.0;
    double sin = 0.0;
    CPoint::CosSin(angle, cos, sin);
    CPoint::TurnBy(u, v, c1, c2, cos, sin);
}

// Fixed five decimals in the C locale, whatever the process's locale is.
void AppendFixed5(std::string& out, double value)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5);
    out.append(buffer, result.ptr);
}
} // namespace

void CPoint::CosSin(double angle, double& cos, double& sin)
{
    STurnMemo& memo = tTurnMemo;
    const auto bits = std::bit_cast<std::uint64_t>(angle);
    int k = 0;
    while (k < STurnMemo::kSize && memo.angles[k] != bits) {
        ++k;
    }
    if (k == STurnMemo::kSize) {
        k = memo.next;
        memo.next = (k + 1) % STurnMemo::kSize;
        const double a = angle * std::numbers::pi / 180.0;
        memo.angles[k] = bits;
        memo.cosines[k] = std::cos(a);
        memo.sines[k] = std::sin(a);
    }
    cos = memo.cosines[k];
    sin = memo.sines[k];
}

CPoint& CPoint::operator=(const CPoint& other)
{
    if (this != &other) {
        x = other.x;
        y = other.y;
        z = other.z;
    }
    return *this;
}

int CPoint::GetIX() const
{
    return VKUNum::d2i(x);
}

int CPoint::GetIY() const
{
    return VKUNum::d2i(y);
}

int CPoint::GetIZ() const
{
    return VKUNum::d2i(z);
}

void CPoint::SetPos(double inX, double inY)
{
    x = inX;
    y = inY;
}

void CPoint::SetPos(double inX, double inY, double inZ)
{
    SetPos(inX, inY);
    z = inZ;
}

void CPoint::MoveBy(double dx, double dy, double dz)
{
    x += dx;
    y += dy;
    z += dz;
}

void CPoint::Scale(double factor, const CPoint& centre)
{
    // Copied first: the centre may be this point.
    const CPoint c(centre.x, centre.y, centre.z);
    MoveBy(-c.x, -c.y, -c.z);
    x *= factor;
    y *= factor;
    z *= factor;
    MoveBy(c.x, c.y, c.z);
}

void CPoint::RotateX(double c1, double c2, double angle)
{
    Turn(y, z, c1, c2, angle);
}

void CPoint::RotateY(double c1, double c2, double angle)
{
    Turn(x, z, c1, c2, angle);
}

void CPoint::RotateZ(double c1, double c2, double angle)
{
    Turn(x, y, c1, c2, angle);
}

void CPoint::Rotate(double cx, double cy, double angle)
{
    RotateZ(cx, cy, angle);
}

void CPoint::Rotate(const CPoint& centre, double angle)
{
    Rotate(centre.x, centre.y, angle);
}

double CPoint::CalcDistance2D(const CPoint& other) const
{
    const double dx = other.x - x;
    const double dy = other.y - y;
    return std::sqrt(dx * dx + dy * dy);
}

double CPoint::CalcDistance(const CPoint& other) const
{
    const double dx = other.x - x;
    const double dy = other.y - y;
    const double dz = other.z - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double CPoint::CalcDistance(double inX, double inY, double inZ) const
{
    return CalcDistance(CPoint(inX, inY, inZ));
}

double CPoint::CalcAngle(const CPoint& other) const
{
    constexpr double kDegrees = 180.0 / std::numbers::pi;
    const double dx = other.x - x;
    const double dy = other.y - y;
    // A nearly vertical direction: a tiny stand-in for dx keeps the sign of dy.
    if (std::fabs(dx) <= 0.01) {
        return std::atan(dy / 0.0001) * kDegrees;
    }
    const double a = std::atan(dy / dx) * kDegrees;
    return dx < 0.0 ? a - 180.0 : a;
}

std::string CPoint::ToString() const
{
    std::string text = "CPoint { x: ";
    AppendFixed5(text, x);
    text += ", y: ";
    AppendFixed5(text, y);
    text += ", z: ";
    AppendFixed5(text, z);
    text += " }";
    return text;
}

CPoint CPoint::operator+(const CPoint& other) const
{
    return CPoint(x + other.x, y + other.y, z + other.z);
}

CPoint CPoint::operator-(const CPoint& other) const
{
    return CPoint(x - other.x, y - other.y, z - other.z);
}

CPoint CPoint::operator*(double factor) const
{
    return CPoint(x * factor, y * factor, z * factor);
}
