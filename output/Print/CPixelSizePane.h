#pragma once

#include "platform/framework/LPane.h"

#include <string>

// The picture of the print-settings and graphic-export dialogs that shows the size of the
// result: a rectangle in the output's proportions with dimension arrows, its width and
// height, and the unit they are in.
class CPixelSizePane : public LPane
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("PSzP");
    // Longest unit text kept, in Mac Roman characters.
    static constexpr std::size_t kMaxUnitText = 15;

    explicit CPixelSizePane(const SPaneInfo& paneInfo);
    ~CPixelSizePane() override;

    static void RegisterClass();

    void SetWidth(double width) { mWidth = width; }
    void SetHeight(double height) { mHeight = height; }
    double GetWidth() const { return mWidth; }
    double GetHeight() const { return mHeight; }
    // Whole numbers ("%d") instead of one decimal.
    void SetIntegerFlag(bool integers) { mIntegers = integers; }
    bool GetIntegerFlag() const { return mIntegers; }
    // Mac Roman; cut to kMaxUnitText characters.
    void SetUnitText(const std::string& unit);
    const std::string& GetUnitText() const { return mUnitText; }

    // The output rectangle in the frame (local coordinates): in the output's proportions
    // (square within 10 %), centred, then moved 5 pixels right and down.
    SRect32 CalcDrawingRect(const SRect32& frame) const;
    // The width and height as the pane writes them.
    std::string WidthText() const;
    std::string HeightText() const;

protected:
    void DrawSelf() override;
    void ActivateSelf() override { Refresh(); }

private:
    bool mIntegers = true;
    double mWidth = 100.0;
    double mHeight = 100.0;
    std::string mUnitText{};
};
