#pragma once

#include "platform/framework/LMenu.h"

#include <QPointer>

#include <memory>

class LMenuBar;
class LWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar on Qt: a QMenuBar on top of the window that carries it (Linux has no menu
// bar of the screen; the worksheet window carries the program's), one QMenu for each menu
// of the bar. Right before a menu opens, its items ask the commander chain for their status
// (submenus too, when they open); a choice goes back to the menu bar, which asks once more
// and sends the command to the target. Installing, removing or renaming menus rebuilds the
// bar. Key equivalents are no Qt shortcuts: the application hands every window's keys to
// the menu bar (LApplication::DispatchKeyDown), palettes' too.
class CQtMenuBar
{
public:
    // The menu bar must outlive this object; the window need not (the bar goes with it).
    CQtMenuBar(LMenuBar& menuBar, LWindow& window);
    ~CQtMenuBar();
    CQtMenuBar(const CQtMenuBar&) = delete;
    CQtMenuBar& operator=(const CQtMenuBar&) = delete;

    // Null once the window is gone.
    QMenuBar* GetQMenuBar() const { return mQMenuBar.data(); }
    // The QMenu of the menu in the bar, or null.
    QMenu* GetQMenu(ResIDT menuID) const;

private:
    void Rebuild();

    LMenuBar& mMenuBar;
    QPointer<QWidget> mContent; // the window's widget
    QPointer<QMenuBar> mQMenuBar;
    // What the Qt menus' callbacks reach the menu bar through; cleared when this object
    // goes, as a menu deleted later may still send a signal.
    std::shared_ptr<LMenuBar*> mReach;
};
