/*
 * Builds the polygon of an SVG rect entirely in the constructor, from the node's attributes and
 * the line thickness, and hands it to the base class with Append.
 */
#include "editor/model/SVGImport/CSVGRectElementToPolyBIG.h"

#include "editor/model/Generators/UPolyFactory.h"

#include <algorithm>

CSVGRectElementToPolyBIG::CSVGRectElementToPolyBIG(const CXMLElementNode& node, CCompositeItemGeometry* element)
    : CSVGElementParser(node, element)
{
    ReadAttribute("x", mX);
    ReadAttribute("y", mY);
    ReadAttribute("width", mWidth);
    ReadAttribute("height", mHeight);
    const bool hasRx = ReadAttribute("rx", mRx);
    const bool hasRy = ReadAttribute("ry", mRy);
    mRounded = hasRx || hasRy;
    if (IsRefused()) {
        return;
    }
    // With rx 2 and ry 5 the corners get radius 5, since the factory is given a single radius for
    // both directions.
    std::unique_ptr<CPolyBIG> rect =
        mRounded ? UPolyFactory::RoundedRect(mWidth, mHeight, std::max(mRx, mRy), GetLineThickness())
                 : UPolyFactory::Rect(mWidth, mHeight, GetLineThickness());
    rect->SetItemXOffset(mX);
    rect->SetItemYOffset(mY);
    Append(std::move(rect));
}

CSVGRectElementToPolyBIG::~CSVGRectElementToPolyBIG() = default;
