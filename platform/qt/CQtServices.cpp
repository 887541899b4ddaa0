#include "platform/qt/CQtServices.h"

#include "platform/framework/IControlImp.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/LPane.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/framework/UDesktop.h"
#include "platform/qt/CQtAlertService.h"
#include "platform/qt/CQtContextMenu.h"
#include "platform/qt/CQtControlImpFactory.h"
#include "platform/qt/CQtDragServices.h"
#include "platform/qt/CQtEventLoop.h"
#include "platform/qt/CQtFileChooser.h"
#include "platform/qt/CQtGLSurface.h"
#include "platform/qt/CQtPeriodicalScheduler.h"
#include "platform/qt/CQtUrlOpener.h"
#include "platform/qt/CQtWindowHost.h"
#include "platform/qt/CQtWindowSystem.h"
#include "platform/system/services/CServiceRecorder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>

CQtServices::CQtServices(bool testMode)
    : mWindowSystem(std::make_unique<CQtWindowSystem>()), mImpFactory(std::make_unique<CQtControlImpFactory>()),
      mEventLoop(std::make_unique<CQtEventLoop>()), mAlerts(std::make_unique<CQtAlertService>()),
      mContextMenu(std::make_unique<CQtContextMenu>()), mGLSurfaces(std::make_unique<CQtGLSurfaceFactory>())
{
    mEventLoop->SetTestMode(testMode);
    WindowSystem::Install(mWindowSystem.get());
    ControlImpFactory::Install(mImpFactory.get());
    GLSurfaceFactory::Install(mGLSurfaces.get());
    EventLoop::Install(mEventLoop.get());
    AlertService::Install(mAlerts.get());
    ContextMenu::Install(mContextMenu.get());
    mDrags = std::make_unique<CQtDragServices>(testMode);
    mDialogWatcher = CQtWindowHost::WatchDialogs();
    if (!testMode) {
        LPane::SetDoubleClickTicks(mWindowSystem->GetDoubleClickTicks());
        // Tests give the periodicals their time in the script's turns, on the test clock,
        // and have no other programs to go behind.
        mScheduler = std::make_unique<CQtPeriodicalScheduler>();
        mUrlOpener = std::make_unique<CQtUrlOpener>();
        UrlOpener::Install(mUrlOpener.get());
        mFileChooser = std::make_unique<CQtFileChooser>();
        FileChooser::Install(mFileChooser.get());
        mStateWatcher = std::make_unique<QObject>();
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, mStateWatcher.get(),
                         [](Qt::ApplicationState state) {
                             state == Qt::ApplicationActive ? UDesktop::Resume() : UDesktop::Suspend();
                         });
    }
    UDesktop::SetDeleteRequester([] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { UDesktop::DeleteClosedWindows(); }, Qt::QueuedConnection);
    });
    StNestedLoop::SetRunRequester([] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { StNestedLoop::RunDeferred(); }, Qt::QueuedConnection);
    });
    LApplication::SetFallbackReporter([testMode](const std::string& text) {
        if (testMode) {
            CServiceRecorder::Instance().Record({"exception", "report", "", text});
        } else {
            AlertService::Get().ShowAlert(EAlertLevel::Stop, "Internal Error", text);
        }
    });
}

CQtServices::~CQtServices()
{
    mStateWatcher.reset();
    mDialogWatcher.reset();
    LApplication::SetFallbackReporter({});
    UDesktop::SetDeleteRequester({});
    StNestedLoop::SetRunRequester({});
    mScheduler.reset();
    mDrags.reset();
    if (mFileChooser) {
        FileChooser::Install(nullptr);
    }
    if (mUrlOpener) {
        UrlOpener::Install(nullptr);
    }
    ContextMenu::Install(nullptr);
    AlertService::Install(nullptr);
    EventLoop::Install(nullptr);
    GLSurfaceFactory::Install(nullptr);
    ControlImpFactory::Install(nullptr);
    WindowSystem::Install(nullptr);
}
