/*
 * Draws, measures and stores a circle as an item without track. Paint and Frame share
 * MakeOvalRect, which places a square at the element's origin plus the scaled item offsets, and
 * CalcBoundingBox gives the same square relative to that origin. The rotation angle passed to
 * these methods has no effect on the result. The circle offers no connections, so DefineJoints
 * does nothing and SpecifyOvalGeometry resets both joints as not allowed.
 */
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"

#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "Source/BuildingBlocks/Legacy/COvalBIGLegacyImporter.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"

#include <algorithm>

namespace
{
enum : UInt16
{
    // Part of the file format: Save and Load have to agree on these numbers, also for files
    // written earlier.
    kTagType = 300,
    kTagRadiusX = 315,
    kTagRadiusY = 316,
    kTagLineThickness = 317
};
} // namespace

COvalBIG::COvalBIG(const COvalBIG* source) : CBasicItemGeometry(source)
{
    mLineThickness = source->GetLineThickness();
    mRadiusX = source->mRadiusX;
    mRadiusY = source->mRadiusY;
}

COvalBIG::COvalBIG(CRawBlockReader& raw) : CBasicItemGeometry(raw)
{
    // Read in the order GetParameterAsRaw writes: both radii, then the line thickness.
    mRadiusX = raw.ReadDouble();
    mRadiusY = raw.ReadDouble();
    mLineThickness = raw.ReadInt32();
}

void* COvalBIG::GetParameterAsRaw(void* destination) const
{
    CRawBlockWriter head(destination);
    head.WriteInt32(kOval);
    CRawBlockWriter raw(CBasicItemGeometry::GetParameterAsRaw(head.End()));
    raw.WriteDouble(mRadiusX);
    raw.WriteDouble(mRadiusY);
    raw.WriteInt32(mLineThickness);
    return raw.End();
}

int COvalBIG::GetParameterRawSize() const
{
    // Fixed, so it must be adjusted together with any change to what GetParameterAsRaw writes.
    return kRawSize;
}

SRect32 COvalBIG::MakeOvalRect(const CPoint& origin, double zoom) const
{
    const double x = origin.x + zoom * mItemXOffset;
    const double y = origin.y + zoom * mItemYOffset;
    // mRadiusX alone sets width and height. A radius of 50 at zoom 2 gives a square of 200 by 200.
    const double diameter = 2.0 * mRadiusX * zoom;
    SRect32 rect;
    C2DPainterIF::Instance()->MakeRect(rect, x, y, x + diameter, y + diameter);
    return rect;
}

void COvalBIG::Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options)
{
    IDrawPort* port = UDrawPort::Current();
    // An unfilled circle is left entirely to Frame.
    if (!port || !options.fill) {
        return;
    }
    const SRect32 rect = MakeOvalRect(origin, zoom);
    // Needs both the selection and a pattern, since the pointer is dereferenced; otherwise the
    // fill uses the pen's current pattern.
    if (options.selected && options.selectionPattern) {
        port->PenPat(*options.selectionPattern);
    }
    port->RGBForeColor(options.fillColor);
    port->PenSize(mLineThickness, mLineThickness);
    port->PaintOval(rect);
    port->PenSize(1, 1);
    // Resets the pen, so that a selection pattern does not carry over into whatever is drawn next.
    port->PenNormal();
}

void COvalBIG::Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options, bool flag)
{
    IDrawPort* port = UDrawPort::Current();
    if (!port) {
        return;
    }
    port->RGBForeColor(options.selected ? options.selectionColor : options.lineColor);
    // The line never gets thinner than 1: thickness 2 at zoom 0.25 would give 0.5 and is raised to
    // 1. A thickness of 0 is drawn as 1 too.
    const int pen = VKUNum::d2i(std::max(mLineThickness * zoom, 1.0));
    port->PenSize(pen, pen);
    port->FrameOval(MakeOvalRect(origin, zoom));
    port->PenSize(1, 1);
}

std::string COvalBIG::ToString(SInt32 lengthUnit) const
{
    return "Circle";
}

void COvalBIG::CalcBoundingBox(DRect& box, double zoom, double angle)
{
    // The line thickness is not added; the box is the bare square of the diameter.
    box.left = zoom * mItemXOffset;
    box.top = zoom * mItemYOffset;
    box.right = box.left + 2.0 * mRadiusX * zoom;
    box.bottom = box.top + 2.0 * mRadiusX * zoom;
}

// A circle has no ends, so the joints are left as they are.
void COvalBIG::DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode)
{
}

SInt32 COvalBIG::GetType() const
{
    return kOval;
}

SInt32 COvalBIG::GetLineThickness() const
{
    return mLineThickness;
}

void COvalBIG::SetLineThickness(SInt32 thickness)
{
    mLineThickness = thickness;
}

bool COvalBIG::Load(std::FILE* file, SInt32 version)
{
    bool ok = CBasicItemGeometry::Load(file, version);
    ok = LoadOwnPart(
             file, version,
             [this](CTaggedFile& tagged) {
                 // Starts from the current thickness, so the assignment below changes nothing if
                 // the read leaves the variable alone.
                 int thickness = mLineThickness;
                 bool read = tagged.Read(kTagRadiusX, mRadiusX);
                 // Each read stands before the && and so is attempted even after an earlier one
                 // failed.
                 read = tagged.Read(kTagRadiusY, mRadiusY) && read;
                 read = tagged.Read(kTagLineThickness, thickness) && read;
                 mLineThickness = thickness;
                 return read;
             },
             [this](std::FILE* legacy) { return COvalBIGLegacyImporter(*this).Load(legacy); }) &&
         ok;
    return ok;
}

bool COvalBIG::Save(std::FILE* file) const
{
    // Load does not read this tag; it begins with the base part.
    bool ok = CTaggedFile(file).Write(kTagType, static_cast<int>(kOval));
    ok = CBasicItemGeometry::Save(file) && ok;
    CTaggedFile tagged(file);
    tagged.Write(kTagRadiusX, mRadiusX);
    tagged.Write(kTagRadiusY, mRadiusY);
    tagged.Write(kTagLineThickness, static_cast<int>(mLineThickness));
    // Covers the three writes above, whose own results are not looked at.
    return !tagged.WriteFailed() && ok;
}

void COvalBIG::Dump(std::FILE* file) const
{
    CBasicItemGeometry::Dump(file);
    std::string text = "\t+ COvalBIG:\n";
    text += VKUStr::Format("\t\t-oigLineThick:\t%d\n", static_cast<int>(mLineThickness));
    text += VKUStr::Format("\t\t-oigRadX:\t%f\n", mRadiusX);
    text += VKUStr::Format("\t\t-oigRadY:\t%f\n", mRadiusY);
    std::fputs(text.c_str(), file);
}

void COvalBIG::SpecifyOvalGeometry(double x, double y, double radius, SInt32 lineThickness)
{
    mItemXOffset = x;
    mItemYOffset = y;
    mRadiusX = radius;
    mRadiusY = radius;
    mLineThickness = lineThickness;
    // No gauge, as the circle carries no rails.
    mGauge = 0.0;
    ResetJoint(0, false);
    ResetJoint(1, false);
}

void COvalBIG::Scale(double factor, bool withOffsets)
{
    mRadiusX *= factor;
    mRadiusY *= factor;
    // Without the offsets the top-left corner stays put and the circle grows from there. Radius 5
    // at offset 10 with factor 2 spans 10 to 30, or 20 to 40 when the offsets are scaled too. The
    // line thickness is kept in both cases.
    if (withOffsets) {
        mItemXOffset *= factor;
        mItemYOffset *= factor;
    }
}
