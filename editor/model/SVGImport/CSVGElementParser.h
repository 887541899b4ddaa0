#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "platform/system/MacTypes.h"

#include <cstddef>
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
// and a value without a leading number reads as 0. A number that is not finite, or a shape
// with a point beyond kMaxCoordinate, is never taken: the shape is refused and builds
// nothing, so no point far outside any layout reaches the element's boxes, sums and views.
class CSVGElementParser
{
public:
    enum class EOutcome
    {
        Nothing,      // the element gave no component (no points attribute, a lone moveto, ...)
        Built,        // its components were appended
        Refused,      // a number or a point was not acceptable; nothing was appended
        Full,         // the target element has no room for them; nothing was appended
        TooManyPoints // the element would hold more than kMaxPoints; nothing was appended
    };

    // SVG user units are millimetres. A piece of a library lies on a layout, and no layout
    // is larger than 1000 m a side.
    static constexpr double kMaxCoordinate = 1e6;
    // The points all polygons of one element may hold together: far more than any outline
    // needs, few enough that the element is drawn at once in every view.
    static constexpr std::size_t kMaxPoints = 100000;

    virtual ~CSVGElementParser();
    CSVGElementParser(const CSVGElementParser&) = delete;
    CSVGElementParser& operator=(const CSVGElementParser&) = delete;

    EOutcome GetOutcome() const { return mOutcome; }
    SInt32 GetLineThickness() const { return mLineThickness; }

    // The number at the start of a Mac Roman text, or nothing when it is not acceptable.
    static std::optional<double> ReadNumber(std::string_view text);
    // The points of a polygon component (flexible tracks included); 0 for other kinds.
    static std::size_t PointsOf(const CBasicItemGeometry& component);

protected:
    // Reads the line thickness: "stroke-width" rounded down, at least 1 and at most
    // CPolyBIG::kMaxLineThickness; 1 without it.
    CSVGElementParser(const CXMLElementNode& node, CCompositeItemGeometry* element);

    // The attribute's value in Mac Roman; nothing when the attribute is absent or its value
    // has a character Mac Roman lacks (it then counts as absent).
    std::optional<std::string> GetAttributeText(std::string_view name) const;
    // Sets value when the attribute is present and returns whether it was; an unacceptable
    // number refuses the shape (the value is then 0).
    bool ReadAttribute(std::string_view name, double& value);
    void Refuse() { mOutcome = EOutcome::Refused; }
    void MarkFull() { mOutcome = EOutcome::Full; }
    void MarkTooManyPoints() { mOutcome = EOutcome::TooManyPoints; }
    bool IsRefused() const { return mOutcome == EOutcome::Refused; }
    // Room for that many more components in the target element.
    bool HasRoomFor(int count) const;
    // Room for that many more polygon points in the target element.
    bool HasRoomForPoints(std::size_t count) const;
    // A polygon of the line thickness without points, both joints disabled.
    std::unique_ptr<CPolyBIG> NewPolygon(bool closed) const;
    // Appends the component unless the shape was refused; a point beyond kMaxCoordinate
    // refuses it, and without room (for the component or its points) the outcome says so; a
    // component not appended is destroyed.
    void Append(std::unique_ptr<CBasicItemGeometry> component);

    CCompositeItemGeometry* const mElement;

private:
    const CXMLElementNode& mNode;
    // The polygon points the element held when the shape began.
    std::size_t mElementPoints = 0;
    SInt32 mLineThickness = 1;
    EOutcome mOutcome = EOutcome::Nothing;
};
