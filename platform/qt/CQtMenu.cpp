/*
 * Turns the framework's menus into the contents of QMenus. Fill empties a QMenu and makes one
 * action per item, labelled by ItemText, which joins the results of TitleText and KeySequence. A
 * submenu starts out empty and runs Fill on itself when it is about to open, so no level is built
 * before it is needed. The icon provider is shared by all menus and read while filling, so a new
 * one reaches a menu only at its next Fill.
 */
#include "platform/qt/CQtMenu.h"

#include "platform/qt/UQtEvents.h"
#include "platform/system/MacRoman.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

namespace
{
CQtMenu::TIconProvider& IconProvider()
{
    static CQtMenu::TIconProvider provider;
    return provider;
}

int QtModifiersOf(std::uint16_t modifiers)
{
    int result = 0;
    if ((modifiers & cmdKey) != 0) {
        result |= Qt::CTRL;
    }
    if ((modifiers & shiftKey) != 0) {
        result |= Qt::SHIFT;
    }
    if ((modifiers & optionKey) != 0) {
        result |= Qt::ALT;
    }
    if ((modifiers & controlKey) != 0) {
        result |= Qt::META;
    }
    return result;
}

int QtKeyOfCharacter(std::uint8_t macRoman)
{
    // Qt's keys of printing characters are their upper-case code points.
    return int(QChar(char16_t(MacRoman::ToUnicode(macRoman))).toUpper().unicode());
}
} // namespace

QString CQtMenu::TitleText(const std::string& macRomanTitle)
{
    QString text = QString::fromStdString(MacRoman::ToUtf8(macRomanTitle));
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QKeySequence CQtMenu::KeySequence(const SMenuCommandItem& item)
{
    int key = 0;
    // The key code wins over the character when both are set. Command with the character 's' gives
    // Qt::CTRL | 0x53, shown as Ctrl+S; with neither set the key stays 0 and the modifiers are
    // dropped.
    if (item.keyCode != 0) {
        key = UQtEvents::QtKeyOf(item.keyCode);
    } else if (item.keyChar != 0) {
        key = QtKeyOfCharacter(item.keyChar);
    }
    if (key == 0) {
        return QKeySequence();
    }
    return QKeySequence(QtModifiersOf(item.keyModifiers) | key);
}

QString CQtMenu::ItemText(const SMenuCommandItem& item)
{
    QString text = TitleText(item.text);
    QKeySequence keys = KeySequence(item);
    if (!keys.isEmpty()) {
        // Shown in the key column; no shortcut of Qt's is made of it.
        text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
    }
    return text;
}

void CQtMenu::Fill(QMenu& qmenu, const LMenu& menu, const TChosen& chosen, const TSubmenuSource& submenus)
{
    // Submenus made for the last opening go with their actions; later, as one of them may
    // be sending its signal right now.
    for (QAction* action : qmenu.actions()) {
        // Submenus are children of qmenu, not of their actions, so clear() alone would leave the
        // old ones behind at every opening.
        if (QMenu* old = action->menu()) {
            old->deleteLater();
        }
    }
    qmenu.clear();
    const ResIDT menuID = menu.GetMenuID();
    // Items count from 1 and separators use up a number: in Open, separator, Quit, choosing Quit
    // reports 3.
    for (std::int16_t index = 1; index <= menu.CountItems(); ++index) {
        const SMenuCommandItem& item = *menu.GetItem(index);
        if (item.separator) {
            qmenu.addSeparator();
            continue;
        }
        QAction* action = qmenu.addAction(ItemText(item));
        action->setEnabled(item.enabled);
        // Any mark becomes the same check mark. Qt flips it on a click; the next Fill sets it from
        // the item again.
        action->setCheckable(item.mark != kMenuNoMark);
        action->setChecked(item.mark != kMenuNoMark);
        if (item.style != 0) {
            QFont font = action->font();
            font.setBold((item.style & kStyleBold) != 0);
            font.setItalic((item.style & kStyleItalic) != 0);
            font.setUnderline((item.style & kStyleUnderline) != 0);
            action->setFont(font);
        }
        if (!item.iconName.empty() && IconProvider()) {
            action->setIcon(IconProvider()(item.iconName));
        }
        if (item.submenuID != 0 && submenus) {
            auto* submenu = new QMenu(&qmenu);
            ResIDT submenuID = item.submenuID;
            // Captures copies, as the chosen and submenus passed in by reference may be gone when
            // the submenu opens.
            QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, submenuID, chosen, submenus] {
                if (const LMenu* shown = submenus(submenuID)) {
                    Fill(*submenu, *shown, chosen, submenus);
                } else {
                    submenu->clear();
                }
            });
            action->setMenu(submenu);
            continue;
        }
        QObject::connect(action, &QAction::triggered, &qmenu, [chosen, menuID, index] { chosen(menuID, index); });
    }
}

void CQtMenu::SetIconProvider(TIconProvider provider)
{
    IconProvider() = std::move(provider);
}
