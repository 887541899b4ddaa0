/*
 * Turns Qt's drag events at a host window's widget into calls on an LDragTask. Enter makes the
 * task from the local files, Move tracks it, and Drop or Leave finishes it. mDrag and mWidget
 * belong together: moves and drops count only at the widget where the drag entered, and both are
 * cleared when it ends.
 */
#include "platform/qt/CQtDragReceiver.h"

#include "platform/framework/LDragTask.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/qt/CQtWindowHost.h"
#include "platform/qt/UQtEvents.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile().toStdString());
        }
    }
    return paths;
}

SPoint32 GlobalPoint(const QWidget& widget, const QDropEvent& event)
{
    return UQtEvents::PointFrom(widget.mapToGlobal(event.position().toPoint()));
}

// The window widget of one of our windows (the drop events of its children reach it).
QWidget* HostWidget(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    CQtWindowHost* host = widget != nullptr ? CQtWindowHost::FromWidget(widget) : nullptr;
    // The host is found from child widgets as well, so the comparison lets through its own widget
    // alone and an event is not handled twice.
    return host != nullptr && host->GetWidget() == widget ? widget : nullptr;
}
} // namespace

CQtDragReceiver::CQtDragReceiver() = default;

CQtDragReceiver::~CQtDragReceiver() = default;

bool CQtDragReceiver::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    // Handled apart from the others because a leave event is no QDropEvent and must not reach the
    // cast below.
    case QEvent::DragLeave:
        if (watched == mWidget) {
            Leave();
            return true;
        }
        return false;
    case QEvent::Show:
        // The window system offers drops only to widgets that take them.
        if (QWidget* widget = HostWidget(watched); widget != nullptr && !widget->acceptDrops()) {
            widget->setAcceptDrops(true);
        }
        // Not consumed: the widget still needs its show event.
        return false;
    default:
        return false;
    }
    QWidget* widget = HostWidget(watched);
    if (widget == nullptr) {
        return false;
    }
    auto& drop = static_cast<QDropEvent&>(*event);
    UEntryGuard::Run([&] {
        if (event->type() == QEvent::DragEnter) {
            Enter(*widget, drop);
        } else if (event->type() == QEvent::DragMove) {
            Move(*widget, drop);
        } else {
            Drop(*widget, drop);
        }
    });
    // Consumed even when the files are refused; the answer to the window system is the event's
    // accepted flag.
    return true;
}

void CQtDragReceiver::Enter(QWidget& widget, QDropEvent& event)
{
    // A drag still held from an earlier enter leaves its targets before a new one replaces it.
    Leave();
    std::vector<std::string> paths = LocalFiles(event.mimeData());
    if (paths.empty()) {
        event.ignore();
        return;
    }
    mDrag = LDragTask::MakeFileDrag(paths, GlobalPoint(widget, event), UQtEvents::ModifiersFrom(event.modifiers()));
    mWidget = &widget;
    // Accepted so that the moves come; whether a drop is possible is told at each move.
    event.setDropAction(Qt::CopyAction);
    event.accept();
    // The entry point is tracked at once, so a target already under the mouse does not wait for
    // the first move.
    Move(widget, event);
}

void CQtDragReceiver::Move(QWidget& widget, QDropEvent& event)
{
    if (!mDrag || mWidget != &widget) {
        event.ignore();
        return;
    }
    mDrag->TrackTo(GlobalPoint(widget, event), UQtEvents::ModifiersFrom(event.modifiers()));
    // Copy is the action reported whatever the source proposed, so the source has no reason to
    // remove its files.
    event.setDropAction(Qt::CopyAction);
    // An enter stays accepted even with no target below; a later move without one is refused, but
    // the next may be accepted again.
    if (mDrag->GetCurrentTarget() != nullptr || event.type() == QEvent::DragEnter) {
        event.accept();
    } else {
        event.ignore();
    }
}

void CQtDragReceiver::Drop(QWidget& widget, QDropEvent& event)
{
    if (!mDrag || mWidget != &widget) {
        event.ignore();
        return;
    }
    // Taken out of the members before DropAt runs, so an event arriving during the drop finds no
    // drag to move or leave. The task is destroyed on return.
    std::unique_ptr<LDragTask> drag = std::move(mDrag);
    mWidget = nullptr;
    if (drag->DropAt(GlobalPoint(widget, event), UQtEvents::ModifiersFrom(event.modifiers())) == kDragNoErr) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
    } else {
        event.ignore();
    }
}

void CQtDragReceiver::Leave()
{
    if (mDrag) {
        std::unique_ptr<LDragTask> drag = std::move(mDrag);
        drag->LeaveTargets();
    }
    // Cleared even when there was no drag, so Leave can be called at any time.
    mWidget = nullptr;
}
