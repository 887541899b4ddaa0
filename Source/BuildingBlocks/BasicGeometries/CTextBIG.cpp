/*
 * Holds a text with its font name, size and style, and measures, draws, loads and saves it.
 * Painting and the bounding box both go through InternalDrawText, which either has a port draw the
 * text and report its extent or measures it with a cached layout. Both keep the resulting box,
 * which the selection frame then surrounds. The cache does not compare the text or its font
 * attributes, so whatever changes them has to drop the layout. The last status is shared by font
 * lookups and drawing, and tells about whichever ran last.
 */
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"

#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/BuildingBlocks/CRawBlockWriter.h"
#include "Source/BuildingBlocks/Legacy/CTextBIGLegacyImporter.h"
#include "Source/Utilities/Drawing/C2DPainterIF.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UTextBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace
{
enum : UInt16
{
    kTagType = 300,
    kTagTextSize = 324,
    kTagTextStyle = 325,
    kTagFontName = 326,
    kTagText = 327
};

// One byte of the field is the length, which leaves 255 characters, also the most a length byte
// can express.
constexpr int kMaxFontNameLength = CTextBIG::kFontNameCapacity - 1;
// The largest size the old fixed-point style attribute could hold, in points.
constexpr double kMaxPointSize = 32767.0;
// Text corners are kept within this many pixels of the origin, so that the extent of the
// largest text still fits 32-bit coordinates.
constexpr std::int32_t kMaxCorner = 1 << 30;
// Width of each band of the selection frame, in pixels.
constexpr std::int32_t kFrameBand = 7;
constexpr std::uint8_t kStyleBits = kFaceBold | kFaceItalic | kFaceUnderline;

using FontNameBuffer = std::array<UInt8, CTextBIG::kFontNameCapacity>;

FontNameBuffer ToPascal(const std::string& name)
{
    // Zero-filled so that the bytes after the name are defined: "Arial" gives the byte 5, five
    // letters and 250 zeros. A longer name is cut at 255 bytes.
    FontNameBuffer buffer{};
    const std::size_t length = std::min<std::size_t>(name.size(), kMaxFontNameLength);
    buffer[0] = static_cast<UInt8>(length);
    std::memcpy(buffer.data() + 1, name.data(), length);
    return buffer;
}

// The text of a stored field: up to its first zero, at most capacity - 1 bytes.
std::string FromTextField(const char* field, std::size_t capacity)
{
    return std::string(field, strnlen(field, capacity - 1));
}

std::int32_t ClampCorner(std::int32_t v)
{
    return std::clamp(v, -kMaxCorner, kMaxCorner);
}
} // namespace

// The field must have all 256 bytes readable, because the length byte is tested against what
// follows it. A length of 10 before "Arial" and zeros is refused, as a zero lies within the first
// ten bytes. A length of 0 passes and gives an empty name. The name is assigned only on success,
// so a refused field leaves the caller's old one in place.
bool CTextBIG::FontNameFromField(const UInt8* field, std::string& name)
{
    // The length byte can claim at most 255 characters: the field always holds them.
    const std::size_t length = field[0];
    const auto* first = reinterpret_cast<const char*>(field + 1);
    // A zero, which no font name holds, means the length lies (or is the padding of a
    // shorter record).
    if (std::memchr(first, 0, length)) {
        return false;
    }
    name.assign(first, length);
    return true;
}

CTextBIG::CTextBIG()
{
    // Sets the last status, so even a new text can report that its default font is missing.
    LookUpFont();
}

CTextBIG::CTextBIG(const CTextBIG* source) : CBasicItemGeometry(source)
{
    // The setter also looks the font up, so the status is found afresh and not taken from the
    // source.
    SetFontName(source->GetFontName());
    mText = source->GetText();
    mTextSize = source->GetTextSize();
    mTextStyle = source->GetTextStyle();
    // A text connects to nothing, so both joints are disallowed whatever the source had.
    ResetJoint(0, false);
    ResetJoint(1, false);
}

CTextBIG::CTextBIG(CRawBlockReader& raw) : CBasicItemGeometry(raw)
{
    // The reads follow the order of the writes in GetParameterAsRaw; the two have to change
    // together.
    mTextSize = raw.ReadInt32();
    mTextStyle = raw.ReadInt32();
    mDummy = raw.ReadInt32();
    FontNameBuffer name{};
    raw.ReadBytes(name.data(), name.size());
    std::array<char, kTextCapacity> text{};
    raw.ReadBytes(text.data(), text.size());
    // One test after the last read covers the whole block. On failure the font name and text keep
    // their defaults and no lookup is made.
    if (raw.Failed()) {
        return;
    }
    if (!FontNameFromField(name.data(), mFontName)) {
        // A constructor returns no result, so the reader carries the failure to whoever created
        // the text.
        raw.Fail();
        return;
    }
    mText = FromTextField(text.data(), text.size());
    LookUpFont();
}

CTextBIG& CTextBIG::operator=(const CTextBIG& other)
{
    if (this != &other) {
        SetFontName(other.GetFontName());
        mText = other.GetText();
        mTextSize = other.GetTextSize();
        mTextStyle = other.GetTextStyle();
        // The old box belonged to the old text; it stays empty until the next measurement or
        // drawing.
        mTextRect = SRect32();
        ForgetLayout();
    }
    return *this;
}

void* CTextBIG::GetParameterAsRaw(void* destination) const
{
    CRawBlockWriter head(destination);
    head.WriteInt32(kText);
    CRawBlockWriter raw(CBasicItemGeometry::GetParameterAsRaw(head.End()));
    raw.WriteInt32(mTextSize);
    raw.WriteInt32(mTextStyle);
    raw.WriteInt32(mDummy);
    raw.Write(ToPascal(mFontName));
    std::array<char, kTextCapacity> text{};
    // At most 4095 bytes are copied into the zeroed array, so a terminating zero remains. The full
    // array is written even for a short text, which keeps the block at its constant size.
    std::memcpy(text.data(), mText.data(), std::min<std::size_t>(mText.size(), kTextCapacity - 1));
    raw.Write(text);
    return raw.End();
}

int CTextBIG::GetParameterRawSize() const
{
    return kRawSize;
}

void CTextBIG::Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options)
{
    // The old box was twice the last text box square, room for any turn; the port turns
    // the text about the box's corner and never cuts it, so the corner is all it needs.
    SRect32 box;
    // With the origin at 100, zoom 2 and an offset of 30, the corner lies at 160: the offset is
    // scaled, the origin is not.
    const double x = origin.x + zoom * mItemXOffset;
    const double y = origin.y + zoom * mItemYOffset;
    C2DPainterIF::Instance()->MakeRect(box, x, y, x, y);
    IDrawPort* port = options.textContext ? options.textContext : UDrawPort::Current();
    if (!port) {
        return;
    }
    InternalDrawText(box, zoom, angle, true, port, &options.fillColor);
    // If the size is refused, box is still the empty corner made above, and that is what is kept.
    // The assignment has to come before the selection frame, which is drawn around mTextRect.
    mTextRect = box;
    if (options.selected) {
        DrawSelectionFrame(options);
    }
}

void CTextBIG::Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options, bool flag)
{
}

std::string CTextBIG::ToString(SInt32 lengthUnit) const
{
    return mText;
}

void CTextBIG::CalcBoundingBox(DRect& box, double zoom, double angle)
{
    // The old measuring box ended at the 16-bit coordinate 16384, so a text placed further
    // right or down, or zoomed far in, was measured in an empty box. Only the corner counts.
    const std::int32_t x = VKUNum::d2i(zoom * mItemXOffset);
    const std::int32_t y = VKUNum::d2i(zoom * mItemYOffset);
    // The order is top, left, bottom, right. Offsets of 30 across and 10 down at zoom 2 give {20,
    // 60, 20, 60}, an empty box that only carries the corner.
    SRect32 measured{y, x, y, x};
    // Measuring uses no colour, but InternalDrawText refuses a null one before it looks at
    // anything else.
    constexpr RGBColor kBlack{0, 0, 0};
    InternalDrawText(measured, zoom, angle, false, nullptr, &kBlack);
    mTextRect = measured;
    box.top = measured.top;
    box.left = measured.left;
    box.bottom = measured.bottom;
    box.right = measured.right;
}

void CTextBIG::DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode)
{
}

SInt32 CTextBIG::GetType() const
{
    return kText;
}

bool CTextBIG::Load(std::FILE* file, SInt32 version)
{
    bool ok = CBasicItemGeometry::Load(file, version);
    ok = LoadOwnPart(
             file, version,
             [this](CTaggedFile& tagged) {
                 int size = mTextSize;
                 int style = mTextStyle;
                 bool read = tagged.Read(kTagTextSize, size);
                 // The read stands left of the flag, so a field that failed does not keep the
                 // later ones from being read.
                 read = tagged.Read(kTagTextStyle, style) && read;
                 mTextSize = size;
                 mTextStyle = style;
                 FontNameBuffer name{};
                 if (tagged.Read(kTagFontName, static_cast<void*>(name.data()), kFontNameCapacity)) {
                     // A lying length keeps the name there was: the record is damaged.
                     read = FontNameFromField(name.data(), mFontName) && read;
                 } else {
                     read = false;
                 }
                 std::array<char, kTextCapacity> text{};
                 if (tagged.Read(kTagText, text.data(), kTextCapacity)) {
                     // Assigned without SetText, so an empty stored text stays empty here and does
                     // not become a blank.
                     mText = FromTextField(text.data(), text.size());
                 } else {
                     read = false;
                 }
                 return read;
             },
             [this](std::FILE* legacy) { return CTextBIGLegacyImporter(*this).Load(legacy); }) &&
         ok;
    // The fields were filled without their setters, so the old box and layout are dropped here.
    // This is done after a failed load too, since some of the fields may have changed by then.
    mTextRect = SRect32();
    ForgetLayout();
    return ok;
}

bool CTextBIG::Save(std::FILE* file) const
{
    bool ok = CTaggedFile(file).Write(kTagType, static_cast<int>(kText));
    ok = CBasicItemGeometry::Save(file) && ok;
    // One writer takes the four text fields, so a single WriteFailed test at the end covers them.
    CTaggedFile tagged(file);
    tagged.Write(kTagTextSize, static_cast<int>(mTextSize));
    tagged.Write(kTagTextStyle, static_cast<int>(mTextStyle));
    const FontNameBuffer name = ToPascal(mFontName);
    tagged.Write(kTagFontName, name.data(), kFontNameCapacity);
    // Cut to 4095 bytes so that the text and its zero fit the buffer Load reads into. The
    // temporary string lives until the call returns.
    tagged.Write(kTagText, mText.substr(0, kTextCapacity - 1).c_str());
    return !tagged.WriteFailed() && ok;
}

void CTextBIG::Dump(std::FILE* file) const
{
    CBasicItemGeometry::Dump(file);
    std::string text = "\t+ CTextBIG:\n";
    text += VKUStr::Format("\t\t-tigText:\t\"%s\"\n", mText.c_str());
    text += VKUStr::Format("\t\t-tigFontName:\t\"%.*s\"\n", static_cast<int>(mFontName.size()), mFontName.data());
    text += VKUStr::Format("\t\t-tigTextSize:\t%d\n", static_cast<int>(mTextSize));
    text += VKUStr::Format("\t\t-tigTextStyle:\t%d\n", static_cast<int>(mTextStyle));
    text += VKUStr::Format("\t\t-tigDummy:\t%d\n", static_cast<int>(mDummy));
    std::fputs(text.c_str(), file);
}

void CTextBIG::SetText(const char* text)
{
    CErr::CheckNull(text, "void CTextBIG::SetText(const char*)", "No text supplied");
    if (!text) {
        return;
    }
    mText = *text ? FromTextField(text, kTextCapacity) : std::string(" ");
    ForgetLayout();
}

void CTextBIG::SetFontName(std::string_view name)
{
    mFontName.assign(name.substr(0, kMaxFontNameLength));
    ForgetLayout();
    // Replaces the last status, so a caller that wants the result of this lookup has to ask before
    // the next measurement or drawing.
    LookUpFont();
}

void CTextBIG::SetTextSize(SInt32 size)
{
    mTextSize = size;
    ForgetLayout();
}

void CTextBIG::SetTextStyle(SInt32 style)
{
    mTextStyle = style;
    ForgetLayout();
}

bool CTextBIG::CheckFont()
{
    return LookUpFont();
}

bool CTextBIG::LookUpFont()
{
    const bool installed = TextMeasurer::Get().IsFamilyInstalled(mFontName);
    mLastStatus = installed ? OSErr{noErr} : kFontNotFoundErr;
    return installed;
}

bool CTextBIG::MakeTextStyle(double zoom, STextStyle& style) const
{
    const double size = mTextSize * zoom;
    // Written as a negated range so that a NaN size is refused as well, since its comparisons are
    // false. An 18-point text at zoom 2 gives 36 and passes; at zoom 2000 it gives 36000 and is
    // refused. The style is not touched on refusal.
    if (!(size > 0.0 && size <= kMaxPointSize)) {
        return false;
    }
    style.family = mFontName;
    style.size = size;
    // Only the three known bits reach the drawing: a stored 9 is drawn as 1, bold. The stored
    // value itself keeps its other bits.
    style.face = static_cast<std::uint8_t>(mTextStyle) & kStyleBits;
    return true;
}

void CTextBIG::InternalDrawText(SRect32& box, double zoom, double angle, bool draw, IDrawPort* context,
                                const RGBColor* colour)
{
    CErr::CheckNull(colour, "void CTextBIG::InternalDrawText(Rect&, double, double, bool, CGContext*, RGBColor*)",
                    "No color parameter provided");
    // Only the angle is tested here; a zoom that is not finite is caught by MakeTextStyle through
    // the size.
    if (!colour || !std::isfinite(angle)) {
        mLastStatus = paramErr;
        return;
    }
    // The corner is taken out first because box is also the output. Its bottom and right are not
    // read.
    const std::int32_t left = ClampCorner(box.left);
    const std::int32_t top = ClampCorner(box.top);
    // When drawing is asked for but there is no port at all, the text is measured instead, so box
    // still gets an extent.
    IDrawPort* port = draw ? (context ? context : UDrawPort::Current()) : nullptr;
    if (port) {
        STextStyle style;
        if (!MakeTextStyle(zoom, style)) {
            mLastStatus = paramErr;
            return;
        }
        // No width: the text breaks at its own line ends only.
        const SRect32 corner{top, left, top, left};
        box = port->DrawTextBox(mText, corner, style, *colour, EJustification::Left, angle);
    } else if (!MeasureExtent(left, top, zoom, angle, box)) {
        mLastStatus = paramErr;
        return;
    }
    // Overwrites a missing-font status from an earlier lookup, as the text can be set in a
    // substitute.
    mLastStatus = noErr;
}

bool CTextBIG::MeasureExtent(std::int32_t left, std::int32_t top, double zoom, double angle, SRect32& extent)
{
    ITextMeasurer& measurer = TextMeasurer::Get();
    SMeasured& kept = mMeasured;
    // The zoom is compared exactly: the slightest change needs a new layout. After ForgetLayout
    // the kept measurer is null, which cannot equal the address of a real one, so the test fails
    // whatever the other values are.
    const bool laidOut = kept.measurer == &measurer && kept.serial == measurer.Serial() && kept.zoom == zoom &&
                         kept.left == left && kept.top == top;
    if (!laidOut) {
        STextStyle style;
        if (!MakeTextStyle(zoom, style)) {
            // Leaves before anything kept is changed, so the previous layout still matches its own
            // zoom and corner.
            return false;
        }
        // No width: the text breaks at its own line ends only.
        const SRect32 corner{top, left, top, left};
        kept.layout = UTextBox::Layout(measurer, mText, corner, style, EJustification::Left);
        kept.measurer = &measurer;
        kept.serial = measurer.Serial();
        kept.zoom = zoom;
        kept.left = left;
        kept.top = top;
    }
    // The layout does not depend on the angle, so turning a text only recomputes the extent. A new
    // layout needs a new extent even at the same angle.
    if (!laidOut || kept.angle != angle) {
        kept.angle = angle;
        kept.extent = UTextBox::Extent(kept.layout, {left, top}, angle);
    }
    extent = kept.extent;
    return true;
}

void CTextBIG::DrawSelectionFrame(const CDrawingOptions& options)
{
    // The frame goes to the current port, even when the text was drawn into the options' text
    // port.
    IDrawPort* port = UDrawPort::Current();
    if (!port || !options.secondPattern) {
        return;
    }
    port->PenPat(*options.secondPattern);
    port->PenMode(EPenMode::Or);
    port->RGBForeColor({0, 0, 0});
    const SRect32& r = mTextRect;
    // The top and bottom bands are as wide as the box, and the side bands are 7 pixels longer at
    // each end to fill the corners. For a box with top 100, left 50, bottom 120 and right 90, the
    // top band is {93, 50, 100, 90} and the left one {93, 43, 127, 50}, so they meet without
    // overlapping.
    port->PaintRect({r.top - kFrameBand, r.left, r.top, r.right});
    port->PaintRect({r.bottom, r.left, r.bottom + kFrameBand, r.right});
    port->PaintRect({r.top - kFrameBand, r.left - kFrameBand, r.bottom + kFrameBand, r.left});
    port->PaintRect({r.top - kFrameBand, r.right, r.bottom + kFrameBand, r.right + kFrameBand});
}
