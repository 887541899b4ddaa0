#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string_view>

class CCompositeItemGeometry;
class CCurveBIG;
class CXMLDocument;
class CXMLNode;

// The description templates of the control file "DescriptionTemplate.xml": below the first
// element named "Parameter", the elements "StraightTrackTemplate" (the straight's length),
// "CurvedTrackTemplate" (radius, arc angle) and "FlexTrackTemplate" (maximum length) each
// hold a printf-style format for the description of an element of that single component,
// millimetres and degrees, at most 255 characters of it used.
//
// The file is the user's to edit, so a template is used only when its conversions are
// exactly the floating-point conversions its values need ("%%" writes a percent sign);
// anything else (%n, %s, '*', positions, more or fewer values) counts as a missing template.
class CDescriptionTemplate
{
public:
    // The longest template and the longest formatted text used.
    static constexpr size_t kMaxTemplate = 255;

    explicit CDescriptionTemplate(const std::filesystem::path& file);
    ~CDescriptionTemplate();
    CDescriptionTemplate(const CDescriptionTemplate&) = delete;
    CDescriptionTemplate& operator=(const CDescriptionTemplate&) = delete;

    // Fills the element's description from the template of its single component; true when
    // it did (the caller then refreshes the displays and marks the library modified). A
    // file without "Parameter", an element of several components or of another type is
    // told in a note alert; a missing or unusable template leaves the element silently.
    bool ApplyToElement(CCompositeItemGeometry* element);
    bool ApplyCurvedTrackTemplate(const CCurveBIG* curve);

    // Whether the format's conversions are exactly valueCount floating-point conversions,
    // each with at most kMaxTemplate of width and precision written out in digits.
    static bool IsUsableTemplate(std::string_view format, int valueCount);

private:
    bool ApplyTemplate(std::string_view templateName, std::initializer_list<double> values);

    CCompositeItemGeometry* mElement = nullptr;
    std::unique_ptr<CXMLDocument> mDocument;
    const CXMLNode* mParameterNode = nullptr;
};
