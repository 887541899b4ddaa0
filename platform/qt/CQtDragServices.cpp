/*
 * Creates the drag and clipboard objects, hands plain pointers to them to the framework and takes
 * those back when destroyed.
 */
#include "platform/qt/CQtDragServices.h"

#include "platform/framework/IControlImp.h"
#include "platform/framework/IDragFeedback.h"
#include "platform/qt/CQtClipboard.h"
#include "platform/qt/CQtDataBrowser.h"
#include "platform/qt/CQtDragFeedback.h"
#include "platform/qt/CQtDragReceiver.h"

#include <QCoreApplication>

CQtDragServices::CQtDragServices(bool testMode)
    : mFeedback(std::make_unique<CQtDragFeedback>()), mReceiver(std::make_unique<CQtDragReceiver>())
{
    DragFeedback::Install(mFeedback.get());
    QCoreApplication::instance()->installEventFilter(mReceiver.get());
    CQtDataBrowser::Register(ControlImpFactory::Get());
    if (!testMode) {
        mClipboard = std::make_unique<CQtClipboard>();
        Clipboard::Install(mClipboard.get());
    }
}

// The pointers are withdrawn in the body because the members they point to are destroyed right
// after it. In test mode mClipboard is null, and a clipboard installed by the test stays.
CQtDragServices::~CQtDragServices()
{
    if (mClipboard) {
        Clipboard::Install(nullptr);
    }
    QCoreApplication::instance()->removeEventFilter(mReceiver.get());
    DragFeedback::Install(nullptr);
}
