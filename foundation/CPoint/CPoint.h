#pragma once

#include <string>

// A point of the layout in millimetres: x to the right, y downwards on the worksheet, z the height.
// Angles are in degrees.
class CPoint
{
public:
    constexpr CPoint() = default;
    constexpr CPoint(double inX, double inY, double inZ) : x(inX), y(inY), z(inZ) {}
    constexpr CPoint(const CPoint& other) = default;
    CPoint& operator=(const CPoint& other);
    virtual ~CPoint() = default;

    // The coordinates rounded with VKUNum::d2i (halves upwards).
    virtual int GetIX() const;
    virtual int GetIY() const;
    virtual int GetIZ() const;

    // Keeps z.
    virtual void SetPos(double inX, double inY);
    virtual void SetPos(double inX, double inY, double inZ);
    virtual void MoveBy(double dx, double dy, double dz);
    virtual void Scale(double factor, const CPoint& centre);

    // Each turns two coordinates about (c1, c2), counter-clockwise for positive angles when
    // the second axis points up: RotateX turns (y, z), RotateY (x, z), RotateZ (x, y).
    virtual void RotateX(double c1, double c2, double angle);
    virtual void RotateY(double c1, double c2, double angle);
    virtual void RotateZ(double c1, double c2, double angle);
    virtual void Rotate(double cx, double cy, double angle);
    virtual void Rotate(const CPoint& centre, double angle);

    // The cosine and sine of an angle in degrees, as the turns above take them.
    static void CosSin(double angle, double& cos, double& sin);
    // Turns (u, v) about (c1, c2) by the angle whose cosine and sine are given: the turns
    // above, to the bit, for many points turned alike.
    static void TurnBy(double& u, double& v, double c1, double c2, double cos, double sin)
    {
        const double du = u - c1;
        const double dv = v - c2;
        u = c1 + du * cos - dv * sin;
        v = c2 + du * sin + dv * cos;
    }

    virtual double CalcDistance2D(const CPoint& other) const;
    virtual double CalcDistance(const CPoint& other) const;
    virtual double CalcDistance(double inX, double inY, double inZ) const;
    // The direction to the other point in the x-y plane, between -270 and +90 degrees.
    virtual double CalcAngle(const CPoint& other) const;
    virtual std::string ToString() const;

    CPoint operator+(const CPoint& other) const;
    CPoint operator-(const CPoint& other) const;
    CPoint operator*(double factor) const;

    // The origin of drawing and of joints.
    static const CPoint ZeroPos;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
