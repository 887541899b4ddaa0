/*
 * Puts a menu bar into a window and keeps it in step with the framework's. Rebuild makes the bar's
 * QMenus empty, and each is filled just as it opens, after UpdatedMenu has run the status queries.
 * Those queries and the choices run inside UEntryGuard. The menus' callbacks carry menu ids and
 * the shared mReach, not pointers to an LMenu or to this object, since either may go while a QMenu
 * still lives.
 */
#include "platform/qt/CQtMenuBar.h"

#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/qt/CQtMenu.h"
#include "platform/qt/CQtWindowHost.h"

#include <QMenu>
#include <QMenuBar>

namespace
{
constexpr const char* kMenuIDProperty = "qvMenuID";

// The menu with its items' status brought up to date, or null.
const LMenu* UpdatedMenu(const std::shared_ptr<LMenuBar*>& reach, ResIDT menuID)
{
    LMenuBar* menuBar = *reach;
    LMenu* menu = menuBar != nullptr ? menuBar->FetchMenu(menuID) : nullptr;
    if (menu != nullptr && !UEntryGuard::Run([&] { menuBar->UpdateMenuStatus(*menu); })) {
        return nullptr;
    }
    // The status queries may have removed it.
    return menuBar->FetchMenu(menuID);
}
} // namespace

CQtMenuBar::CQtMenuBar(LMenuBar& menuBar, LWindow& window)
    : mMenuBar(menuBar), mQMenuBar(new QMenuBar), mReach(std::make_shared<LMenuBar*>(&menuBar))
{
    // Keeps the bar a widget inside the window instead of handing it to the desktop.
    mQMenuBar->setNativeMenuBar(false);
    Rebuild();
    mMenuBar.SetChangeHandler([this] { Rebuild(); });
    // With its menus, so that the window knows the bar's height.
    if (auto* host = dynamic_cast<CQtWindowHost*>(&window.GetHost())) {
        mContent = host->GetWidget();
        host->SetMenuBar(mQMenuBar);
    }
}

CQtMenuBar::~CQtMenuBar()
{
    *mReach = nullptr;
    // The handler holds a bare this, so it must be taken back before the object goes.
    mMenuBar.SetChangeHandler({});
    if (CQtWindowHost* host = CQtWindowHost::FromWidget(mContent)) {
        host->SetMenuBar(nullptr);
    }
    // Later: a signal of one of its menus may be what destroys this object.
    if (mQMenuBar != nullptr) {
        mQMenuBar->deleteLater();
    }
}

QMenu* CQtMenuBar::GetQMenu(ResIDT menuID) const
{
    if (mQMenuBar == nullptr) {
        return nullptr;
    }
    // Looks at the bar's own menus only; submenus carry no id property.
    for (QAction* action : mQMenuBar->actions()) {
        if (QMenu* menu = action->menu(); menu != nullptr && menu->property(kMenuIDProperty).toInt() == menuID) {
            return menu;
        }
    }
    return nullptr;
}

void CQtMenuBar::Rebuild()
{
    if (mQMenuBar == nullptr) {
        return;
    }
    for (QAction* action : mQMenuBar->actions()) {
        // A status query run from a menu's aboutToShow may change the menus and so lead here, so
        // the old ones must outlast the signal being delivered.
        if (QMenu* old = action->menu()) {
            old->deleteLater();
        }
    }
    mQMenuBar->clear();
    std::shared_ptr<LMenuBar*> reach = mReach;
    CQtMenu::TChosen chosen = [reach](ResIDT menuID, std::int16_t index) {
        if (LMenuBar* menuBar = *reach) {
            UEntryGuard::Run([&] { menuBar->ChooseItem(menuID, index); });
        }
    };
    CQtMenu::TSubmenuSource submenus = [reach](ResIDT menuID) { return UpdatedMenu(reach, menuID); };
    for (LMenu* menu : mMenuBar.GetBarMenus()) {
        auto* qmenu = new QMenu(CQtMenu::TitleText(menu->GetTitle()), mQMenuBar);
        ResIDT menuID = menu->GetMenuID();
        qmenu->setProperty(kMenuIDProperty, int(menuID));
        QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, reach, menuID, chosen, submenus] {
            // On null the menu keeps the items of its last opening.
            if (const LMenu* shown = UpdatedMenu(reach, menuID)) {
                CQtMenu::Fill(*qmenu, *shown, chosen, submenus);
            }
        });
        mQMenuBar->addMenu(qmenu);
    }
}
