#pragma once

#include "foundation/CRect/DRect.h"
#include "platform/system/MacTypes.h"

class CPoint;

// A rectangle of doubles kept as top, left, height and width. Subclasses may override the
// getters: copies and intersection tests read a rectangle through them.
class CRect
{
public:
    CRect() = default;
    CRect(double inTop, double inLeft, double inHeight, double inWidth);
    explicit CRect(const Rect& r);
    explicit CRect(const DRect& r);
    CRect(const CRect& other);
    CRect& operator=(const CRect& other);
    virtual ~CRect() = default;

    virtual double GetTop() const;
    virtual double GetLeft() const;
    virtual double GetHeight() const;
    virtual double GetWidth() const;
    virtual double GetRight() const;
    virtual double GetBottom() const;
    virtual void GetCenter(CPoint& out) const;

    virtual void SetTop(double value);
    virtual void SetLeft(double value);
    virtual void SetHeight(double value);
    virtual void SetWidth(double value);
    // Keep the left or top edge and change the width or height.
    virtual void SetRight(double r);
    virtual void SetBottom(double b);
    virtual void SetPos(double x, double y);
    virtual void MoveBy(double dx, double dy);
    virtual void ResizeBy(double dw, double dh);

    // Edges count as inside throughout: touching rectangles intersect.
    virtual bool Contains(const CRect& other) const;
    virtual bool Intersects(const CRect& other) const;
    virtual bool IsInside(const CPoint& p) const;

protected:
    double top = 0.0;
    double left = 0.0;
    double height = 0.0;
    double width = 0.0;
};
