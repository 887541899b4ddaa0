#include "ui/toolkit/controls/CFontMenuManager.h"

#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/LPopupButton.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "ui/toolkit/drawing/UTextDrawing.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace
{
// The family's name in Mac Roman, or nothing when a character has no Mac Roman form.
std::optional<std::string> MacRomanName(const QString& family)
{
    std::string name;
    for (QChar c : family) {
        if (c.unicode() >= 0x80) {
            // Latin letters beyond ASCII: only when they come back the same from Mac Roman.
            bool found = false;
            for (int byte = 0x80; byte <= 0xFF && !found; ++byte) {
                const char b = char(byte);
                if (CQtTextMeasurer::ToQString(std::string_view(&b, 1)) == QString(c)) {
                    name.push_back(b);
                    found = true;
                }
            }
            if (!found) {
                return std::nullopt;
            }
        } else {
            name.push_back(char(c.unicode()));
        }
    }
    return name;
}
} // namespace

CFontMenuManager::CFontMenuManager(std::uint32_t options, LPopupButton* popup) : mPopup(popup)
{
    if (mPopup == nullptr) {
        return;
    }
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) {
            continue;
        }
        if (std::optional<std::string> name = MacRomanName(family)) {
            families.push_back(*name);
        }
    }
    // The default of new texts counts as installed, so a text in it shows its family here.
    const auto place = std::lower_bound(families.begin(), families.end(), std::string(kDefaultTextFamily));
    if (place == families.end() || *place != kDefaultTextFamily) {
        families.insert(place, kDefaultTextFamily);
    }
    std::int32_t after = 0;
    for (const std::string& family : families) {
        mPopup->InsertMenuItem(family, after++);
    }
    mFamilyCount = std::int32_t(families.size());
}

bool CFontMenuManager::SelectFontByName(const std::string& macRomanFamily)
{
    if (mPopup == nullptr) {
        return false;
    }
    for (std::int32_t item = 1; item <= mFamilyCount; ++item) {
        if (mPopup->GetMenuItemText(item) == macRomanFamily) {
            mPopup->SetValueQuietly(item);
            return true;
        }
    }
    return false;
}

std::int32_t CFontMenuManager::SyncSelection()
{
    const std::string family = GetSelectedFontName();
    return family.empty() ? 0 : UTextDrawing::FindFontID(family);
}

std::string CFontMenuManager::GetSelectedFontName(std::int16_t* outStyle) const
{
    if (outStyle != nullptr) {
        *outStyle = 0;
    }
    if (mPopup == nullptr) {
        return std::string();
    }
    const std::int32_t item = mPopup->GetCurrentMenuItem();
    return item >= 1 && item <= mFamilyCount ? mPopup->GetMenuItemText(item) : std::string();
}
