/*
 * Implements an element made of a list of owned components that share one position, angle, grade,
 * layer and set of library data. Geometry, drawing and track queries walk that list in order and
 * combine the components' answers. The element travels in two separate forms: a tagged, versioned
 * file record (Save and Load) and a flat raw block for copy and paste (GetParameterAsRaw and the
 * reader constructor). Both hold the shared data first, then the component count, then the
 * components, because reading a component's message name, layer or rail width relies on the shared
 * data being there already.
 */
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "Source/BuildingBlocks/Legacy/CCIGLegacyImporter.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"
#include "Source/Elements/Rendering/CRenderStrategy.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layers/CLayer.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace
{
// These numbers are stored in files, so an existing one has to keep its value and a new field
// needs a number of its own. The component type is read ahead of each component, the others once
// for the element.
enum : UInt16
{
    kTagPositionX = 200,
    kTagPositionY = 201,
    kTagAngle = 202,
    kTagFillColor = 203,
    kTagSecondColor = 204,
    kTagFillFlag = 205,
    kTagComponentCount = 206,
    kTagName = 207,
    kTagDescription = 208,
    kTagManufacturer = 209,
    kTagRailsetName = 210,
    kTagPrefix = 211,
    kTagAvailability = 212,
    kTagPrice = 213,
    kTagCurrency = 214,
    kTagModelScale = 215,
    kTagLibraryFlag = 216,
    kTagLayerName = 217,
    kTagPositionZ = 218,
    kTagComponentType = 300
};

// A file record opens with these four bytes and a big-endian version of four bytes, together
// kHeaderSize.
constexpr char kMagic[4] = {'R', 'C', 'i', 'g'};
constexpr int kHeaderSize = 8;
// Three colour channels of two bytes each.
constexpr int kColorBytes = 6;
// Padding behind the library flag of the raw block. GetParameterAsRaw writes it as zeros and the
// reader constructor skips it, so both have to use the same number.
constexpr int kRawPaddingBytes = 3;
// The smallest component raw block: its type code and the common block.
constexpr std::size_t kMinComponentRawSize = 4 + CBasicItemGeometry::kCommonRawSize;
// Room on every side when testing whether a box fits a rectangle.
constexpr double kFitTolerance = 0.01;
// The label of an element that does not fit its rectangle keeps clear of the edges.
constexpr std::int32_t kLabelInsetH = 2;
constexpr std::int32_t kLabelInsetV = 15;
constexpr RGBColor kNoFillColor{0xFF00, 0xFF00, 0xFF00};

// Each channel takes two bytes, high byte first: 0x12 0x34 gives 0x1234 whatever the byte order of
// the processor.
RGBColor ColorFromBig(const UInt8* bytes)
{
    return {VKUByteOrdering::GetBig16(bytes), VKUByteOrdering::GetBig16(bytes + 2),
            VKUByteOrdering::GetBig16(bytes + 4)};
}

void ColorToBig(const RGBColor& colour, UInt8* bytes)
{
    VKUByteOrdering::PutBig16(bytes, colour.red);
    VKUByteOrdering::PutBig16(bytes + 2, colour.green);
    VKUByteOrdering::PutBig16(bytes + 4, colour.blue);
}

// A text field of the raw block: the text, zero padded, at most size - 1 characters.
void WriteField(CRawBlockWriter& raw, const std::string& text, int size)
{
    // The buffer has the size of the railset name, so no field passed here or to the two readers
    // below may be larger than kRailsetNameSize. The zeros it starts with become the padding:
    // "abc" in a field of 8 is written as three characters and five zero bytes.
    char field[CCompositeItemGeometry::kRailsetNameSize] = {};
    VKUStr::strncpy(field, text.c_str(), static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        raw.Write(field[i]);
    }
}

// The field's text up to its first NUL; an unterminated field gives its first size - 1
// characters.
std::string ReadField(CRawBlockReader& raw, int size)
{
    char field[CCompositeItemGeometry::kRailsetNameSize] = {};
    // The whole field is consumed however short its text is, which leaves the reader at the start
    // of the next one.
    raw.ReadBytes(field, static_cast<std::size_t>(size));
    return std::string(field, strnlen(field, static_cast<std::size_t>(size - 1)));
}

// Assigns text only when the tag was read; otherwise the old value stays and the caller gets
// false.
bool ReadText(CTaggedFile& tagged, UInt16 id, std::string& text, int size)
{
    // Not cleared whole: the read ends the text within size, and this runs six times for
    // every piece of every library.
    char field[CCompositeItemGeometry::kRailsetNameSize];
    field[0] = '\0';
    if (!tagged.Read(id, field, size)) {
        return false;
    }
    text = field;
    return true;
}

// Like ReadText, leaves colour as it was when the tag cannot be read.
bool ReadColor(CTaggedFile& tagged, UInt16 id, RGBColor& colour)
{
    UInt8 bytes[kColorBytes] = {};
    if (!tagged.Read(id, static_cast<void*>(bytes), kColorBytes)) {
        return false;
    }
    colour = ColorFromBig(bytes);
    return true;
}

bool WriteColor(CTaggedFile& tagged, UInt16 id, const RGBColor& colour)
{
    UInt8 bytes[kColorBytes];
    ColorToBig(colour, bytes);
    return tagged.Write(id, bytes, kColorBytes);
}

// An empty name stands for "no layer" and is not looked up. That is how an element without a layer
// comes back as null from a file or a raw block.
CLayer* LayerNamed(const std::string& name)
{
    return name.empty() ? nullptr : CLayer::GetLayerByName(name.c_str());
}

// A polygon read with a line thickness outside the editors' range was given the nearest one
// the editors allow; the message names the element, so the user can find it.
void ReportUnreadableThickness(const CBasicItemGeometry& component, const std::string& name,
                               const std::string& description)
{
    const auto* poly = dynamic_cast<const CPolyBIG*>(&component);
    // Stays empty for a component that is not a polygon, so there is nothing to report for it.
    const std::optional<SInt32> read = poly ? poly->GetUnreadableLineThickness() : std::nullopt;
    if (!read) {
        return;
    }
    // The description stands in for a missing name. Both have to be read before the components, or
    // the message could not say which element is meant.
    const std::string& label = name.empty() ? description : name;
    CErr::MinorError(paramErr, __PRETTY_FUNCTION__,
                     VKUStr::Format("The element \"%s\" had a line thickness of %d, which was set to %d.",
                                    label.c_str(), static_cast<int>(*read), static_cast<int>(poly->GetLineThickness()))
                         .c_str());
}

// A point of the component that its own turning moves along with it: the first point of a
// polygon, joint 0 of a track, else the centre of its box. Taken at zoom 1 and the angle.
CPoint ReferencePoint(CBasicItemGeometry& component, double angle)
{
    CPoint p;
    const SInt32 type = component.GetType();
    auto* poly = dynamic_cast<CPolyBIG*>(&component);
    // A polygon without points has no point 0 to ask for and falls through to the centre of its
    // box.
    if (type == CBasicItemGeometry::kPoly && poly && poly->GetNumberOfPoints() > 0) {
        poly->GetScaledRotatedPoint(p, 0, 1.0, angle);
    } else if (CCompositeItemGeometry::IsTrackType(type)) {
        std::vector<CJoint*> joints;
        // Taken at the zero position and grade, so that the point lies in the element's own frame
        // like those of the other two branches. A track component has to supply at least one joint
        // here.
        component.GetJoints(CPoint::ZeroPos, angle, CGradeVector::ZeroGrade, joints, true);
        p = joints.front()->GetAbsolutePos();
    } else {
        component.GetCenter(p, 1.0, angle);
    }
    return p;
}
} // namespace

CCompositeItemGeometry::CCompositeItemGeometry() : mCurrency(kDefaultCurrency), mModelScale(kDefaultModelScale)
{
}

// Makes a deep copy: the factory clones each component, so the two elements share none. The layer
// is not cloned; both elements point to the same one.
CCompositeItemGeometry::CCompositeItemGeometry(const CCompositeItemGeometry* source) : CCompositeItemGeometry()
{
    CErr::CheckNull(source, "CCompositeItemGeometry::CCompositeItemGeometry(CCompositeItemGeometry*)",
                    "Invalid input parameter for copy constructor");
    for (const auto& component : source->mComponents) {
        std::unique_ptr<CBasicItemGeometry> copy = UBIGFactory::NewCopy(*component);
        // An unknown type ends the loop but not the constructor, so the copy keeps the components
        // before it and still gets the attributes.
        if (!copy) {
            VKUAlerts::ShowInternalError("Failed to create element:\rUnknown type requested");
            break;
        }
        AppendBIG(copy);
    }
    CopyAttributesFrom(*source);
}

// Reads the fields in the order and widths in which GetParameterAsRaw writes them, so a change to
// one needs the same change in the other. The caller learns of a failure from the reader; the
// element then holds just what was read up to that point.
CCompositeItemGeometry::CCompositeItemGeometry(CRawBlockReader& raw) : CCompositeItemGeometry()
{
    mName = ReadField(raw, kNameSize);
    mDescription = ReadField(raw, kDescriptionSize);
    mManufacturer = ReadField(raw, kManufacturerSize);
    mRailsetName = ReadField(raw, kRailsetNameSize);
    mPrefix = ReadField(raw, kPrefixSize);
    mAvailability = raw.ReadInt32();
    mPrice = raw.ReadInt32();
    mCurrency = raw.ReadInt32();
    mModelScale = raw.ReadInt32();
    mLibraryFlag = raw.ReadBool();
    raw.Skip(kRawPaddingBytes);
    mPosition.x = raw.ReadDouble();
    mPosition.y = raw.ReadDouble();
    mPosition.z = raw.ReadDouble();
    mAngle = raw.ReadDouble();
    mFillColor = raw.ReadColor();
    mSecondColor = raw.ReadColor();
    mOutlineFlag = raw.ReadBool();
    mFillFlag = raw.ReadBool();
    // Kept as text until the count has passed its check, so that a block rejected there causes no
    // layer lookup.
    const std::string layerName = ReadField(raw, kLayerNameSize);
    mGrade = CGradeVector(raw);
    const SInt32 count = raw.ReadInt32();
    // Checked before anything is read for them, so that a count the block cannot hold
    // neither allocates nor parses.
    if (raw.Failed() || count < 0 || count > kMaxComponents ||
        !raw.CanRead(static_cast<std::size_t>(count), kMinComponentRawSize)) {
        raw.Fail();
        VKUAlerts::ShowInternalError("Copy/Paste operation failed due to damaged element data.");
        return;
    }
    mLayer = LayerNamed(layerName);
    for (SInt32 i = 0; i < count; ++i) {
        SInt32 type = 0;
        // Asked before the read, because NewFromRaw fails the reader for an unknown type and for a
        // short block alike and the two could not be told apart afterwards.
        const bool typeThere = raw.CanRead(1, sizeof type);
        std::unique_ptr<CBasicItemGeometry> component = UBIGFactory::NewFromRaw(raw, &type);
        if (!component) {
            raw.Fail();
            // Chooses the message. A block that ends two bytes into the type code has no code to
            // show and is reported as damaged, and so is one with a known code whose data is cut
            // short. Only a complete code outside the known range is named.
            if (typeThere && (type < CBasicItemGeometry::kStraight || type > CBasicItemGeometry::kFlexTrack)) {
                VKUAlerts::ShowInternalError(VKUStr::Format(
                    "Copy/Paste operation failed due to an unknown component type (0x%04X).", static_cast<int>(type)));
            } else {
                VKUAlerts::ShowInternalError("Copy/Paste operation failed due to damaged element data.");
            }
            return;
        }
        ReportUnreadableThickness(*component, mName, mDescription);
        AppendBIG(component);
    }
}

// Emptied by hand because the standard does not fix the order in which a vector destroys its
// elements.
CCompositeItemGeometry::~CCompositeItemGeometry()
{
    // The last first, as they were built up.
    while (!mComponents.empty()) {
        mComponents.pop_back();
    }
}

// Copies all the shared data but no components. Position, angle, grade and layer are included, so
// a copy lies exactly on its source until it is moved. A new attribute has to be added here as
// well as to the raw block and the file record.
void CCompositeItemGeometry::CopyAttributesFrom(const CCompositeItemGeometry& source)
{
    mName = source.mName;
    mDescription = source.mDescription;
    mManufacturer = source.mManufacturer;
    mRailsetName = source.mRailsetName;
    mPrefix = source.mPrefix;
    mAvailability = source.mAvailability;
    mPrice = source.mPrice;
    mCurrency = source.mCurrency;
    mModelScale = source.mModelScale;
    mLibraryFlag = source.mLibraryFlag;
    mFillColor = source.mFillColor;
    mSecondColor = source.mSecondColor;
    mOutlineFlag = source.mOutlineFlag;
    mFillFlag = source.mFillFlag;
    mPosition = source.mPosition;
    mAngle = source.mAngle;
    mGrade = source.mGrade;
    mLayer = source.mLayer;
}

// Gives null for an index outside the list, so index 0 of an empty element needs no check
// beforehand. The element keeps ownership of the component.
CBasicItemGeometry* CCompositeItemGeometry::GetBIGAtIndex(int index) const
{
    if (index < 0 || index >= GetNumberOfBIGs()) {
        return nullptr;
    }
    return mComponents[static_cast<std::size_t>(index)].get();
}

// Takes the component over only on success. With kMaxComponents reached it returns false and the
// caller still owns it, which is why the pointer comes by reference.
bool CCompositeItemGeometry::AppendBIG(std::unique_ptr<CBasicItemGeometry>& component)
{
    CErr::CheckNull(component.get(), "void CCompositeItemGeometry::AppendBIG(CBasicItemGeometry*)",
                    "No CBasicItemGeometry object specified");
    if (GetNumberOfBIGs() >= kMaxComponents) {
        return false;
    }
    // GetMidRailFlag asks the first component alone, so one added later takes over that
    // component's flag to keep the element uniform.
    if (!mComponents.empty()) {
        component->SetMidRailFlag(mComponents.front()->GetMidRailFlag());
    }
    mComponents.push_back(std::move(component));
    return true;
}

// Passes ownership to the caller, or gives null for an index outside the list. Later components
// move down by one: after removing index 1 of four, the old 2 and 3 are 1 and 2.
std::unique_ptr<CBasicItemGeometry> CCompositeItemGeometry::RemoveBIGAt(int index)
{
    if (index < 0 || index >= GetNumberOfBIGs()) {
        return nullptr;
    }
    std::unique_ptr<CBasicItemGeometry> removed = std::move(mComponents[static_cast<std::size_t>(index)]);
    // The slot is null after the move and has to go at once, since the loops over mComponents use
    // each entry without a check.
    mComponents.erase(mComponents.begin() + index);
    return removed;
}

// On success the old component is destroyed and the caller's pointer becomes null, so pointers
// fetched earlier for this index must no longer be used. On failure nothing changes and the caller
// keeps the component.
bool CCompositeItemGeometry::ReplaceBIGAt(int index, std::unique_ptr<CBasicItemGeometry>& component)
{
    if (!component || index < 0 || index >= GetNumberOfBIGs()) {
        return false;
    }
    mComponents[static_cast<std::size_t>(index)] = std::move(component);
    return true;
}

// Adds a component as it is, without the limit and the mid rail flag of AppendBIG. The caller has
// to check the number of components itself, as Load does with the count it reads.
void CCompositeItemGeometry::AdoptComponent(std::unique_ptr<CBasicItemGeometry> component)
{
    mComponents.push_back(std::move(component));
}

bool CCompositeItemGeometry::IsTrackType(SInt32 type)
{
    return type == CBasicItemGeometry::kStraight || type == CBasicItemGeometry::kCurve ||
           type == CBasicItemGeometry::kFlexTrack;
}

CBasicItemGeometry* CCompositeItemGeometry::GetFirstTrackBIG() const
{
    for (const auto& component : mComponents) {
        if (IsTrackType(component->GetType())) {
            return component.get();
        }
    }
    return nullptr;
}

int CCompositeItemGeometry::GetNumberOfTrackBIGs() const
{
    return static_cast<int>(
        std::count_if(mComponents.begin(), mComponents.end(), [](const auto& c) { return IsTrackType(c->GetType()); }));
}

// The joints are worked out from the element's position, angle and grade, so this has to run again
// after one of them changes if joint positions are needed.
void CCompositeItemGeometry::DefineAllJoints()
{
    for (const auto& component : mComponents) {
        component->DefineJoints(mPosition, mAngle, mGrade, 1);
    }
}

// Collects joints 0 and 1 of each component, in component order. A joint that is not allowed is
// left out even with all set; without all, inactive ones are left out too. Two components with
// four allowed joints, one of them inactive, give four with all and three without.
void CCompositeItemGeometry::GetJoints(std::vector<CJoint*>& out, bool all, bool define)
{
    out.clear();
    std::vector<CJoint*> joints;
    for (const auto& component : mComponents) {
        component->GetJoints(mPosition, mAngle, mGrade, joints, define);
        for (int n = 0; n < 2 && n < static_cast<int>(joints.size()); ++n) {
            if (component->IsJointAllowed(n) && (all || joints[static_cast<std::size_t>(n)]->IsActive())) {
                out.push_back(joints[static_cast<std::size_t>(n)]);
            }
        }
    }
}

// Mode 1 gives the longest component, any other mode the sum: lengths of 100 and 80 give 100 in
// mode 1 and 180 otherwise. An empty element has length 0.
double CCompositeItemGeometry::GetTrackLength(int mode) const
{
    double length = 0.0;
    for (const auto& component : mComponents) {
        const double l = component->GetTrackLength();
        length = mode == 1 ? std::max(length, l) : length + l;
    }
    return length;
}

// The first component speaks for the whole element; an empty one answers 1.
SInt32 CCompositeItemGeometry::GetMidRailFlag() const
{
    return mComponents.empty() ? 1 : mComponents.front()->GetMidRailFlag();
}

void CCompositeItemGeometry::SetMidRailFlag(SInt32 flag)
{
    for (const auto& component : mComponents) {
        component->SetMidRailFlag(flag);
    }
}

// Gives the first thickness above 0, so components of 0, 0, 3 and 5 give 3. If none is above 0 the
// last component's value is returned, and 0 for an empty element.
SInt32 CCompositeItemGeometry::GetLineThickness() const
{
    SInt32 thickness = 0;
    for (const auto& component : mComponents) {
        thickness = component->GetLineThickness();
        if (thickness > 0) {
            break;
        }
    }
    return thickness;
}

void CCompositeItemGeometry::SetLineThickness(SInt32 thickness)
{
    for (const auto& component : mComponents) {
        component->SetLineThickness(thickness);
    }
}

// Only polygons and ovals are resized; components of other classes keep their size and are passed
// over.
void CCompositeItemGeometry::Scale(double factor)
{
    for (const auto& component : mComponents) {
        if (auto* poly = dynamic_cast<CPolyBIG*>(component.get())) {
            poly->Scale(factor, true);
        } else if (auto* oval = dynamic_cast<COvalBIG*>(component.get())) {
            oval->Scale(factor, true);
        }
    }
}

void CCompositeItemGeometry::SetFillMode(bool fill)
{
    // Turning the fill off also overwrites the fill colour, so turning it on again does not bring
    // the old colour back.
    if (!fill) {
        mFillColor = kNoFillColor;
    }
    mFillFlag = fill;
}

// Compares the name within its railset and nothing else, so two placed pieces match whatever their
// position, angle or price. A null other never matches.
bool CCompositeItemGeometry::IsSameLibraryItem(const CCompositeItemGeometry* other) const
{
    return other && mName == other->mName && mRailsetName == other->mRailsetName;
}

// Joins the boxes of the components at the element's angle. The result does not include mPosition.
// An empty element leaves the inverted start values, with left greater than right, so callers that
// calculate with the box have to deal with that case first.
void CCompositeItemGeometry::CalcBoundingBox(DRect& out, double zoom)
{
    out.top = std::numeric_limits<double>::max();
    out.left = std::numeric_limits<double>::max();
    // lowest() and not min(), which for a double is the smallest positive value and would spoil a
    // box lying wholly below zero.
    out.bottom = std::numeric_limits<double>::lowest();
    out.right = std::numeric_limits<double>::lowest();
    for (const auto& component : mComponents) {
        DRect box;
        component->CalcBoundingBox(box, zoom, mAngle);
        out.top = std::min(out.top, box.top);
        out.left = std::min(out.left, box.left);
        out.bottom = std::max(out.bottom, box.bottom);
        out.right = std::max(out.right, box.right);
    }
}

void CCompositeItemGeometry::GetCenterPt(CPoint& out, double zoom)
{
    if (mComponents.empty()) {
        // The inverted box of an empty element has no centre.
        out.SetPos(0.0, 0.0);
        return;
    }
    DRect box;
    CalcBoundingBox(box, zoom);
    out.SetPos(box.left + (box.right - box.left) * 0.5, box.top + (box.bottom - box.top) * 0.5);
}

// Moves the components so that their common box starts at (0, 0) and gives the former box through
// old. mPosition stays, so the element shifts on the layout unless the caller makes up for it;
// AlignComponentsKeepingPlace does both.
void CCompositeItemGeometry::AlignComponentsLeftTop(DRect* old)
{
    DRect box;
    CalcBoundingBox(box, 1.0);
    if (old) {
        *old = box;
    }
    for (const auto& component : mComponents) {
        component->MoveItemBy(-box.left, -box.top);
    }
}

// Moves the components one way and mPosition the other, so that the drawn place stays the same.
// With a box starting at (5, -3) the components move by (-5, 3) and the position by (5, -3).
void CCompositeItemGeometry::AlignComponentsKeepingPlace()
{
    if (mComponents.empty()) {
        return;
    }
    DRect box;
    CalcBoundingBox(box, 1.0);
    // The box of aligned components comes out a rounding error away from (0, 0); shifting
    // by that at every load made positions creep with each save and load.
    if (std::fabs(box.left) <= kAlignTolerance && std::fabs(box.top) <= kAlignTolerance) {
        return;
    }
    for (const auto& component : mComponents) {
        component->MoveItemBy(-box.left, -box.top);
    }
    mPosition.x += box.left;
    mPosition.y += box.top;
}

// Turns the element as a whole around the centre of its box. A component turns about a point of
// its own when drawn at a new angle, so each one is also moved to where a common turn would have
// put it.
void CCompositeItemGeometry::SetAngle(double angle)
{
    CPoint centre;
    // Has to come before mAngle changes, because the box is calculated at the current angle.
    GetCenterPt(centre, 1.0);
    const double oldAngle = mAngle;
    // Keeps the angle within one turn and its sign: 450 becomes 90 and -450 becomes -90.
    mAngle = std::fmod(angle, 360.0);
    for (const auto& component : mComponents) {
        // The reference point at the old angle, turned around the common centre, is where the
        // point belongs. From 30 to 90 degrees it is turned by 60.
        CPoint before = ReferencePoint(*component, oldAngle);
        before.Rotate(centre, mAngle - oldAngle);
        const CPoint after = ReferencePoint(*component, mAngle);
        // Makes up the difference. If the point belongs at (10, 5) but the component alone would
        // put it at (7, 9), the component moves by (3, -4).
        component->MoveItemBy(before.x - after.x, before.y - after.y);
    }
}

// Paints in list order, so a later component covers an earlier one where they overlap.
void CCompositeItemGeometry::PaintComponents(const CPoint& origin, double zoom, const CDrawingOptions& options)
{
    for (const auto& component : mComponents) {
        component->Paint(origin, zoom, mAngle, options);
    }
}

void CCompositeItemGeometry::FrameComponents(const CPoint& origin, double zoom, const CDrawingOptions& options,
                                             bool flag)
{
    for (const auto& component : mComponents) {
        component->Frame(origin, zoom, mAngle, options, flag);
    }
}

void CCompositeItemGeometry::DrawJointFlags(double zoom)
{
    for (const auto& component : mComponents) {
        component->DrawJointFlags(zoom);
    }
}

// Draws a single component at the element's angle and ignores an index outside the list. The frame
// is drawn in both cases; outlineOnly just turns the fill off.
void CCompositeItemGeometry::DrawComponent(int index, const CPoint& origin, double zoom, bool outlineOnly)
{
    CBasicItemGeometry* component = GetBIGAtIndex(index);
    if (component == nullptr) {
        return;
    }
    CDrawingOptions options;
    options.fill = !outlineOnly;
    component->Paint(origin, zoom, mAngle, options);
    component->Frame(origin, zoom, mAngle, options, true);
}

// The place comes from the caller, while angle and grade are the element's own, so mPosition plays
// no part here.
void CCompositeItemGeometry::Render(CRenderStrategy* strategy, const CPoint& position, double zoom,
                                    const CDrawingOptions& options)
{
    CErr::CheckNull(strategy, __PRETTY_FUNCTION__, "No render strategy given");
    for (const auto& component : mComponents) {
        strategy->RenderComponent(component.get(), position, zoom, mAngle, mGrade, options);
    }
}

// Draws the element into a rectangle such as a preview, or a text label when it does not fit. It
// is not scaled down to fit; the zoom given is used as it is.
void CCompositeItemGeometry::DrawInRect(const SRect32& rect, const CPoint& origin, double zoom, SInt32 lengthUnit,
                                        const CDrawingOptions* options)
{
    const CDrawingOptions drawing = options ? *options : CDrawingOptions();
    DRect box;
    CalcBoundingBox(box, zoom);
    // The rectangle at (0, 0), in the element's frame.
    const double height = static_cast<double>(rect.bottom) - rect.top;
    const double width = static_cast<double>(rect.right) - rect.left;
    // Right and bottom are compared with the full width and height, as the box is measured from
    // (0, 0). A box 100.005 wide still fits a width of 100. The inverted box of an empty element
    // passes all four tests, so nothing is drawn for it, not even a label.
    const bool fits = box.top + kFitTolerance >= 0.0 && box.left + kFitTolerance >= 0.0 &&
                      height >= box.bottom - kFitTolerance && width >= box.right - kFitTolerance;
    if (fits) {
        const CPoint saved = mPosition;
        // The joints are defined from mPosition, so it is lent the drawing origin for the time of
        // drawing and put back afterwards. Dividing takes out the zoom: an origin of 40 at zoom
        // 0.5 is position 80. The zoom must not be 0.
        mPosition.SetPos(origin.x / zoom, origin.y / zoom);
        DefineAllJoints();
        // All fills come before all frames, so that the fill of one component does not cover the
        // outline of another.
        PaintComponents(origin, zoom, drawing);
        FrameComponents(origin, zoom, drawing, true);
        mPosition = saved;
        return;
    }
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    // A single component describes itself in the given length unit; several are summed up by the
    // element's description in brackets.
    const std::string label =
        mComponents.size() == 1 ? mComponents.front()->ToString(lengthUnit) : "(" + mDescription + ")";
    STextStyle style = port->GetTextStyle();
    style.face = 0;
    // A rectangle 60 wide and 100 high at (0, 0) leaves the label 2 to 58 across and 15 to 85
    // down.
    const SRect32 labelBox{rect.top + kLabelInsetV, rect.left + kLabelInsetH, rect.bottom - kLabelInsetV,
                           rect.right - kLabelInsetH};
    port->DrawTextBox(label, labelBox, style, drawing.lineColor, EJustification::Center);
}

// Writes the header, the shared data and then the components, the order Load expects. After a
// failure the remaining parts are still written, but the result stays false, so the caller must
// not treat the file as complete.
bool CCompositeItemGeometry::Save(std::FILE* file) const
{
    UInt8 header[kHeaderSize];
    std::memcpy(header, kMagic, sizeof kMagic);
    VKUByteOrdering::PutBigS32(header + 4, kRecordVersion);
    bool ok = std::fwrite(header, 1, kHeaderSize, file) == kHeaderSize;
    ok = WriteCompositeParameter(file) && ok;
    for (const auto& component : mComponents) {
        ok = component->Save(file) && ok;
    }
    return ok;
}

// Tags are written in the order in which ReadCompositeParameter asks for them. The single results
// are not looked at, since the tagged file remembers a failed write until the end.
bool CCompositeItemGeometry::WriteCompositeParameter(std::FILE* file) const
{
    CTaggedFile tagged(file);
    tagged.Write(kTagName, VKUStr::FitField(mName, kNameSize).c_str());
    tagged.Write(kTagDescription, VKUStr::FitField(mDescription, kDescriptionSize).c_str());
    tagged.Write(kTagManufacturer, VKUStr::FitField(mManufacturer, kManufacturerSize).c_str());
    tagged.Write(kTagRailsetName, VKUStr::FitField(mRailsetName, kRailsetNameSize).c_str());
    tagged.Write(kTagPrefix, VKUStr::FitField(mPrefix, kPrefixSize).c_str());
    tagged.Write(kTagAvailability, static_cast<int>(mAvailability));
    tagged.Write(kTagPrice, static_cast<int>(mPrice));
    tagged.Write(kTagCurrency, static_cast<int>(mCurrency));
    tagged.Write(kTagModelScale, static_cast<int>(mModelScale));
    tagged.Write(kTagLibraryFlag, mLibraryFlag);
    tagged.Write(kTagPositionX, mPosition.x);
    tagged.Write(kTagPositionY, mPosition.y);
    tagged.Write(kTagPositionZ, mPosition.z);
    mGrade.Save(tagged);
    tagged.Write(kTagAngle, mAngle);
    WriteColor(tagged, kTagFillColor, mFillColor);
    WriteColor(tagged, kTagSecondColor, mSecondColor);
    tagged.Write(kTagFillFlag, mFillFlag);
    // A layer is stored by name, as a pointer means nothing in another run. The empty text stands
    // for no layer and LayerNamed turns it back into null.
    tagged.Write(kTagLayerName, mLayer ? VKUStr::FitField(mLayer->GetName(), kLayerNameSize).c_str() : "");
    tagged.Write(kTagComponentCount, GetNumberOfBIGs());
    return !tagged.WriteFailed();
}

// Fills the shared data from a tagged record and gives the number of components that follow. On
// false some members may already hold new values.
bool CCompositeItemGeometry::ReadCompositeParameter(std::FILE* file, SInt32 version, int& count)
{
    CTaggedFile tagged(file);
    bool ok = ReadText(tagged, kTagName, mName, kNameSize);
    // The read stands to the left of && so that it runs even after an earlier one failed; with ok
    // in front, the first failure would skip all later fields.
    ok = ReadText(tagged, kTagDescription, mDescription, kDescriptionSize) && ok;
    ok = ReadText(tagged, kTagManufacturer, mManufacturer, kManufacturerSize) && ok;
    ok = ReadText(tagged, kTagRailsetName, mRailsetName, kRailsetNameSize) && ok;
    ok = ReadText(tagged, kTagPrefix, mPrefix, kPrefixSize) && ok;
    ok = tagged.Read(kTagAvailability, mAvailability) && ok;
    ok = tagged.Read(kTagPrice, mPrice) && ok;
    ok = tagged.Read(kTagCurrency, mCurrency) && ok;
    ok = tagged.Read(kTagModelScale, mModelScale) && ok;
    ok = tagged.Read(kTagLibraryFlag, mLibraryFlag) && ok;
    ok = tagged.Read(kTagPositionX, mPosition.x) && ok;
    ok = tagged.Read(kTagPositionY, mPosition.y) && ok;
    std::string layerName;
    // Earlier tagged records have no height or grade, and asking for them would make the load
    // fail. They are set to zero instead, and the layer name further down stays empty, which means
    // no layer.
    if (version >= kRecordVersion) {
        ok = tagged.Read(kTagPositionZ, mPosition.z) && ok;
        ok = mGrade.Load(tagged, version) && ok;
    } else {
        mPosition.z = 0.0;
        mGrade = CGradeVector::ZeroGrade;
    }
    ok = tagged.Read(kTagAngle, mAngle) && ok;
    ok = ReadColor(tagged, kTagFillColor, mFillColor) && ok;
    ok = ReadColor(tagged, kTagSecondColor, mSecondColor) && ok;
    ok = tagged.Read(kTagFillFlag, mFillFlag) && ok;
    if (version >= kRecordVersion) {
        ok = ReadText(tagged, kTagLayerName, layerName, kLayerNameSize) && ok;
    }
    ok = tagged.Read(kTagComponentCount, count) && ok;
    // Looked up only when every field was read, so a damaged record does not attach the element to
    // a layer.
    mLayer = ok ? LayerNamed(layerName) : nullptr;
    return ok;
}

// Reads a record of any known version: header, shared data, component count, components, then
// corrections. Each failure shows an alert before false is returned. The element may be partly
// filled by then, so it should be dropped.
bool CCompositeItemGeometry::Load(std::FILE* file)
{
    UInt8 header[kHeaderSize];
    if (!file || std::fread(header, 1, kHeaderSize, file) != kHeaderSize ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        CBasicItemGeometry::ShowDamagedRecordAlert();
        return false;
    }
    // The version is stored big-endian behind the four magic bytes and decides which reader takes
    // over from here.
    SInt32 version = VKUByteOrdering::GetBigS32(header + 4);
    int count = 0;
    if (version < 3) {
        // The untagged blocks of the first versions, big-endian whatever the processor; the
        // importer shows its own alert.
        if (!CCIGLegacyImporter(*this).Load(file, version, count)) {
            return false;
        }
    } else {
        // A newer record keeps the tags of version 4 in their places; reading it as version 3
        // lost the height, the grade and the layer.
        version = std::min(version, kRecordVersion);
        if (!ReadCompositeParameter(file, version, count)) {
            CBasicItemGeometry::ShowDamagedRecordAlert();
            return false;
        }
    }
    if (count < 0) {
        CBasicItemGeometry::ShowDamagedRecordAlert();
        return false;
    }
    // Reported as an unreadable version and not as damage. It has to be caught here, because
    // AdoptComponent, which takes the components in, checks no limit.
    if (count > kMaxComponents) {
        CBasicItemGeometry::ShowUnreadableVersionAlert();
        return false;
    }
    // Black for every loaded element, whatever the record held, so this has to stay behind the
    // reading of the shared data.
    mSecondColor = {0, 0, 0};
    if (!ReadComponents(file, version, count)) {
        return false;
    }
    ApplyLoadCorrections();
    return true;
}

// Reads count components, each a type code followed by the data of that type. Stops at the first
// failure with an alert; components read so far stay in the list.
bool CCompositeItemGeometry::ReadComponents(std::FILE* file, SInt32 version, int count)
{
    // Depends on the model scale, so the shared data has to be read first.
    const double railWidth = URailConstants::GetDefaultRailWidth(mModelScale);
    mComponents.reserve(mComponents.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Minus one stands for "no code read" and leads to the damage alert. A code that was read
        // but has no class gives the version alert instead.
        int type = -1;
        if (version < 3) {
            CLegacyBlockReader legacy(file);
            const SInt32 code = legacy.ReadInt32();
            type = legacy.Failed() ? -1 : code;
        } else {
            CTaggedFile(file).Read(kTagComponentType, type);
        }
        if (type < 0) {
            CBasicItemGeometry::ShowDamagedRecordAlert();
            return false;
        }
        std::unique_ptr<CBasicItemGeometry> made = UBIGFactory::NewDefault(type);
        if (!made) {
            CBasicItemGeometry::ShowUnreadableVersionAlert();
            return false;
        }
        // Stays valid after the move: ownership passes to the list, but the object itself does not
        // move in memory, even when the vector grows.
        CBasicItemGeometry* component = made.get();
        AdoptComponent(std::move(made));
        if (!component->Load(file, version)) {
            CBasicItemGeometry::ShowDamagedRecordAlert();
            return false;
        }
        ReportUnreadableThickness(*component, mName, mDescription);
        // These types are not track, so both of their joints are turned off. It comes after Load
        // to have the last word over the state the component was loaded with.
        if (type == CBasicItemGeometry::kPoly || type == CBasicItemGeometry::kText ||
            type == CBasicItemGeometry::kOval) {
            component->DisableJoint(0);
            component->DisableJoint(1);
        }
        component->SetRailWidth(railWidth);
    }
    return true;
}

void CCompositeItemGeometry::ApplyLoadCorrections()
{
    // Only for elements with a railset name of at most one character. The polygon's subtype is
    // then set from the exact description, so "Rectangle" matches but "rectangle" does not. An
    // empty element gives a null component, which the cast passes on as null.
    if (mRailsetName.size() < 2) {
        if (auto* poly = dynamic_cast<CPolyBIG*>(GetBIGAtIndex(0))) {
            if (mDescription == "Rectangle") {
                poly->SetPolySubType(kPolySubTypeRectangle);
            } else if (mDescription == "Line") {
                poly->SetPolySubType(kPolySubTypeLine);
            }
        }
    }
    // Needs the components and mPosition complete, since it shifts both.
    AlignComponentsKeepingPlace();
}

// Writes the block that the reader constructor takes apart, field by field in the same order, and
// returns the address behind the last byte. The destination must have room for GetParameterRawSize
// bytes, which the caller provides.
void* CCompositeItemGeometry::GetParameterAsRaw(void* destination) const
{
    CRawBlockWriter raw(destination);
    WriteField(raw, mName, kNameSize);
    WriteField(raw, mDescription, kDescriptionSize);
    WriteField(raw, mManufacturer, kManufacturerSize);
    WriteField(raw, mRailsetName, kRailsetNameSize);
    WriteField(raw, mPrefix, kPrefixSize);
    raw.WriteInt32(mAvailability);
    raw.WriteInt32(mPrice);
    raw.WriteInt32(mCurrency);
    raw.WriteInt32(mModelScale);
    raw.WriteBool(mLibraryFlag);
    for (int i = 0; i < kRawPaddingBytes; ++i) {
        raw.Write(UInt8{0});
    }
    raw.WriteDouble(mPosition.x);
    raw.WriteDouble(mPosition.y);
    raw.WriteDouble(mPosition.z);
    raw.WriteDouble(mAngle);
    raw.WriteColor(mFillColor);
    raw.WriteColor(mSecondColor);
    raw.WriteBool(mOutlineFlag);
    raw.WriteBool(mFillFlag);
    WriteField(raw, mLayer ? mLayer->GetName() : "", kLayerNameSize);
    // The grade writes itself through a plain pointer and returns its end. The first writer does
    // not know of those bytes, so a second one carries on from there.
    void* end = mGrade.GetParameterAsRaw(raw.End());
    CRawBlockWriter tail(end);
    tail.WriteInt32(GetNumberOfBIGs());
    end = tail.End();
    // Each component starts where the one before it ended, with nothing in between, which is how
    // the reader finds the next type code.
    for (const auto& component : mComponents) {
        end = component->GetParameterAsRaw(end);
    }
    return end;
}

// The fixed part plus what each component reports. It has to match what GetParameterAsRaw writes:
// a new field there means a larger kRawHeaderSize.
int CCompositeItemGeometry::GetParameterRawSize() const
{
    int size = kRawHeaderSize;
    for (const auto& component : mComponents) {
        size += component->GetParameterRawSize();
    }
    return size;
}

// This and the setters below fit the text to its stored field at once. The name in memory is then
// the one a saved copy comes back with, which IsSameLibraryItem relies on when it compares names
// and railset names.
void CCompositeItemGeometry::SetName(const std::string& name)
{
    mName = VKUStr::FitField(name, kNameSize);
}

void CCompositeItemGeometry::SetDescription(const std::string& description)
{
    mDescription = VKUStr::FitField(description, kDescriptionSize);
}

void CCompositeItemGeometry::SetManufacturer(const std::string& manufacturer)
{
    mManufacturer = VKUStr::FitField(manufacturer, kManufacturerSize);
}

void CCompositeItemGeometry::SetRailsetName(const std::string& railsetName)
{
    mRailsetName = VKUStr::FitField(railsetName, kRailsetNameSize);
}

void CCompositeItemGeometry::SetPrefix(const std::string& prefix)
{
    mPrefix = VKUStr::FitField(prefix, kPrefixSize);
}
