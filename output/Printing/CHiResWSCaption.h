#pragma once

#include "ui/toolkit/drawing/LCaption.h"
#include "ui/toolkit/printing/UPanels.h"

#include <cstdint>
#include <string>

// The footline at the bottom of every printed page: the layout's name on the left, a text or
// the date in the middle, the page number (or the page's row and column) on the right, in the
// caption's text traits made printer dots.
class CHiResWSCaption : public LCaption, public LPanelPrinting
{
public:
    static constexpr ClassIDT kClassID = MakeFourCharCode("hrJC");

    CHiResWSCaption(const SPaneInfo& paneInfo, const std::string& macRomanText, std::int16_t textTraitsID);
    ~CHiResWSCaption() override;

    void SetLeftText(const std::string& text) { mLeftText = text.substr(0, 255); }
    void SetCentreText(const std::string& text) { mCentreText = text.substr(0, 255); }
    void SetRowAndColumn(bool rowAndColumn) { mRowAndColumn = rowAndColumn; }
    const std::string& GetLeftText() const { return mLeftText; }
    const std::string& GetCentreText() const { return mCentreText; }
    bool GetRowAndColumn() const { return mRowAndColumn; }

    // Keeps the panel's page number and indexes for the page's drawing.
    void PanelBegins(const PanelPosition& panel) override;

    // The text style it draws in: the traits' size made printer dots when it lies in a
    // high-resolution printout (size x resolution / 72, in whole numbers).
    STextStyle DrawingStyle() const;
    // The page text on the right: the page number, or row and column.
    std::string PageText() const;

    static void RegisterClass();

protected:
    void DrawSelf() override;

private:
    std::string mLeftText;
    std::string mCentreText;
    std::uint32_t mPageNumber = 0;
    std::uint32_t mHorizIndex = 0;
    std::uint32_t mVertIndex = 0;
    bool mRowAndColumn = false;
};
