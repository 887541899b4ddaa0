#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <memory>

class CCompositeItemGeometry;
class IDrawPort;

// The preview of one element in the element information dialog ('CigP'): the element
// scaled to fit the pane in a sunken well, filled or as outlines, its joints marked, with an
// optional mark at its centre. The pane draws a copy of its own, so the element it was given
// may change or go while it shows.
class CCIGPane : public LPane
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("CigP");
    static constexpr std::int32_t kDefaultTrackStyle = 105;
    static constexpr RGBColor kDefaultFillColor{0x3300, 0x5500, 0x7700};

    explicit CCIGPane(const SPaneInfo& paneInfo);
    ~CCIGPane() override;

    static void RegisterClass();

    // Replaces the copy (null clears it) and the flags.
    void Configure(const CCompositeItemGeometry* element, bool well, bool cross, bool fill, std::int32_t trackStyle);
    void SetFillColor(const RGBColor& color) { mFillColor = color; }

    const CCompositeItemGeometry* GetElement() const { return mElement.get(); }
    bool GetCrossFlag() const { return mCross; }
    bool GetFillFlag() const { return mFill; }
    const RGBColor& GetFillColor() const { return mFillColor; }
    std::int32_t GetTrackStyle() const { return mTrackStyle; }

    // The zoom at which the element's box at its angle is narrower and lower than the
    // rectangle: 1 / z for the first of z = 0.25, 0.5, ... (399 tries); 0.01 when none fits.
    static double FitZoom(CCompositeItemGeometry& element, const SRect32& rect);
    // A sunken well in the rectangle: white inside, its upper and left edges darker than the
    // lower and right (the library editor's component pictures draw the same).
    static void DrawWell(IDrawPort& port, const SRect32& rect);

protected:
    void DrawSelf() override;

private:
    std::unique_ptr<CCompositeItemGeometry> mElement;
    RGBColor mFillColor = kDefaultFillColor;
    bool mWell = true;
    bool mCross = false;
    bool mFill = true;
    std::int32_t mTrackStyle = kDefaultTrackStyle;
};
