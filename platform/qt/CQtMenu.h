#pragma once

#include "platform/framework/LMenu.h"

#include <QKeySequence>
#include <QString>

#include <functional>
#include <string>

class QIcon;
class QMenu;

// The class library's menus as Qt menus: texts from Mac Roman with '&' kept literal (Qt
// would take it for a mnemonic), the key equivalent shown after the text (Command = Ctrl,
// Option = Alt, Control = Meta) without becoming a Qt shortcut of its own (the application
// runs key equivalents for every window), marks as check marks, styles as the font.
class CQtMenu
{
public:
    // What choosing an item does, by the menu id and the item's index.
    using TChosen = std::function<void(ResIDT menuID, std::int16_t index)>;
    // The menu an item's submenu shows when it opens, its status brought up to date; null:
    // the item opens nothing.
    using TSubmenuSource = std::function<const LMenu*(ResIDT submenuID)>;
    // The icon of an item's icon name (the programs install one; none: no icons).
    using TIconProvider = std::function<QIcon(const std::string& iconName)>;

    // Replaces the QMenu's items by the menu's items as they stand now. Submenus are
    // filled from the source each time they open.
    static void Fill(QMenu& qmenu, const LMenu& menu, const TChosen& chosen, const TSubmenuSource& submenus);

    static QString TitleText(const std::string& macRomanTitle);
    // The text Qt shows for the item: title text, a tab, the key equivalent.
    static QString ItemText(const SMenuCommandItem& item);
    static QKeySequence KeySequence(const SMenuCommandItem& item);

    static void SetIconProvider(TIconProvider provider);
};
