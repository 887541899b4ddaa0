#pragma once

#include "foundation/CXMLDocument/CXMLDocument.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

class CCompositeItemGeometry;
class CXMLElementNode;

// One conversion of an SVG file into the components of an element. The small part of SVG
// that is understood: path, rect, circle, line, polyline and polygon (also inside groups),
// "stroke-width", and title and desc for the element's name and description. User units are
// millimetres; transforms, the view box, styles and units after numbers are ignored; other
// elements are only counted. The file is read through the XML document model (entities
// resolved and bounded, nothing external fetched, nesting bounded), and each shape is
// converted as soon as it has been read: the first shape past a limit (the components and
// points an element takes, where a piece can lie) ends the reading there.
//
// The element is not owned; on any result but kSuccess it is left without components, and
// the caller discards it.
class CSVGConverter
{
public:
    enum EResult
    {
        kSuccess = 0,
        kCannotRead = 1,
        kNotWellFormed = 2, // not well-formed XML, or no top-level node
        kNoSVGRoot = 3,     // no top-level element named svg, in any case
        kNoComponent = 4,
        // More components than an element takes: refused rather than cut.
        kTooManyComponents = 5,
        // A number that is not finite, or a point farther out than a piece can lie.
        kOutOfRange = 6,
        // More polygon points than an element takes (CSVGElementParser::kMaxPoints).
        kTooManyPoints = 7,
        // A file larger than kMaxFileSize: not read at all.
        kTooLarge = 8
    };
    // The largest file read. The points an element takes fit in a few megabytes of path
    // data; reading and parsing a file of a hundred would keep the user waiting for seconds
    // before its refusal.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;
    // The counters, in the order the summary shows them.
    enum ECounter
    {
        kPaths,
        kRects,
        kCircles,
        kLines,
        kPolylines,
        kPolygons,
        kOthers,
        kCounterCount
    };

    // Reads the file and converts it into the element; anything but a regular file (a folder,
    // a named pipe, a device) is not opened and gives kCannotRead.
    CSVGConverter(const std::filesystem::path& file, CCompositeItemGeometry* element);
    // Converts the bytes of an SVG file already read.
    CSVGConverter(CCompositeItemGeometry* element, std::string_view svgData);
    CSVGConverter(const CSVGConverter&) = delete;
    CSVGConverter& operator=(const CSVGConverter&) = delete;

    EResult GetResult() const { return mResult; }
    int GetCount(ECounter counter) const { return mCounters[counter]; }
    const std::array<int, kCounterCount>& GetCounters() const { return mCounters; }
    // Shapes refused because a number in them was not finite or a point lay too far out;
    // any refuses the file (kOutOfRange).
    int GetRefusedShapes() const { return mRefusedShapes; }

    // The element name for an SVG file: its name in Mac Roman, cut before the first ".svg"
    // in any case, at most 31 characters.
    static std::string GetElementNameForFile(const std::filesystem::path& file);

private:
    void Convert(const CXMLDocument::ByteSource& source);
    // Whether the root element is svg, in any case.
    bool CheckSVGRoot(const CXMLElementNode& root);
    // One element below the root, at its end tag: its descendants were converted before it.
    void ConvertElement(const CXMLElementNode& element);
    // The result, and no components.
    void Refuse(EResult result);

    CCompositeItemGeometry* mElement;
    EResult mResult = kSuccess;
    std::array<int, kCounterCount> mCounters{};
    int mRefusedShapes = 0;
    // The first refusal or lack of room ends the walk: the file is refused whole.
    EResult mStop = kSuccess;
};
