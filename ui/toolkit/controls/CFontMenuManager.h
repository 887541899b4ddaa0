#pragma once

#include <cstdint>
#include <string>

class LPopupButton;

// Fills a popup button with the font families of the machine, and the default family of new
// texts, which counts as installed, and keeps its current item in step with a font name.
// Families whose names Mac Roman cannot spell are left out.
class CFontMenuManager
{
public:
    // The families go before the popup's own items, in alphabetical order. The options were the
    // old font menu's (style submenus); the menu lists families only.
    CFontMenuManager(std::uint32_t options, LPopupButton* popup);
    virtual ~CFontMenuManager() = default;

    // Makes the family the current item without telling the popup's listeners; false (the
    // current item unchanged) when the family is not in the menu.
    bool SelectFontByName(const std::string& macRomanFamily);
    // The font id of the item the user chose (UTextDrawing's ids); 0 when it names none.
    std::int32_t SyncSelection();
    // The family of the current item (empty when none); style, when given, gets the face
    // (always plain: the menu lists families).
    std::string GetSelectedFontName(std::int16_t* outStyle = nullptr) const;

    std::int32_t CountFamilies() const { return mFamilyCount; }

private:
    LPopupButton* mPopup;
    std::int32_t mFamilyCount = 0;
};
