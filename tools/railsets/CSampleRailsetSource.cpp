/*
 * Turns an XML description of a rail set into a CRailSet filled with pieces. Read parses the file,
 * ReadHeader makes the library from the root's attributes, and BuildPiece makes one composite per
 * child element through AddTrack, AddShapes or AddGenerated. The header comes first because the
 * pieces take scale, gauge, trackbed and rail width from the library. CAttributes notes a fault
 * instead of stopping, so code that reads through it has to ask Error() afterwards; Fail turns a
 * fault into an entry of mErrors. TakeLibrary then hands the library to the caller.
 */
#include "tools/railsets/CSampleRailsetSource.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/Generators/CMacroCTurnout.h"
#include "editor/model/Generators/CMacroCrossing.h"
#include "editor/model/Generators/CMacroLRTurnout.h"
#include "editor/model/Generators/CMacroTTurnout.h"
#include "editor/model/Generators/CMacroTurntable.h"
#include "editor/model/Generators/UPolyFactory.h"
#include "editor/model/UKBELibraryOps.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "platform/system/MacRoman.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace
{
// The attributes of one element of the description, read in the C locale.
class CAttributes
{
public:
    // Keeps a reference to the node, so a reader must not outlive the document it reads from.
    explicit CAttributes(const CXMLElementNode& node) : mNode(node) {}

    // Mac Roman.
    std::optional<std::string> Text(std::string_view name) const
    {
        // A null pointer means the attribute is absent, which is no fault here; the caller decides
        // through a fallback or Required.
        const std::string* value = mNode.GetAttribute(name);
        if (!value) {
            return std::nullopt;
        }
        bool lossless = true;
        std::string text = MacRoman::FromUtf8(*value, &lossless);
        // The converted text is still returned, so the loss shows only to a caller that checks
        // Error().
        if (!lossless) {
            mError = "\"" + std::string(name) + "\" holds a character Mac Roman lacks";
        }
        return text;
    }
    // The fallback replaces an absent attribute only; one that is present but empty stays an empty
    // string.
    std::string Text(std::string_view name, std::string_view fallback) const
    {
        return Text(name).value_or(std::string(fallback));
    }
    // An absent attribute and a malformed one both give nullopt, but only the malformed one sets
    // the error.
    std::optional<double> Number(std::string_view name) const
    {
        const std::string* value = mNode.GetAttribute(name);
        if (!value) {
            return std::nullopt;
        }
        double number = 0.0;
        const char* end = value->data() + value->size();
        const auto [at, ec] = std::from_chars(value->data(), end, number);
        // The whole value must be used up, so "12.5mm" is refused rather than read as 12.5.
        // from_chars also accepts "inf" and "nan", which isfinite turns away. It ignores the
        // locale, so the decimal sign is a point everywhere.
        if (ec != std::errc() || at != end || !std::isfinite(number)) {
            mError = "\"" + std::string(name) + "\" is not a number: " + *value;
            return std::nullopt;
        }
        return number;
    }
    // A malformed number also comes back as the fallback; without a later check of Error() the
    // mistake would pass for the default.
    double Number(std::string_view name, double fallback) const { return Number(name).value_or(fallback); }
    // A number that must be there and above the minimum.
    double Required(std::string_view name, double minimum = 0.0) const
    {
        const std::optional<double> number = Number(name);
        // Number may already have noted that the value is malformed; that message says more than
        // "missing", so it is kept.
        if (!number && mError.empty()) {
            // With the default minimum of 0, the value 0 itself is refused too, since the limit is
            // exclusive.
            mError = "\"" + std::string(name) + "\" is missing";
        } else if (number && *number <= minimum) {
            mError = "\"" + std::string(name) + "\" is too small";
        }
        // A value that is absent or malformed becomes minimum + 1, so 1.0 by default. The caller
        // can finish reading its attributes with a positive number and check Error() once.
        return number.value_or(minimum + 1.0);
    }
    bool Flag(std::string_view name, bool fallback) const
    {
        const std::optional<std::string> text = Text(name);
        // Only the exact text "yes" is true; another value, such as "true" or "1", counts as
        // false, and the fallback serves just an absent attribute.
        return text ? *text == "yes" : fallback;
    }
    // Points as "x,y x,y ...".
    std::vector<CPoint> Points(std::string_view name) const
    {
        std::vector<CPoint> points;
        // An absent attribute reads as empty text and gives no points and no error, so callers
        // check the number of points themselves.
        std::istringstream in(Text(name, ""));
        // The classic locale keeps the splitting at white space independent of the program's
        // global locale.
        in.imbue(std::locale::classic());
        std::string pair;
        // Pairs are split at white space, so a pair can't hold a space: "0,0 10,5" gives the
        // points (0, 0) and (10, 5), each with a third coordinate of 0.
        while (in >> pair) {
            const size_t comma = pair.find(',');
            double x = 0.0;
            double y = 0.0;
            const char* begin = pair.data();
            const char* end = begin + pair.size();
            if (comma == std::string::npos || std::from_chars(begin, begin + comma, x).ptr != begin + comma ||
                std::from_chars(begin + comma + 1, end, y).ptr != end) {
                mError = "\"" + std::string(name) + "\" holds a point that is not x,y: " + pair;
                return {};
            }
            points.push_back({x, y, 0.0});
        }
        return points;
    }

    // To be asked after the last attribute has been read, as each getter may still add a fault.
    const std::string& Error() const { return mError; }

private:
    const CXMLElementNode& mNode;
    // The first fault found, empty when none.
    mutable std::string mError;
};

// Gives the element children in document order and skips other nodes, such as text between the
// tags. The pointers still belong to the document.
std::vector<const CXMLElementNode*> ChildElements(const CXMLNode& node)
{
    std::vector<const CXMLElementNode*> out;
    const auto* tree = dynamic_cast<const CXMLTreeNode*>(&node);
    if (!tree) {
        return out;
    }
    std::vector<CXMLNode*> children;
    tree->GetChildren(children);
    for (const CXMLNode* child : children) {
        if (const auto* element = dynamic_cast<const CXMLElementNode*>(child)) {
            out.push_back(element);
        }
    }
    return out;
}

// Compares with the name of each code from kModelScaleZ to kModelScale00, both included. The match
// is exact, so case counts.
std::optional<tModelScale> ScaleCode(const std::string& name)
{
    for (tModelScale code = kModelScaleZ; code <= kModelScale00; ++code) {
        if (URailConstants::GetModelScaleTxt(code, true) == name) {
            return code;
        }
    }
    return std::nullopt;
}

// Prices are written as currency units with cents ("12.95").
SInt32 Cents(double price)
{
    // Rounds because a decimal price is rarely exact in binary: 19.99 * 100.0 comes out just below
    // 1999, and a plain cast would lose a cent.
    return static_cast<SInt32>(std::lround(price * 100.0));
}

// An angle as the generators' dialogs take it: whole degrees and the item of a tenths
// pop-up, item n standing for (n - 1) / 10 degree.
void SplitAngle(double angle, SInt32& degrees, SInt32& tenthsItem)
{
    // Rounding to tenths comes before the split, so a carry reaches the degrees: 14.96 gives 150
    // tenths, thus 15 degrees and item 1. 22.5 gives 225 tenths, thus 22 degrees and item 6.
    const long tenths = std::lround(angle * 10.0);
    degrees = static_cast<SInt32>(tenths / 10);
    tenthsItem = static_cast<SInt32>(tenths % 10) + 1;
}

// Moves and turns a part of a shape; what is not given stays 0. Faults in these three attributes
// land in the reader passed in, so its Error() must be checked after this call.
void Place(CBasicItemGeometry& component, const CAttributes& a)
{
    component.SetItemXOffset(a.Number("x", 0.0));
    component.SetItemYOffset(a.Number("y", 0.0));
    component.SetAngle(a.Number("angle", 0.0));
}
} // namespace

bool CSampleRailsetSource::Read(const std::filesystem::path& description)
{
    // Kept for Fail, which starts each message with the path.
    mDescription = description;
    // Clears the results of an earlier call, so one object can read several descriptions in turn.
    mErrors.clear();
    mLibrary.reset();
    CXMLDocument document;
    // The attributes must be kept, since names and dimensions are all read from them.
    if (!document.Read(description, CXMLDocument::EAttributes::Keep)) {
        mErrors.push_back(description.string() + ": cannot be read, or is not well-formed XML");
        return false;
    }
    // The cast gives null both when the node is absent and when it is not an element.
    const auto* root = dynamic_cast<const CXMLElementNode*>(document.GetNodeByKey("railset"));
    if (!root) {
        mErrors.push_back(description.string() + ": no \"railset\" element");
        return false;
    }
    if (!ReadHeader(*root)) {
        return false;
    }
    // A piece that fails is left out and the loop goes on, so one run can report faults in several
    // pieces.
    for (const CXMLElementNode* node : ChildElements(*root)) {
        if (std::unique_ptr<CCompositeItemGeometry> piece = BuildPiece(*node)) {
            mLibrary->GetElements().push_back(std::move(piece));
        }
    }
    // False as soon as one piece failed, although the library then still holds the others. Callers
    // must go by this result and not by whether a library exists.
    return mErrors.empty();
}

// Passes ownership to the caller. The member is null afterwards, so a second call gives null until
// Read has made a new library.
std::unique_ptr<CRailSet> CSampleRailsetSource::TakeLibrary(const std::filesystem::path& folder)
{
    if (mLibrary) {
        mLibrary->SetFile(folder / mFileName);
    }
    return std::move(mLibrary);
}

// Reads the name straight from the node, so the message can show it even if it is absent or
// doesn't convert. An entry looks like: path: curve "R1": "arc" is above 90 degrees.
void CSampleRailsetSource::Fail(const CXMLElementNode& node, const std::string& message)
{
    std::string name;
    if (const std::string* value = node.GetAttribute("name")) {
        name = " \"" + *value + "\"";
    }
    mErrors.push_back(mDescription.string() + ": " + node.GetUtf8String() + name + ": " + message);
}

bool CSampleRailsetSource::ReadHeader(const CXMLElementNode& root)
{
    const CAttributes a(root);
    // Read directly and not through CAttributes, so the file name isn't converted to Mac Roman.
    const std::string* file = root.GetAttribute("file");
    // TakeLibrary joins this name to a folder. A slash would lead into another folder, and with a
    // leading one std::filesystem would drop the given folder altogether.
    if (!file || file->empty() || file->find('/') != std::string::npos) {
        Fail(root, "\"file\" must name the library file");
        return false;
    }
    mFileName = *file;
    const std::optional<tModelScale> scale = ScaleCode(a.Text("scale", ""));
    if (!scale) {
        Fail(root, "\"scale\" must be the short name of a model scale (H0, N, ...)");
        return false;
    }
    // Made only once file name and scale are known, since the setters below take their defaults
    // from the scale.
    mLibrary = std::make_unique<CRailSet>(mFileName);
    CRailSet& l = *mLibrary;
    l.SetModelScale(*scale);
    l.SetContentType(static_cast<tRailSetContentType>(a.Number("content", kRSContentTracks)));
    l.SetCurrency(static_cast<SInt32>(a.Number("currency", kDefaultCurrency)));
    l.SetTrackGauge(a.Number("gauge", URailConstants::GetModelScaleTW(*scale)));
    // The gauge must be set before this line, because the default trackbed is twice the gauge read
    // back from the library: 16.5 gives 33.
    l.SetTrackbedWidth(a.Number("trackbed", 2.0 * l.GetTrackGauge()));
    l.SetRailWidth(a.Number("railwidth", URailConstants::GetDefaultRailWidth(*scale)));
    l.SetAuthor(a.Text("author", "-"));
    l.SetManufacturer(a.Text("manufacturer", "-"));
    l.SetURL1(a.Text("url1", ""));
    l.SetURL2(a.Text("url2", ""));
    l.SetPrefix(a.Text("prefix", ""));
    l.SetDescription(a.Text("description", "-"));
    l.SetAdditionalText(a.Text("additional", "-"));
    l.SetCreationDate(a.Text("created", "-"));
    // One check for all the reads above. A malformed number has been replaced by its default by
    // now, and only Error() tells that it happened.
    if (!a.Error().empty()) {
        Fail(root, a.Error());
        return false;
    }
    return true;
}

std::unique_ptr<CCompositeItemGeometry> CSampleRailsetSource::BuildPiece(const CXMLElementNode& node)
{
    const CAttributes a(node);
    auto element = std::make_unique<CCompositeItemGeometry>();
    const std::string name = a.Text("name", "");
    // Mac Roman has one byte for each character, so size() counts characters, even for accented
    // letters.
    if (name.empty() || name.size() > UKBELibraryOps::kMaxNameLength) {
        Fail(node, "\"name\" must hold 1 to 30 characters");
        return nullptr;
    }
    // The editor would rename a second piece of the name when it opens the library.
    if (mLibrary->FindGeometry(name)) {
        // Only pieces already in the library are compared, so the later of two equal names is
        // refused, and a piece that failed doesn't block its name.
        Fail(node, "another piece has this name");
        return nullptr;
    }
    const std::string description = a.Text("description", "");
    // The bound is exclusive: the longest description that passes has kDescriptionSize - 1 bytes.
    if (description.size() >= CCompositeItemGeometry::kDescriptionSize) {
        Fail(node, "\"description\" is longer than 63 characters");
        return nullptr;
    }
    element->SetName(name);
    // An empty description becomes "-" just like an absent one.
    element->SetDescription(description.empty() ? "-" : description);
    // From here the piece copies what the header set on the library, which is why ReadHeader has
    // to succeed first.
    element->SetManufacturer(mLibrary->GetManufacturer());
    element->SetRailsetName(mFileName);
    element->SetModelScale(mLibrary->GetModelScale());
    element->SetCurrency(mLibrary->GetCurrency());
    element->SetPrefix(mLibrary->GetPrefix());
    element->SetPrice(Cents(a.Number("price", 0.0)));
    element->SetAvailability(static_cast<SInt32>(a.Number("availability", 1)));
    // Covers only the attributes read through this reader. The builders below create their own and
    // check that for the dimensions.
    if (!a.Error().empty()) {
        Fail(node, a.Error());
        return nullptr;
    }

    const std::string kind = node.GetUtf8String();
    bool built = false;
    if (kind == "straight" || kind == "curve" || kind == "flex") {
        built = AddTrack(*element, node);
    } else if (kind == "shape") {
        built = AddShapes(*element, node);
    } else {
        // Unknown element names end up here too; AddGenerated is the one to report them.
        built = AddGenerated(*element, node);
    }
    if (!built) {
        // No message here, as the builder that failed has already added one.
        return nullptr;
    }
    // Has to follow the builders, since it works on the components they appended.
    element->AlignComponentsLeftTop(nullptr);
    return element;
}

// Makes the single component of a straight, curved or flexible track, laid from the origin at
// angle 0 with the library's gauge and trackbed.
bool CSampleRailsetSource::AddTrack(CCompositeItemGeometry& element, const CXMLElementNode& node)
{
    const CAttributes a(node);
    const std::string kind = node.GetUtf8String();
    const double gauge = mLibrary->GetTrackGauge();
    const double trackbed = mLibrary->GetTrackbedWidth();
    std::unique_ptr<CBasicItemGeometry> component;
    if (kind == "straight") {
        auto s = std::make_unique<CStraightBIG>();
        s->SpecifyStraightGeometry(0.0, 0.0, a.Required("length"), 0.0, gauge, trackbed, true, true);
        component = std::move(s);
    } else if (kind == "curve") {
        const double arc = a.Required("arc");
        // Exactly 90 is allowed. A missing arc arrives as 1.0, passes this test and is reported by
        // the check of Error() below.
        if (arc > 90.0) {
            Fail(node, "\"arc\" is above 90 degrees");
            return false;
        }
        auto c = std::make_unique<CCurveBIG>();
        c->SpecifyCurveGeometry(0.0, 0.0, a.Required("radius"), arc, 0.0, gauge, trackbed, true, true);
        component = std::move(c);
    } else {
        // Laid straight at its full length, as a new flexible track is.
        const double length = a.Required("maxlength");
        auto f = std::make_unique<CFlexTrackBIG>();
        f->SpecifyFlexGeometry(0.0, 0.0, {0.0, 0.0, 0.0}, {length, 0.0, 0.0}, length, gauge, trackbed, true, true);
        component = std::move(f);
    }
    // The geometry may have been set from replacement values, so the component is dropped here
    // before it can reach the piece.
    if (!a.Error().empty()) {
        Fail(node, a.Error());
        return false;
    }
    component->SetRailWidth(mLibrary->GetRailWidth());
    element.AppendBIG(component);
    return true;
}

// Builds a piece from its child elements, appended in document order. One faulty part fails the
// whole piece.
bool CSampleRailsetSource::AddShapes(CCompositeItemGeometry& element, const CXMLElementNode& node)
{
    const std::vector<const CXMLElementNode*> parts = ChildElements(node);
    if (parts.empty()) {
        Fail(node, "a shape needs at least one part");
        return false;
    }
    for (const CXMLElementNode* part : parts) {
        // Reads the part's own attributes, not those of the shape around it.
        const CAttributes a(*part);
        const std::string kind = part->GetUtf8String();
        // The cast cuts off decimals, so "2.9" gives 2.
        const SInt32 thickness = static_cast<SInt32>(a.Number("thickness", 1));
        std::unique_ptr<CBasicItemGeometry> component;
        if (kind == "rect") {
            component = UPolyFactory::Rect(a.Required("width"), a.Required("height"), thickness);
        } else if (kind == "roundrect") {
            component =
                UPolyFactory::RoundedRect(a.Required("width"), a.Required("height"), a.Required("radius"), thickness);
        } else if (kind == "line") {
            component = UPolyFactory::Line(a.Required("length"), thickness);
        } else if (kind == "arc") {
            component =
                UPolyFactory::CurvedLine(a.Required("radius"), a.Required("sweep"), a.Number("step", 5.0), thickness);
        } else if (kind == "bezier") {
            const std::vector<CPoint> points = a.Points("points");
            if (points.empty() || points.size() > 5) {
                Fail(*part, "a Bezier curve takes 1 to 5 control points");
                return false;
            }
            component = UPolyFactory::BezierCurve(points, thickness);
        } else if (kind == "polygon") {
            const std::vector<CPoint> points = a.Points("points");
            if (points.size() < 2) {
                Fail(*part, "a polygon takes at least 2 points");
                return false;
            }
            auto p = std::make_unique<CPolyBIG>();
            p->SpecifyPolyGeometry(0.0, 0.0, points, 0.0, thickness, kPolySubTypePolygon);
            // A polygon is closed unless the attribute says otherwise.
            p->SetPolyCloseFlag(a.Flag("closed", true));
            component = std::move(p);
        } else if (kind == "circle") {
            auto o = std::make_unique<COvalBIG>();
            o->SpecifyOvalGeometry(0.0, 0.0, a.Required("radius"), thickness);
            component = std::move(o);
        } else if (kind == "text") {
            auto t = std::make_unique<CTextBIG>();
            const std::string text = a.Text("text", "");
            if (text.empty()) {
                Fail(*part, "a text needs \"text\"");
                return false;
            }
            t->SetText(text.c_str());
            t->SetTextSize(static_cast<SInt32>(a.Number("size", CTextBIG::kDefaultTextSize)));
            t->SetTextStyle(static_cast<SInt32>(a.Number("style", 0)));
            t->SetFontName(a.Text("font", CTextBIG::kDefaultFontName));
            component = std::move(t);
        } else {
            Fail(*part, "unknown part of a shape");
            return false;
        }
        // Placed before the check below, so that a malformed x, y or angle fails the part as well.
        Place(*component, a);
        if (!a.Error().empty()) {
            Fail(*part, a.Error());
            return false;
        }
        element.AppendBIG(component);
    }
    return true;
}

// Fills the values of the generator's dialog from the attributes and lets the generator append the
// components to the element.
bool CSampleRailsetSource::AddGenerated(CCompositeItemGeometry& element, const CXMLElementNode& node)
{
    const CAttributes a(node);
    const std::string kind = node.GetUtf8String();
    // The generators build for the open library, as in the editor.
    CGlobalEdData::gdRailSet = mLibrary.get();
    bool built = false;
    if (kind == "turnout" || kind == "curvedturnout") {
        const std::string hand = a.Text("hand", "");
        if (hand != "left" && hand != "right") {
            Fail(node, "\"hand\" must be left or right");
            return false;
        }
        const bool left = hand == "left";
        // The other hand's element, which a single hand leaves empty.
        CCompositeItemGeometry unused;
        bool both = false;
        if (kind == "turnout") {
            CMacroLRTurnout::tValues v;
            v.straightLength = a.Required("length");
            v.radius = a.Required("radius");
            // An arc of 22.5 becomes 22 degrees and item 6, the form the generator's values take.
            SplitAngle(a.Required("arc"), v.arcDegrees, v.arcTenthsItem);
            v.hand = left ? CMacroLRTurnout::kHandLeft : CMacroLRTurnout::kHandRight;
            // The short circuit keeps the generator from running on values that were missing or
            // malformed.
            built = a.Error().empty() && CMacroLRTurnout::Instance().Build(v, element, unused, both);
        } else {
            CMacroCTurnout::tValues v;
            // Optional here, unlike the length of a plain turnout; without it the generator gets
            // 0.
            v.straightLength = a.Number("length", 0.0);
            v.radius1 = a.Required("radius1");
            v.radius2 = a.Required("radius2");
            SplitAngle(a.Required("arc1"), v.arc1Degrees, v.arc1TenthsItem);
            SplitAngle(a.Required("arc2"), v.arc2Degrees, v.arc2TenthsItem);
            v.hand = left ? CMacroCTurnout::kHandLeft : CMacroCTurnout::kHandRight;
            built = a.Error().empty() && CMacroCTurnout::Instance().Build(v, element, unused, both);
        }
    } else if (kind == "threeway") {
        CMacroTTurnout::tValues v;
        v.straightLength = a.Required("length");
        v.radius1 = a.Required("radius");
        // One radius and one arc serve both branches. The second arc is copied from the first, so
        // it must follow SplitAngle.
        v.radius2 = v.radius1;
        SplitAngle(a.Required("arc"), v.arc1Degrees, v.arc1TenthsItem);
        v.arc2Degrees = v.arc1Degrees;
        v.arc2TenthsItem = v.arc1TenthsItem;
        built = a.Error().empty() && CMacroTTurnout::Instance().Build(v, element);
    } else if (kind == "crossing") {
        CMacroCrossing::tValues v;
        v.straightLength = a.Required("length");
        SplitAngle(a.Required("angle"), v.angleDegrees, v.angleTenthsItem);
        built = a.Error().empty() && CMacroCrossing::Instance().Build(v, element);
    } else if (kind == "turntable") {
        CMacroTurntable::tValues v;
        v.outerDiameter = a.Required("outer");
        v.ringDiameter = a.Required("ring");
        v.pitDiameter = a.Required("pit");
        built = a.Error().empty() && CMacroTurntable::Instance().Build(v, a.Required("step"), element);
    } else {
        CGlobalEdData::gdRailSet = nullptr;
        Fail(node, "unknown kind of piece");
        return false;
    }
    CGlobalEdData::gdRailSet = nullptr;
    if (!built) {
        // A fault in the attributes explains more than the refusal, so it is reported first; with
        // none noted, the generator itself said no.
        Fail(node, a.Error().empty() ? "the generator refused the values (see the alert)" : a.Error());
        return false;
    }
    // The rail width of the library, which the generators leave to the caller.
    for (int i = 0; i < element.GetNumberOfBIGs(); ++i) {
        CBasicItemGeometry* component = element.GetBIGAtIndex(i);
        // Only track components get the rail width; other parts a generator adds are left as they
        // are.
        if (CCompositeItemGeometry::IsTrackType(component->GetType())) {
            component->SetRailWidth(mLibrary->GetRailWidth());
        }
    }
    return true;
}
