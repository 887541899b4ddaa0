/*
 * Writes an element's description from a format kept in an XML file. The constructor reads the
 * file and remembers its parameter node; ApplyToElement then chooses a template name and values by
 * the type of the single component, and ApplyTemplate fetches the format, checks it and fills it
 * in. The format reaches a printf-style call, so IsUsableTemplate has to accept it first: a
 * conversion without a matching double would read arguments that were not passed.
 */
#include "editor/model/Templates/CDescriptionTemplate.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/UXML.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"

#include <cstring>
#include <string>

namespace
{
constexpr const char* kUnsupportedTitle = "Unsupported Element";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits from at; false when there are more than the number can take.
bool SkipBoundedNumber(std::string_view format, size_t& at)
{
    // The limit is tested after each digit, so value never passes 2559 (255 * 10 + 9) and cannot
    // overflow. No digits at all is accepted too, as in "%f" or "%.f".
    size_t value = 0;
    for (; at < format.size() && IsDigit(format[at]); ++at) {
        value = value * 10 + size_t(format[at] - '0');
        if (value > CDescriptionTemplate::kMaxTemplate) {
            return false;
        }
    }
    return true;
}
} // namespace

CDescriptionTemplate::CDescriptionTemplate(const std::filesystem::path& file)
    : mDocument(std::make_unique<CXMLDocument>())
{
    mDocument->Read(file);
    const CXMLNode* parameter = mDocument->GetNodeByKey("Parameter");
    // The node is a plain pointer obtained from mDocument, which is why the document is kept as a
    // member and not dropped after reading.
    if (dynamic_cast<const CXMLElementNode*>(parameter)) {
        mParameterNode = parameter;
    }
}

CDescriptionTemplate::~CDescriptionTemplate() = default;

bool CDescriptionTemplate::ApplyToElement(CCompositeItemGeometry* element)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "No element to describe");
    if (!mParameterNode) {
        VKUAlerts::ShowInternalError("No parameter root node.");
        return false;
    }
    // ApplyTemplate writes to this member, so it is set before any template is applied.
    // ApplyCurvedTrackTemplate called before any ApplyToElement finds it null and returns false.
    mElement = element;
    if (element->GetNumberOfBIGs() != 1) {
        VKUAlerts::ShowAlert(kUnsupportedTitle, "Composite elements not yet supported.");
        return false;
    }
    const CBasicItemGeometry* component = element->GetBIGAtIndex(0);
    if (const auto* straight = dynamic_cast<const CStraightBIG*>(component)) {
        return ApplyTemplate("StraightTrackTemplate", {straight->GetLength()});
    }
    if (const auto* curve = dynamic_cast<const CCurveBIG*>(component)) {
        return ApplyCurvedTrackTemplate(curve);
    }
    if (const auto* flex = dynamic_cast<const CFlexTrackBIG*>(component)) {
        return ApplyTemplate("FlexTrackTemplate", {flex->GetMaxLength()});
    }
    VKUAlerts::ShowAlert(kUnsupportedTitle, "No description available for this type of single component.");
    return false;
}

bool CDescriptionTemplate::ApplyCurvedTrackTemplate(const CCurveBIG* curve)
{
    CErr::CheckNull(curve, __PRETTY_FUNCTION__, "No curve to describe");
    // The order matters: the first conversion of the template receives the radius, the second the
    // arc angle.
    return ApplyTemplate("CurvedTrackTemplate", {curve->GetRadius(), curve->GetArcAngle()});
}

bool CDescriptionTemplate::ApplyTemplate(std::string_view templateName, std::initializer_list<double> values)
{
    if (!mElement || !mParameterNode) {
        return false;
    }
    // One byte more than the longest template, for the terminating zero.
    char format[kMaxTemplate + 1];
    if (!UXML::GetValueAsStringForElementChildNode(mParameterNode, templateName, format, sizeof format) ||
        !IsUsableTemplate(format, int(values.size()))) {
        return false;
    }
    // IsUsableTemplate accepts only one or two values, so value[1] exists whenever the size is not
    // 1.
    const double* value = values.begin();
    // The checked format takes exactly these doubles; the text grows to the size it needs.
    std::string description =
        values.size() == 1 ? VKUStr::Format(format, value[0]) : VKUStr::Format(format, value[0], value[1]);
    // A short template can still give a long text, as a width of up to 255 is allowed for each
    // conversion.
    if (description.size() > kMaxTemplate) {
        description.resize(kMaxTemplate);
    }
    mElement->SetDescription(description);
    return true;
}

bool CDescriptionTemplate::IsUsableTemplate(std::string_view format, int valueCount)
{
    if (valueCount < 1 || valueCount > 2 || format.size() > kMaxTemplate) {
        return false;
    }
    // "50%% of %.1f mm" counts one conversion, as "%%" is skipped as a pair; "%g x %g" counts two.
    int conversions = 0;
    size_t at = 0;
    while (at < format.size()) {
        if (format[at++] != '%') {
            continue;
        }
        if (at < format.size() && format[at] == '%') {
            ++at;
            continue;
        }
        // strchr also finds the terminating zero of its list, so a zero character in the format
        // has to be ruled out separately, here and at the conversion letter.
        while (at < format.size() && std::strchr("-+ #0", format[at]) && format[at] != '\0') {
            ++at;
        }
        if (!SkipBoundedNumber(format, at)) {
            return false;
        }
        if (at < format.size() && format[at] == '.') {
            ++at;
            if (!SkipBoundedNumber(format, at)) {
                return false;
            }
        }
        // "l" changes nothing for a double.
        if (at < format.size() && format[at] == 'l') {
            ++at;
        }
        // A '*' or a position ends here: in "%1$f" the 1 is taken as a width and the '$' is no
        // conversion letter, so the format is refused.
        if (at >= format.size() || !std::strchr("fFeEgGaA", format[at]) || format[at] == '\0') {
            return false;
        }
        ++at;
        ++conversions;
    }
    return conversions == valueCount;
}
