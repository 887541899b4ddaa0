/*
 * Keeps a rectangle as its top-left corner plus height and width, and works out the right and
 * bottom edges and the centre from those four on request. Moving therefore touches only the
 * corner, and resizing only the extents. Sizes are not checked, so a negative height or width is
 * stored as given.
 */
#include "foundation/CRect/CRect.h"

#include "foundation/CPoint/CPoint.h"

#include <algorithm>

CRect::CRect(double inTop, double inLeft, double inHeight, double inWidth)
    : top(inTop), left(inLeft), height(inHeight), width(inWidth)
{
}

CRect::CRect(const Rect& r) : top(r.top), left(r.left), height(r.bottom - r.top), width(r.right - r.left)
{
}

// An inverted search box gives a height and width of minus infinity, since lowest minus largest
// overflows.
CRect::CRect(const DRect& r) : top(r.top), left(r.left), height(r.bottom - r.top), width(r.right - r.left)
{
}

CRect::CRect(const CRect& other)
    : top(other.GetTop()), left(other.GetLeft()), height(other.GetHeight()), width(other.GetWidth())
{
}

CRect& CRect::operator=(const CRect& other)
{
    if (this != &other) {
        top = other.GetTop();
        left = other.GetLeft();
        height = other.GetHeight();
        width = other.GetWidth();
    }
    return *this;
}

double CRect::GetTop() const
{
    return top;
}

double CRect::GetLeft() const
{
    return left;
}

double CRect::GetHeight() const
{
    return height;
}

double CRect::GetWidth() const
{
    return width;
}

double CRect::GetRight() const
{
    // Adds the fields, not GetLeft and GetWidth, so a subclass overriding those must override this
    // too to keep its edges consistent.
    return left + width;
}

double CRect::GetBottom() const
{
    return top + height;
}

void CRect::GetCenter(CPoint& out) const
{
    out.SetPos(left + width / 2.0, top + height / 2.0, 0.0);
}

void CRect::SetTop(double value)
{
    top = value;
}

void CRect::SetLeft(double value)
{
    left = value;
}

void CRect::SetHeight(double value)
{
    height = value;
}

void CRect::SetWidth(double value)
{
    width = value;
}

void CRect::SetRight(double r)
{
    width = r - left;
}

void CRect::SetBottom(double b)
{
    height = b - top;
}

// Takes x first, unlike the constructor, which takes top first.
void CRect::SetPos(double x, double y)
{
    left = x;
    top = y;
}

void CRect::MoveBy(double dx, double dy)
{
    left += dx;
    top += dy;
}

void CRect::ResizeBy(double dw, double dh)
{
    width += dw;
    height += dh;
}

bool CRect::Contains(const CRect& other) const
{
    return other.left >= left && other.top >= top && GetRight() >= other.GetRight() && GetBottom() >= other.GetBottom();
}

bool CRect::Intersects(const CRect& other) const
{
    const double innerTop = std::max(GetTop(), other.GetTop());
    const double innerBottom = std::min(GetBottom(), other.GetBottom());
    const double innerLeft = std::max(GetLeft(), other.GetLeft());
    const double innerRight = std::min(GetRight(), other.GetRight());
    // The overlap's edges may meet but not cross: spans 0 to 10 and 10 to 20 give 10 and 10, which
    // still counts.
    return !(innerTop > innerBottom || innerLeft > innerRight);
}

bool CRect::IsInside(const CPoint& p) const
{
    return left <= p.x && p.x <= left + width && top <= p.y && p.y <= top + height;
}
