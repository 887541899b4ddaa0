/*
 * Shows a menu at a global point and waits in a modal loop for the outcome: the chosen item's
 * index, or 0 when nothing was chosen.
 */
#include "platform/qt/CQtContextMenu.h"

#include "platform/framework/IEventLoop.h"
#include "platform/framework/LMenu.h"
#include "platform/qt/CQtMenu.h"

#include <QMenu>
#include <QPointer>

namespace
{
// Main thread only; one contextual menu at a time.
QPointer<QMenu> gOpenMenu;
} // namespace

std::int16_t CQtContextMenu::PopUp(const LMenu& menu, const SPoint32& globalPoint)
{
    // A second menu asked for while one is up counts as cancelled.
    if (gOpenMenu != nullptr) {
        return 0;
    }
    QMenu qmenu;
    std::int16_t chosen = 0;
    bool closed = false;
    CQtMenu::Fill(
        qmenu, menu, [&chosen](ResIDT, std::int16_t index) { chosen = index; }, nullptr);
    QObject::connect(&qmenu, &QMenu::aboutToHide, &qmenu, [&closed] { closed = true; });
    gOpenMenu = &qmenu;
    qmenu.popup(QPoint(globalPoint.h, globalPoint.v));
    EventLoop::Get().RunModal([&] { return chosen != 0 || closed; });
    gOpenMenu = nullptr;
    // The loop can end with the menu still up, as when a script runs out.
    if (qmenu.isVisible()) {
        qmenu.hide();
    }
    return chosen;
}

QMenu* CQtContextMenu::GetOpenMenu()
{
    return gOpenMenu.data();
}
