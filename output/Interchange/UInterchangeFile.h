#pragma once

#include "foundation/CPoint/CPoint.h"
#include "platform/system/MacTypes.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CGradeVector;
class CJoint;
class CWorksheet;
class CXMLStreamWriter;

// What both versions of the interchange file share: the identifiers of the track elements,
// the junction types, the value forms, the file names and the safe writing of the document.
class UInterchangeFile
{
public:
    static constexpr const char* kRootName = "SimpleLayoutInterchangeFormat";
    static constexpr const char* kSuffix = "slif";
    static constexpr const char* kPictureSuffix = "png";

    // Identifiers 1..N of the track elements in layout order; other elements have none.
    using TItemToIDMap = std::map<const CCompositeItemGeometry*, int>;
    static void BuildItemToIDMap(const CWorksheet& worksheet, TItemToIDMap& map);
    // 0 for an element without identifier.
    static int IdentifierOf(const TItemToIDMap& map, const CCompositeItemGeometry* element);
    // Whether the joint is connected; then id is the identifier of the element owning its peer
    // (0 when that element has none).
    static bool ConnectionOf(const CJoint* joint, const TItemToIDMap& map, int& id);

    // The junction type of an element of these straight (flex included), curve and joint counts.
    static const char* JunctionType(int straights, int curves, int joints);
    // The number of 10 mm steps a flex track of this curve length is sampled in: at least 1,
    // so that a short (or unmeasurable) track still writes its two ends.
    static int CurveSteps(double length);

    // "%.2f" whatever the locale, where "0.00" becomes "0" (and "-0.00" stays).
    static void AppendCoordinate(std::string& out, double value);
    // x, y and z joined by commas.
    static std::string FormatPoint(double x, double y, double z);
    // "1:87" and so on; 1:1 for the custom scale and unknown codes.
    static std::string ScaleFactorText(SInt32 scale);
    // A text of the model (Mac Roman) without the characters an XML 1.0 document cannot hold
    // (the control characters other than tab, line feed and carriage return).
    static std::string XMLSafeText(std::string_view macRoman);

    // The name the user knows the layout by, without the layout extension (Mac Roman); the
    // untitled name for a layout never saved.
    static std::string LayoutName(const CWorksheet& worksheet);
    // The file with "." and the suffix appended unless its extension already is the suffix.
    static std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);
    // Whether the export may write the file: no after an alert when a folder has its name;
    // yes when it is the file the user chose in the save dialog (which asked already) or
    // does not exist; otherwise the user is asked.
    static bool MayReplace(const std::filesystem::path& file, const std::filesystem::path& chosen);
    // Writes the file safely with what the function writes, as it writes it; a failure is
    // told (with the path and the reason) and gives false, leaving an existing file as it was.
    static bool WriteFile(const std::filesystem::path& file, const std::function<void(CXMLStreamWriter&)>& write);
    // The path as the status line and the alerts show it (Mac Roman).
    static std::string DisplayPath(const std::filesystem::path& file);

    // The declaration: version and encoding (UTF-8).
    static void WriteDeclaration(CXMLStreamWriter& out);
    // Leaf elements. Every value is a text of its own element; the format has no attributes.
    static void AddInteger(CXMLStreamWriter& out, std::string_view name, int value);
    // "%.5f"
    static void AddReal(CXMLStreamWriter& out, std::string_view name, double value);
    // A text of the model (Mac Roman), made safe for XML.
    static void AddText(CXMLStreamWriter& out, std::string_view name, std::string_view macRoman);
    static void AddPoint(CXMLStreamWriter& out, std::string_view name, double x, double y, double z);

    // The track writing both versions share. Where they differ (the ends of a piece, the form
    // of a flex track's points) each version passes its own writer. Each writes inside the
    // element that is open.
    using TTrackEnds = std::function<void(CBasicItemGeometry* component)>;
    using TPointWriter = std::function<void(const CPoint& point, int index)>;
    using TComponentWriter = std::function<void(CBasicItemGeometry* component)>;

    // How a track element is written: as one piece of its kind, as a junction, or not at all.
    enum class ETrackShape
    {
        kNone,
        kStraight,
        kCurve,
        kFlex,
        kJunction
    };
    static ETrackShape ShapeOf(CCompositeItemGeometry* element);
    // The product number: the element's name as the layout holds it. A generic flex track
    // holds a name made in the user's language and length unit; it is written as that name
    // in English and millimetres ("Flex Track, max. 500.0 mm"), the same in every language.
    static std::string ProductNumber(const CCompositeItemGeometry* element);
    static constexpr const char* kGenericFlexName = "Flex Track, max. ";

    // "Modelscales" with a "Scale" for each scale of the layout's track.
    static void AddModelScales(CXMLStreamWriter& out, const CWorksheet& worksheet);
    // A count of -1 or 0 writes no "TrackCount".
    static void AddScale(CXMLStreamWriter& out, SInt32 scale, int count);
    // "Type" of the junction; returns its number of straights and curves.
    static int AddJunctionType(CXMLStreamWriter& out, CCompositeItemGeometry* element);
    // The junction's curves and straights in their order; flex tracks, shapes and texts of a
    // junction are not written.
    static void ForEachJunctionTrack(CCompositeItemGeometry* element, const TComponentWriter& curve,
                                     const TComponentWriter& straight);
    // "StartConnectsTo" and "EndConnectsTo" of the connected ends.
    static void AddConnections(CXMLStreamWriter& out, CBasicItemGeometry* component, const TItemToIDMap& map);

    // The track pieces with their ends and what both versions write of them, each with its
    // element left open for what the version adds (the caller closes it: the piece's entity
    // name). A component of another kind is an internal error, told, and writes nothing
    // (false).
    static bool OpenStraightTrack(CXMLStreamWriter& out, CBasicItemGeometry* component, const TTrackEnds& ends);
    static bool OpenCurvedTrack(CXMLStreamWriter& out, CBasicItemGeometry* component, const TTrackEnds& ends);
    // The control points and the curve sampled in 10 mm steps, each moved by the position; a
    // null grade leaves the curve level. Written whole.
    static void AddFlexTrack(CXMLStreamWriter& out, CBasicItemGeometry* component, const CPoint& position, double angle,
                             const CGradeVector* grade, const TTrackEnds& ends, const TPointWriter& point);

    static constexpr std::string_view kStraightTrack = "StraightTrack";
    static constexpr std::string_view kCurvedTrack = "CurvedTrack";
};
