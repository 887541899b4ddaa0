#include "editor/model/CElementScale.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/URailConstants.h"

#include <cmath>

CElementScale& CElementScale::Instance()
{
    static CElementScale instance;
    return instance;
}

void CElementScale::Begin(CCompositeItemGeometry& element)
{
    mElement = &element;
    mFactor = 1.0;
    DRect box;
    element.CalcBoundingBox(box, 1.0);
    // An element without components has an inverted box: no extent.
    mWidth = std::max(box.right - box.left, 0.0);
    mHeight = std::max(box.bottom - box.top, 0.0);
    mScaleFactor = URailConstants::GetModelScale(element.GetModelScale());
}

CElementScale::tFields CElementScale::Fields() const
{
    tFields fields;
    fields.factor = mFactor;
    if (mElement) {
        DRect box;
        mElement->CalcBoundingBox(box, mPrototypeMode ? mFactor / mScaleFactor : mFactor);
        fields.width = std::max(box.right - box.left, 0.0);
        fields.height = std::max(box.bottom - box.top, 0.0);
    }
    return fields;
}

bool CElementScale::SizeEdited(double value, double size)
{
    if (!(size > 0.0)) {
        return false;
    }
    double factor = value / size;
    if (mPrototypeMode) {
        factor *= mScaleFactor;
    }
    if (!std::isfinite(factor)) {
        return false;
    }
    mFactor = factor;
    return true;
}

bool CElementScale::WidthEdited(double value)
{
    return SizeEdited(value, mWidth);
}

bool CElementScale::HeightEdited(double value)
{
    return SizeEdited(value, mHeight);
}

bool CElementScale::FactorEdited(double value)
{
    if (!std::isfinite(value)) {
        return false;
    }
    mFactor = std::fabs(value);
    return true;
}

bool CElementScale::End(bool ok)
{
    mFactor = std::fabs(mFactor);
    CCompositeItemGeometry* element = mElement;
    mElement = nullptr;
    if (!ok) {
        return false;
    }
    if (element && mFactor > 0.0) {
        element->Scale(mFactor);
    }
    return true;
}
