#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "platform/framework/DrawTypes.h"
#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UTextBox.h"

#include <cstdint>
#include <string>
#include <string_view>

class IDrawPort;
class ITextMeasurer;

// The component of text elements: a label in a font, size and style of the user's choice,
// turned with the element's angle (clockwise about its top-left corner) and scaled with the
// zoom. It measures through the installed text measurer and draws through the port's text
// box, and keeps the pixel box of its last measurement or drawing for hit testing and the
// selection frame. A text breaks only at its line ends, never to fit a box. It has no joints.
// It keeps the layout it measured last until its text, font, size, style, corner or zoom or
// the installed measurer changes: boxes are asked for far more often than texts change.
//
// The font is kept as named, also when the machine lacks it: only drawing substitutes one
// (the Qt side), so a file keeps its fonts through loading and saving.
class CTextBIG : public CBasicItemGeometry
{
public:
    // The stored text field, its terminating zero included.
    static constexpr int kTextCapacity = 4096;
    // The stored font name: a Pascal string (a length byte and up to 255 characters).
    static constexpr int kFontNameCapacity = 256;
    // Type code, common block, size, style, reserved word, font name and text.
    static constexpr int kRawSize = 4 + kCommonRawSize + 12 + kFontNameCapacity + kTextCapacity;
    static constexpr const char* kDefaultFontName = kDefaultTextFamily;
    static constexpr SInt32 kDefaultTextSize = 18;
    // What a font lookup reports for a family the machine does not have.
    static constexpr OSErr kFontNotFoundErr = -8790;

    // "TEXT" in 18-point "Gill Sans", plain.
    CTextBIG();
    // The common fields, font, text, size and style; joints not allowed, no text box yet.
    explicit CTextBIG(const CTextBIG* source);
    // From the raw block, positioned after the type code. A font name whose length byte
    // claims more characters than the name holds marks the reader failed.
    explicit CTextBIG(CRawBlockReader& raw);
    // Font, text, size and style; the text box is cleared.
    CTextBIG& operator=(const CTextBIG& other);

    void* GetParameterAsRaw(void* destination) const override;
    int GetParameterRawSize() const override;
    // Draws the text in the fill colour (into the options' text port when one is given);
    // a selected text gets its selection frame.
    void Paint(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options) override;
    // Texts have no outline.
    void Frame(const CPoint& origin, double zoom, double angle, const CDrawingOptions& options, bool flag) override;
    // The text itself.
    std::string ToString(SInt32 lengthUnit) const override;
    // The pixel box of the text measured at the zoom and angle, its corner at the scaled
    // offsets; also kept as the text box.
    void CalcBoundingBox(DRect& box, double zoom, double angle) override;
    void DefineJoints(const CPoint& elementPos, double angle, const CGradeVector& grade, int mode) override;
    SInt32 GetType() const override;
    // The font is not looked up here: the copy an element pane makes of a loaded element is.
    bool Load(std::FILE* file, SInt32 version) override;
    bool Save(std::FILE* file) const override;
    void Dump(std::FILE* file) const override;

    // Up to 4095 bytes are kept; an empty text becomes one blank. A null text ends the
    // program.
    void SetText(const char* text);
    const std::string& GetText() const { return mText; }
    // Keeps the name (Mac Roman, at most 255 characters) whether or not the machine has the
    // font; the last status tells which.
    void SetFontName(std::string_view name);
    const std::string& GetFontName() const { return mFontName; }
    // Whether the machine has the named font. A missing font keeps its name (it is drawn in
    // a substitute) and answers false, so that the user can be told.
    bool CheckFont();
    SInt32 GetTextSize() const { return mTextSize; }
    void SetTextSize(SInt32 size);
    // Bits: 1 bold, 2 italic, 4 underline.
    SInt32 GetTextStyle() const { return mTextStyle; }
    void SetTextStyle(SInt32 style);
    // The result of the last font lookup, style setting or drawing (0 for success).
    OSErr GetLastStatus() const { return mLastStatus; }
    // The pixel box of the last measurement or drawing.
    const SRect32& GetTextRect() const { return mTextRect; }

    // Lays the text out with its top-left corner at the box's, turned by angle, at the zoom;
    // draws it when asked (into context, or the current port without one) in the colour, and
    // leaves the text's extent in box. A style the text cannot be set in (a size that is not
    // positive, or beyond 32767 points at this zoom) draws nothing and leaves box alone. A
    // null colour ends the program.
    void InternalDrawText(SRect32& box, double zoom, double angle, bool draw, IDrawPort* context,
                          const RGBColor* colour);
    // Four 7-pixel bands around the text box in the options' second pattern (pattern-or,
    // black); nothing without that pattern. The pen is left as it was set for the bands.
    void DrawSelectionFrame(const CDrawingOptions& options);

private:
    friend class CTextBIGLegacyImporter;

    // The name a stored font-name field (kFontNameCapacity bytes: a length byte, then the
    // characters) holds; false when the length byte claims characters that are not there.
    static bool FontNameFromField(const UInt8* field, std::string& name);
    // Looks the name up; the status of the lookup goes to the last status.
    bool LookUpFont();
    // The style of the text at the zoom; false when the size cannot be set.
    bool MakeTextStyle(double zoom, STextStyle& style) const;
    // The extent of the text with its corner at (left, top), turned by angle, at the zoom, as
    // measured by the installed measurer; false when the style cannot be set.
    bool MeasureExtent(std::int32_t left, std::int32_t top, double zoom, double angle, SRect32& extent);
    // After any change of the text or its font, size or style.
    void ForgetLayout() { mMeasured.measurer = nullptr; }

    // The last measurement and what it depends on besides the text and its font, size and
    // style, whose setters forget it.
    struct SMeasured
    {
        // Null when nothing is kept; the serial tells a later measurer at the same address.
        const ITextMeasurer* measurer = nullptr;
        std::uint64_t serial = 0;
        double zoom = 0.0;
        std::int32_t left = 0;
        std::int32_t top = 0;
        STextBoxLayout layout;
        // The extent at the last angle asked for.
        double angle = 0.0;
        SRect32 extent;
    };

    OSErr mLastStatus = noErr;
    std::string mText = "TEXT";
    SInt32 mTextSize = kDefaultTextSize;
    SInt32 mTextStyle = 0;
    // Reserved: carried in the raw block only.
    SInt32 mDummy = 0;
    SRect32 mTextRect;
    std::string mFontName = kDefaultFontName;
    SMeasured mMeasured;
};
