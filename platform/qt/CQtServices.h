#pragma once

#include <memory>

class CQtWindowSystem;
class CQtControlImpFactory;
class CQtEventLoop;
class CQtPeriodicalScheduler;
class CQtAlertService;
class CQtContextMenu;
class CQtDragServices;
class CQtUrlOpener;
class CQtFileChooser;
class CQtGLSurfaceFactory;
class QObject;

// Installs the Qt side of the class library's services for its lifetime: window system,
// control implementations, OpenGL surfaces, event loop, periodical scheduler, alerts, contextual menus, drags
// and the clipboard, the URL opener and the file chooser (not in tests, which read what the
// headless ones recorded); the watch that gives the keyboard back to the window behind a
// dialog that goes; and the application's fallback exception reporter (an alert). Made once
// the QApplication exists.
class CQtServices
{
public:
    explicit CQtServices(bool testMode);
    ~CQtServices();
    CQtServices(const CQtServices&) = delete;
    CQtServices& operator=(const CQtServices&) = delete;

    CQtEventLoop& GetEventLoop() const { return *mEventLoop; }
    CQtControlImpFactory& GetImpFactory() const { return *mImpFactory; }

private:
    std::unique_ptr<CQtWindowSystem> mWindowSystem;
    std::unique_ptr<CQtControlImpFactory> mImpFactory;
    std::unique_ptr<CQtEventLoop> mEventLoop;
    std::unique_ptr<CQtPeriodicalScheduler> mScheduler;
    std::unique_ptr<CQtAlertService> mAlerts;
    std::unique_ptr<CQtContextMenu> mContextMenu;
    std::unique_ptr<CQtDragServices> mDrags;
    std::unique_ptr<CQtUrlOpener> mUrlOpener;
    std::unique_ptr<CQtFileChooser> mFileChooser;
    std::unique_ptr<CQtGLSurfaceFactory> mGLSurfaces;
    // Follows the program going to the background and back (not in tests).
    std::unique_ptr<QObject> mStateWatcher;
    // Gives the keyboard back to the window behind a dialog that goes.
    std::unique_ptr<QObject> mDialogWatcher;
};
