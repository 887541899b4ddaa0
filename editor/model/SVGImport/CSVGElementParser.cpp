/*
 * Holds the steps the shape converters share: the constructor counts the points the element
 * already holds and reads the line thickness, then a derived constructor reads its attributes,
 * builds components and hands them to Append. A bad number only sets the outcome and returns, so a
 * derived constructor has to ask IsRefused before it builds. Append measures the finished
 * component and checks its points before the element gets it.
 */
#include "editor/model/SVGImport/CSVGElementParser.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CRect/DRect.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <cmath>

CSVGElementParser::CSVGElementParser(const CXMLElementNode& node, CCompositeItemGeometry* element)
    : mElement(element), mNode(node)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "No target element for the SVG shape");
    // Counted once here, so that each later room check is a subtraction and not a walk over the
    // components.
    for (int i = 0; i < element->GetNumberOfBIGs(); ++i) {
        mElementPoints += PointsOf(*element->GetBIGAtIndex(i));
    }
    // A width is no coordinate: any finite one is taken, within what a polygon holds (its
    // file keeps 1 to kMaxLineThickness).
    if (std::optional<std::string> text = GetAttributeText("stroke-width")) {
        const std::optional<double> width = VKUNum::ReadLeadingNumber(*text);
        if (!width) {
            Refuse();
            return;
        }
        // A huge width is cut to the maximum before it becomes an integer; 2.9 gives 2, and 0.4 or
        // -3 gives 1.
        mLineThickness = SInt32(std::clamp(std::floor(*width), 1.0, double(CPolyBIG::kMaxLineThickness)));
    }
}

CSVGElementParser::~CSVGElementParser() = default;

std::optional<double> CSVGElementParser::ReadNumber(std::string_view text)
{
    std::optional<double> value = VKUNum::ReadLeadingNumber(text);
    if (!value || std::fabs(*value) > kMaxCoordinate) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> CSVGElementParser::GetAttributeText(std::string_view name) const
{
    const std::string* value = mNode.GetAttribute(name);
    if (!value) {
        return std::nullopt;
    }
    return VKUStr::GetCStrFromCFStr(*value, kTextEncodingMacRoman);
}

bool CSVGElementParser::ReadAttribute(std::string_view name, double& value)
{
    std::optional<std::string> text = GetAttributeText(name);
    if (!text) {
        // The caller's value stays untouched, so a missing attribute keeps its default.
        return false;
    }
    std::optional<double> number = ReadNumber(*text);
    if (!number) {
        Refuse();
    }
    value = number.value_or(0.0);
    // True even for a refused number: it tells that the attribute was there, not that it was
    // usable.
    return true;
}

bool CSVGElementParser::HasRoomFor(int count) const
{
    return mElement->GetNumberOfBIGs() + count <= CCompositeItemGeometry::kMaxComponents;
}

bool CSVGElementParser::HasRoomForPoints(std::size_t count) const
{
    // Subtracting keeps the sum from wrapping, and the first test keeps the difference from going
    // below zero. With 99990 points held, 10 more fit and 11 do not.
    return count <= kMaxPoints && mElementPoints <= kMaxPoints - count;
}

std::unique_ptr<CPolyBIG> CSVGElementParser::NewPolygon(bool closed) const
{
    auto polygon = std::make_unique<CPolyBIG>();
    polygon->SpecifyPolyGeometry(0.0, 0.0, {}, 0.0, mLineThickness, kPolySubTypePolygon);
    polygon->SetPolyCloseFlag(closed);
    return polygon;
}

void CSVGElementParser::Append(std::unique_ptr<CBasicItemGeometry> component)
{
    // The first failure stands and drops whatever follows; Built passes, because one path can
    // append several polygons.
    if (mOutcome != EOutcome::Nothing && mOutcome != EOutcome::Built) {
        return;
    }
    // Relative steps add up, and so do an offset and a size: what counts is where the
    // component's points end up.
    DRect box;
    component->CalcBoundingBox(box, 1.0, 0.0);
    const bool empty = !(box.left <= box.right && box.top <= box.bottom);
    if (!empty && !(std::fabs(box.left) <= kMaxCoordinate && std::fabs(box.right) <= kMaxCoordinate &&
                    std::fabs(box.top) <= kMaxCoordinate && std::fabs(box.bottom) <= kMaxCoordinate)) {
        Refuse();
        return;
    }
    const std::size_t points = PointsOf(*component);
    if (!HasRoomForPoints(points)) {
        MarkTooManyPoints();
        return;
    }
    if (!mElement->AppendBIG(component)) {
        mOutcome = EOutcome::Full;
        return;
    }
    // Keeps the count right for the next polygon of the same shape.
    mElementPoints += points;
    mOutcome = EOutcome::Built;
}

std::size_t CSVGElementParser::PointsOf(const CBasicItemGeometry& component)
{
    const auto* polygon = dynamic_cast<const CPolyBIG*>(&component);
    return polygon != nullptr ? std::size_t(std::max(polygon->GetNumberOfPoints(), 0)) : 0;
}
