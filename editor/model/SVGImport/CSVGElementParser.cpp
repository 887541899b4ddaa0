#include "editor/model/SVGImport/CSVGElementParser.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <cmath>

CSVGElementParser::CSVGElementParser(const CXMLElementNode& node, CCompositeItemGeometry* element)
    : mElement(element), mNode(node)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "No target element for the SVG shape");
    double strokeWidth = 1.0;
    if (ReadAttribute("stroke-width", strokeWidth)) {
        mLineThickness = SInt32(std::max(std::floor(strokeWidth), 1.0));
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
        return false;
    }
    std::optional<double> number = ReadNumber(*text);
    if (!number) {
        Refuse();
    }
    value = number.value_or(0.0);
    return true;
}

bool CSVGElementParser::HasRoomFor(int count) const
{
    return mElement->GetNumberOfBIGs() + count <= CCompositeItemGeometry::kMaxComponents;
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
    if (IsRefused() || mOutcome == EOutcome::Full) {
        return;
    }
    if (!mElement->AppendBIG(component)) {
        mOutcome = EOutcome::Full;
        return;
    }
    mOutcome = EOutcome::Built;
}
