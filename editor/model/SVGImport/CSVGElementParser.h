#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "platform/system/MacTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CXMLElementNode;

// The base of the converters of one SVG element into components of an element. Each
// converter does its whole work in its constructor: it reads the attributes, builds the
// component and appends it to the target element; the caller then reads the outcome and
// destroys it.
//
// Numbers are read as atof reads them in the C locale: units after a number are dropped
// and a value without a leading number reads as 0. A number that is not finite or lies
// beyond kMaxCoordinate is never taken: the shape is refused and builds nothing, so no
// point far outside any layout reaches the element's boxes and sums.
class CSVGElementParser
{
public:
    enum class EOutcome
    {
        Nothing, // the element gave no component (no points attribute, a lone moveto, ...)
        Built,   // its components were appended
        Refused, // a number was not acceptable; nothing was appended
        Full     // the target element has no room for them; nothing was appended
    };

    // SVG user units are millimetres; no layout comes near a thousand kilometres.
    static constexpr double kMaxCoordinate = 1e9;

    virtual ~CSVGElementParser();
    CSVGElementParser(const CSVGElementParser&) = delete;
    CSVGElementParser& operator=(const CSVGElementParser&) = delete;

    EOutcome GetOutcome() const { return mOutcome; }
    SInt32 GetLineThickness() const { return mLineThickness; }

    // The number at the start of a Mac Roman text, or nothing when it is not acceptable.
    static std::optional<double> ReadNumber(std::string_view text);

protected:
    // Reads the line thickness: "stroke-width" rounded down, at least 1; 1 without it.
    CSVGElementParser(const CXMLElementNode& node, CCompositeItemGeometry* element);

    // The attribute's value in Mac Roman; nothing when the attribute is absent or its value
    // has a character Mac Roman lacks (it then counts as absent).
    std::optional<std::string> GetAttributeText(std::string_view name) const;
    // Sets value when the attribute is present and returns whether it was; an unacceptable
    // number refuses the shape (the value is then 0).
    bool ReadAttribute(std::string_view name, double& value);
    void Refuse() { mOutcome = EOutcome::Refused; }
    void MarkFull() { mOutcome = EOutcome::Full; }
    bool IsRefused() const { return mOutcome == EOutcome::Refused; }
    // Room for that many more components in the target element.
    bool HasRoomFor(int count) const;
    // A polygon of the line thickness without points, both joints disabled.
    std::unique_ptr<CPolyBIG> NewPolygon(bool closed) const;
    // Appends the component unless the shape was refused; without room the outcome is Full
    // and the component is destroyed.
    void Append(std::unique_ptr<CBasicItemGeometry> component);

    CCompositeItemGeometry* const mElement;

private:
    const CXMLElementNode& mNode;
    SInt32 mLineThickness = 1;
    EOutcome mOutcome = EOutcome::Nothing;
};
