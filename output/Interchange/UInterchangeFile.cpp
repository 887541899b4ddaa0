/*
 * Turns a layout's track elements into the pieces of an XML interchange document, using the stream
 * writer that the caller passes in. A caller first numbers the elements with BuildItemToIDMap and
 * hands that map back when connections are written, so a reference can name an element that comes
 * later in the document. ShapeOf decides how an element is written, and the track writers then
 * emit the shared values, calling back for whatever the caller writes its own way. Numbers go
 * through locale-independent conversion as plain ASCII, while texts of the model are filtered and
 * converted from Mac Roman to UTF-8. The functions keep no state between calls: everything lives
 * in the arguments.
 */
#include "output/Interchange/UInterchangeFile.h"

#include "output/Interchange/InterchangeIds.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UComponentCounts.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/UFlextrack.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Stock/UElementStatistics.h"
#include "Source/Utilities/Geometry/UBezier.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLStreamWriter.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A flex track longer than 1 km of 10 mm steps comes only from a damaged file; its points are
// not worth a document of millions of elements.
constexpr int kMaxCurveSteps = 100000;
} // namespace

// Numbering starts at 1 so that 0 stays free to mean "no identifier". Numbers follow the order of
// GetElements, so reordering the layout's elements changes them, and a map has to be built again
// after the layout changes. Its keys are bare element pointers, which it does not own.
void UInterchangeFile::BuildItemToIDMap(const CWorksheet& worksheet, TItemToIDMap& map)
{
    map.clear();
    int next = 1;
    for (const CDDItem* pane : worksheet.GetElements()) {
        CErr::CheckNull(pane, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
        const CCompositeItemGeometry* element = pane->GetElement();
        CErr::CheckNull(element, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
        if (UElementInspector::IsTrackElement(element)) {
            map.emplace(element, next++);
        }
    }
}

int UInterchangeFile::IdentifierOf(const TItemToIDMap& map, const CCompositeItemGeometry* element)
{
    const auto found = map.find(element);
    return found == map.end() ? 0 : found->second;
}

// On false, id is left untouched, so callers may read it only after true. A peer without an owner,
// or with an owner that is not in the map, still counts as connected and yields 0.
bool UInterchangeFile::ConnectionOf(const CJoint* joint, const TItemToIDMap& map, int& id)
{
    const CJoint* peer = joint != nullptr ? joint->GetConnection() : nullptr;
    if (peer == nullptr) {
        return false;
    }
    const CDDItem* owner = peer->GetOwner();
    id = owner != nullptr ? IdentifierOf(map, owner->GetElement()) : 0;
    return true;
}

// The order of the tests matters, as the later ones are looser. With 4 joints, 2 straights and 0
// curves make a crossing and 2 and 2 a double slip, and any other mix, such as 1 and 2, falls
// through to the triple turnout. With 3 joints, 1 straight and 2 curves miss the plain test
// because it wants exactly one curve, and become a curved turnout.
const char* UInterchangeFile::JunctionType(int straights, int curves, int joints)
{
    if (straights == 2 && curves == 0 && joints == 4) {
        return "TurnoutTypeCrossing";
    }
    if (straights == 2 && curves == 2 && joints == 4) {
        return "TurnoutTypeDoubleSlip";
    }
    if (straights >= 1 && curves == 1 && joints == 3) {
        return "TurnoutTypePlain";
    }
    if (curves == 2 && joints == 3) {
        return "TurnoutTypeCurved";
    }
    if (joints == 4) {
        return "TurnoutTypeTriple";
    }
    return "ComplexCompoundType";
}

int UInterchangeFile::CurveSteps(double length)
{
    // Also false for NaN: such a track writes its two ends.
    if (!(length >= 10.0)) {
        return 1;
    }
    // Rounding down makes a step 10 mm or longer, never shorter, below the cap: 505 mm gives 50
    // steps of about 10.1 mm, and 19 mm gives a single one.
    const double steps = std::floor(length / 10.0);
    // The comparison is made in double before the cast, because converting a value too large for
    // int is undefined. An infinite length ends at the cap this way.
    return steps >= double(kMaxCurveSteps) ? kMaxCurveSteps : int(steps);
}

namespace
{
// Hundredths of a value, when the value in hundredths (as multiplied) lies clearly nearer one
// whole number than any other: then that number is the value's correct rounding, as the exact
// value lies on the same side of every half. Values near a half, and huge or non-finite ones,
// give nothing.
std::optional<std::int64_t> ClearHundredths(double value)
{
    const double hundredths = value * 100.0;
    // Written as a negated "less than" so that NaN, for which every comparison is false, is turned
    // away together with infinities and huge values.
    if (!(std::fabs(hundredths) < 1e15)) {
        return std::nullopt;
    }
    const double nearest = std::nearbyint(hundredths);
    // Four units in the last place of the product, and more: the product's own rounding.
    const double margin = std::fabs(hundredths) * 1e-15 + 1e-300;
    // 12.344 gives about 1234.4, which is 0.4 from 1234 and so 0.1 clear of the half: accepted.
    // 12.345 gives about 1234.5, where the rounding of the product could have moved it across the
    // half, so the general conversion has to decide from the exact value.
    if (0.5 - std::fabs(hundredths - nearest) <= margin) {
        return std::nullopt;
    }
    return std::int64_t(nearest);
}

// A coordinate written at out (which has room for 400 characters); its end. "%.2f" of the
// value: a terrain grid writes millions of them, so the common value goes through whole
// numbers, the rest through the general conversion.
char* PutCoordinate(char* out, double value)
{
    char* end = nullptr;
    if (const std::optional<std::int64_t> hundredths = ClearHundredths(value)) {
        end = out;
        // The sign is taken from the value itself, since -0.001 rounds to the integer 0 and would
        // lose it. The general conversion writes "-0.00" there, and both paths must give the same
        // text.
        if (std::signbit(value)) {
            *end++ = '-';
        }
        // From here the digits are written without a sign: for -12.344 the magnitude is 1234, so
        // 1234 / 100 gives "12", then come the point, "3" and "4", making "-12.34".
        const std::uint64_t magnitude = std::uint64_t(*hundredths < 0 ? -*hundredths : *hundredths);
        end = std::to_chars(end, out + 400, magnitude / 100).ptr;
        *end++ = '.';
        *end++ = char('0' + magnitude % 100 / 10);
        *end++ = char('0' + magnitude % 10);
    } else {
        // The largest double has 309 digits before the point, so with sign, point and two decimals
        // it needs 313 characters and fits in the 400.
        end = std::to_chars(out, out + 400, value, std::chars_format::fixed, 2).ptr;
    }
    // The length test comes first so that memcmp reads just characters that were written; it also
    // keeps "10.00" and "-0.00" from matching.
    if (end - out == 4 && std::memcmp(out, "0.00", 4) == 0) {
        *out = '0';
        return out + 1;
    }
    return end;
}

// Formats a point in a buffer on the stack, sparing a heap allocation for each of the many points
// of a document.
struct SPointText
{
    // Room for three coordinates of up to 400 characters and the two commas. The text is not
    // null-terminated; size marks its end.
    char text[3 * 400 + 2];
    std::size_t size;

    SPointText(double x, double y, double z)
    {
        char* end = PutCoordinate(text, x);
        *end++ = ',';
        end = PutCoordinate(end, y);
        *end++ = ',';
        end = PutCoordinate(end, z);
        size = std::size_t(end - text);
    }
    // The view points into this object and must not outlive it. Using it on a temporary is fine
    // within one full expression, as FormatPoint and AddPoint do.
    std::string_view View() const { return {text, size}; }
};
} // namespace

void UInterchangeFile::AppendCoordinate(std::string& out, double value)
{
    char text[400];
    out.append(text, PutCoordinate(text, value));
}

std::string UInterchangeFile::FormatPoint(double x, double y, double z)
{
    return std::string(SPointText(x, y, z).View());
}

// The stored ratio is inverted to get the number after the colon. %G keeps six significant digits
// and drops trailing zeros, so a ratio of 1/87 prints "1:87" even when the division is off in its
// last bits.
std::string UInterchangeFile::ScaleFactorText(SInt32 scale)
{
    // The custom scale and unknown codes have the ratio 1.
    return VKUStr::Format("1:%G", 1.0 / URailConstants::GetModelScale(scale));
}

std::string UInterchangeFile::XMLSafeText(std::string_view macRoman)
{
    std::string text;
    text.reserve(macRoman.size());
    for (const char c : macRoman) {
        // Plain char may be signed, and then Mac Roman letters from 0x80 upwards would compare as
        // negative and be dropped as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            text += c;
        }
    }
    return text;
}

std::string UInterchangeFile::LayoutName(const CWorksheet& worksheet)
{
    std::string name;
    if (!worksheet.GetFileName(name)) {
        return VKUStr::GetCStrFromIndString(kUntitledLayoutName);
    }
    constexpr std::string_view kLayoutExtension = ".wkst";
    // The strict comparison keeps a name that consists of the extension alone, which would
    // otherwise become empty. "Yard.wkst" becomes "Yard"; the match is case-sensitive.
    if (name.size() > kLayoutExtension.size() && name.ends_with(kLayoutExtension)) {
        name.resize(name.size() - kLayoutExtension.size());
    }
    return name;
}

fs::path UInterchangeFile::WithSuffix(const fs::path& file, std::string_view suffix)
{
    if (file.has_extension() && file.extension().string() == "." + std::string(suffix)) {
        return file;
    }
    // The suffix is added behind an existing extension rather than replacing it: "yard.v2" becomes
    // "yard.v2.slif", so a dot in the user's name loses nothing.
    fs::path named = file;
    named += ".";
    named += std::string(suffix);
    return named;
}

bool UInterchangeFile::MayReplace(const fs::path& file, const fs::path& chosen)
{
    // Passing an error code keeps the file system queries from throwing. A status that cannot be
    // read counts as neither a folder nor an existing file, so the answer is then yes.
    std::error_code error;
    // No file can take a folder's place: asking to replace it as a file would be untrue.
    if (fs::is_directory(fs::status(file, error))) {
        VKUAlerts::ShowAlertStr(InterchangeIds::kNotWrittenTitle, InterchangeIds::kFolderInTheWayText,
                                DisplayPath(file).c_str());
        return false;
    }
    // Unlike the folder test above, symlink_status does not follow links, so a link whose target
    // is gone still counts as an existing file and the user is asked.
    if (file == chosen || !fs::exists(fs::symlink_status(file, error))) {
        return true;
    }
    const std::string name = MacRoman::FromUtf8(file.filename().string());
    return VKUAlerts::AskWithButtonsStr(InterchangeIds::kReplaceTitle, InterchangeIds::kReplaceButton,
                                        InterchangeIds::kCancelButton, InterchangeIds::kReplaceText, name.c_str());
}

bool UInterchangeFile::WriteFile(const fs::path& file, const std::function<void(CXMLStreamWriter&)>& write)
{
    const std::error_code failed = CXMLStreamWriter::WriteFile(file, write);
    if (failed) {
        VKUAlerts::ShowFileAlertStr(InterchangeIds::kNotWrittenTitle, InterchangeIds::kFileNotWrittenText, file,
                                    failed);
        return false;
    }
    return true;
}

std::string UInterchangeFile::DisplayPath(const fs::path& file)
{
    return MacRoman::FromUtf8(file.string());
}

void UInterchangeFile::WriteDeclaration(CXMLStreamWriter& out)
{
    out.Declaration(CXMLStreamWriter::kVersionAndEncoding);
}

// Numbers are ASCII, which is UTF-8 as it stands and needs no escaping.
void UInterchangeFile::AddInteger(CXMLStreamWriter& out, std::string_view name, int value)
{
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.PlainElement(name, std::string_view(text, std::size_t(end - text)));
}

void UInterchangeFile::AddReal(CXMLStreamWriter& out, std::string_view name, double value)
{
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 5).ptr;
    out.PlainElement(name, std::string_view(text, std::size_t(end - text)));
}

void UInterchangeFile::AddText(CXMLStreamWriter& out, std::string_view name, std::string_view macRoman)
{
    // Filtering comes before the conversion because XMLSafeText judges single Mac Roman bytes, not
    // UTF-8 sequences.
    out.Element(name, MacRoman::ToUtf8(XMLSafeText(macRoman)));
}

void UInterchangeFile::AddPoint(CXMLStreamWriter& out, std::string_view name, double x, double y, double z)
{
    out.PlainElement(name, SPointText(x, y, z).View());
}

// Exactly one straight or curve makes a single piece; a turnout with 1 straight and 1 curve is a
// junction. Flex tracks are counted among the straights, so a lone straight needs the extra test
// to tell the two apart.
UInterchangeFile::ETrackShape UInterchangeFile::ShapeOf(CCompositeItemGeometry* element)
{
    const int straights = UComponentCounts::GetNumberOfStraightComponents(element);
    const int curves = UComponentCounts::GetNumberOfCurveComponents(element);
    if ((straights == 1 && curves == 0) || (straights == 0 && curves == 1)) {
        if (curves == 1) {
            return ETrackShape::kCurve;
        }
        return UElementInspector::IsFlexElement(element) ? ETrackShape::kFlex : ETrackShape::kStraight;
    }
    return straights > 0 || curves > 0 ? ETrackShape::kJunction : ETrackShape::kNone;
}

std::string UInterchangeFile::ProductNumber(const CCompositeItemGeometry* element)
{
    // The cast gives null when the first component is no flex track, and the element's own name is
    // then used.
    const auto* flex = UElementInspector::IsGenericFlex(element)
                           ? dynamic_cast<const CFlexTrackBIG*>(element->GetBIGAtIndex(0))
                           : nullptr;
    if (flex == nullptr) {
        return element->GetName();
    }
    // The name the program gives a generic flex track follows the user's language and unit
    // (and is made again whenever the layout opens): the file names it in one form, in its
    // own unit, so the same layout reads the same from every program.
    char length[400];
    const auto end =
        std::to_chars(length, length + sizeof length, flex->GetMaxLength(), std::chars_format::fixed, 1).ptr;
    return std::string(kGenericFlexName) + std::string(length, end) + " mm";
}

void UInterchangeFile::AddModelScales(CXMLStreamWriter& out, const CWorksheet& worksheet)
{
    std::vector<CCompositeItemGeometry*> elements;
    elements.reserve(worksheet.GetElements().size());
    for (const CDDItem* pane : worksheet.GetElements()) {
        elements.push_back(pane->GetElement());
    }
    // The map is ordered by scale code, so the scales come out in ascending code order, whatever
    // the order of the elements.
    std::map<int, int> scales;
    UElementStatistics::GetModelScaleTrackStatistics(elements, scales);
    out.Open("Modelscales");
    for (const auto& [scale, count] : scales) {
        AddScale(out, scale, count);
    }
    out.Close("Modelscales");
}

void UInterchangeFile::AddScale(CXMLStreamWriter& out, SInt32 scale, int count)
{
    out.Open("Scale");
    AddText(out, "ScaleFactor", ScaleFactorText(scale));
    AddText(out, "ScaleName", URailConstants::GetModelScaleTxt(scale, true));
    if (count > 0) {
        AddInteger(out, "TrackCount", count);
    }
    out.Close("Scale");
}

int UInterchangeFile::AddJunctionType(CXMLStreamWriter& out, CCompositeItemGeometry* element)
{
    const int straights = UComponentCounts::GetNumberOfStraightComponents(element);
    const int curves = UComponentCounts::GetNumberOfCurveComponents(element);
    const int joints = UComponentCounts::GetNumberOfJoints(element);
    AddText(out, "Type", JunctionType(straights, curves, joints));
    return straights + curves;
}

void UInterchangeFile::ForEachJunctionTrack(CCompositeItemGeometry* element, const TComponentWriter& curve,
                                            const TComponentWriter& straight)
{
    // Kinds other than these two are skipped without an alert, as a junction may hold them
    // legitimately.
    for (int i = 0; i < element->GetNumberOfBIGs(); ++i) {
        CBasicItemGeometry* component = element->GetBIGAtIndex(i);
        if (dynamic_cast<CCurveBIG*>(component) != nullptr) {
            curve(component);
        } else if (dynamic_cast<CStraightBIG*>(component) != nullptr) {
            straight(component);
        }
    }
}

// A free end writes no element at all, whereas an end joined to something without an identifier
// writes 0. Joint 0 is the start and joint 1 the end.
void UInterchangeFile::AddConnections(CXMLStreamWriter& out, CBasicItemGeometry* component, const TItemToIDMap& map)
{
    int id = 0;
    if (ConnectionOf(component->GetJoint(0), map, id)) {
        AddInteger(out, "StartConnectsTo", id);
    }
    if (ConnectionOf(component->GetJoint(1), map, id)) {
        AddInteger(out, "EndConnectsTo", id);
    }
}

bool UInterchangeFile::OpenStraightTrack(CXMLStreamWriter& out, CBasicItemGeometry* component, const TTrackEnds& ends)
{
    auto* straight = dynamic_cast<CStraightBIG*>(component);
    // The check precedes Open, so a false return leaves the document unchanged and the caller must
    // not close anything. OpenCurvedTrack keeps the same rule.
    if (straight == nullptr) {
        VKUAlerts::ShowInternalError("Failed to look up CStraightBIG component.");
        return false;
    }
    out.Open(kStraightTrack);
    ends(straight);
    AddReal(out, "Length", straight->GetLength());
    return true;
}

bool UInterchangeFile::OpenCurvedTrack(CXMLStreamWriter& out, CBasicItemGeometry* component, const TTrackEnds& ends)
{
    auto* curve = dynamic_cast<CCurveBIG*>(component);
    if (curve == nullptr) {
        VKUAlerts::ShowInternalError("Failed to look up CCurveBIG component.");
        return false;
    }
    out.Open(kCurvedTrack);
    ends(curve);
    AddReal(out, "ArcAngle", curve->GetArcAngle());
    AddReal(out, "Radius", curve->GetRadius());
    return true;
}

// Points are computed around the piece's own origin, already rotated, and the position is added
// just as each is handed to the point writer. Indices passed to that writer start at 1.
void UInterchangeFile::AddFlexTrack(CXMLStreamWriter& out, CBasicItemGeometry* component, const CPoint& position,
                                    double angle, const CGradeVector* grade, const TTrackEnds& ends,
                                    const TPointWriter& point)
{
    auto* flex = dynamic_cast<CFlexTrackBIG*>(component);
    if (flex == nullptr) {
        VKUAlerts::ShowInternalError("Failed to look up CFlexTrackBIG component.");
        return;
    }
    out.Open("FlexTrack");
    ends(flex);

    std::vector<CPoint> controlPoints;
    // The factor 1.0 keeps the points at full size. These unshifted points serve below as the
    // input of the curve calculation too.
    flex->CalculateRotatedPointPositions(controlPoints, 1.0, angle);
    out.Open("BezierControlPoints");
    AddInteger(out, "PointCount", int(controlPoints.size()));
    for (std::size_t i = 0; i < controlPoints.size(); ++i) {
        point(controlPoints[i] + position, int(i) + 1);
    }
    out.Close("BezierControlPoints");

    const int steps = CurveSteps(UFlextrack::CalcBezierLength(flex));
    out.Open("BezierCurvePoints");
    // One more point than steps, as both ends are written: 505 mm gives 50 steps and 51 points.
    // The count precedes the points, so it must agree with the loop below.
    AddInteger(out, "PointCount", steps + 1);
    for (int i = 0; i <= steps; ++i) {
        CPoint p;
        // The parameter runs from 0 to 1 in equal parts. CurveSteps returns at least 1, which
        // keeps this division from being by zero.
        UBezier::CalculateCurvePoint(p, controlPoints, i * (1.0 / steps));
        // The grade is applied before the position is added, so it sees the point in the piece's
        // own coordinates; swapping the two would feed it layout coordinates. The control points
        // above are written without it.
        if (grade != nullptr) {
            UGrades::ApplyGradeToPoint(p, *grade);
        }
        point(p + position, i + 1);
    }
    out.Close("BezierCurvePoints");
    out.Close("FlexTrack");
}
