#include "platform/qt/CQtControlImp.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/framework/UTickCount.h"
#include "platform/qt/UQtEvents.h"

#include <QMouseEvent>
#include <QRegion>
#include <QWheelEvent>

namespace
{
const char* const kPaneProperty = "qvControlPane";

QRect ToQRect(const SRect32& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Presses on a control's widgets go to the window first; the widget gets them only when
// the pane lets it track them (CQtControlImp::ClickReached).
class CClickRouter : public QObject
{
public:
    explicit CClickRouter(CQtControlImp& imp) : QObject(imp.GetWidget()), mImp(imp) {}

    bool reached = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr) {
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return !PassPress(widget, static_cast<QMouseEvent&>(*event));
        case QEvent::MouseMove:
            // Moves without a button reach a widget only because we track them for it:
            // they go to the window (the pane under the mouse, its cursor and help), not
            // to the widget, which never asked for them.
            if (static_cast<QMouseEvent&>(*event).buttons() == Qt::NoButton &&
                widget->property(kForwardsMoves).toBool()) {
                ForwardMove(widget, static_cast<QMouseEvent&>(*event));
                return true;
            }
            return false;
        case QEvent::Wheel:
            // The wheel scrolls views, never a control's value behind the pane's back.
            ForwardWheel(widget, static_cast<QWheelEvent&>(*event));
            return true;
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                Watch(child);
            }
            return false;
        default:
            return false;
        }
    }

public:
    void Watch(QWidget* widget)
    {
        WatchOne(widget);
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            WatchOne(child);
        }
    }

private:
    static constexpr const char* kForwardsMoves = "qvForwardsMoves";

    void WatchOne(QWidget* widget)
    {
        widget->installEventFilter(this);
        if (!widget->hasMouseTracking()) {
            widget->setMouseTracking(true);
            widget->setProperty(kForwardsMoves, true);
        }
    }

    // The control's window and the widget's point in its port; false when the control is
    // in no window.
    bool PortPoint(QWidget* widget, const QPointF& position, LWindow*& outWindow, SPoint32& outPort) const
    {
        outWindow = mImp.GetPane().GetWindow();
        QWidget* host = mImp.GetWidget() != nullptr ? mImp.GetWidget()->parentWidget() : nullptr;
        if (outWindow == nullptr || host == nullptr) {
            return false;
        }
        QPoint port = widget->mapTo(host, position.toPoint());
        outPort = SPoint32{port.x(), port.y()};
        return true;
    }

    void ForwardMove(QWidget* widget, const QMouseEvent& event)
    {
        LWindow* window = nullptr;
        SPoint32 port;
        if (PortPoint(widget, event.position(), window, port)) {
            EventRecord record = UQtEvents::MouseEventFrom(event, nullEvent);
            UEntryGuard::Run([&] { window->HandleMouseMoved(record, port); });
        }
    }

    void ForwardWheel(QWidget* widget, const QWheelEvent& event)
    {
        LWindow* window = nullptr;
        SPoint32 port;
        if (!PortPoint(widget, event.position(), window, port)) {
            return;
        }
        EventRecord record;
        record.when = TickCount();
        record.modifiers = UQtEvents::ModifiersFrom(event.modifiers());
        std::int32_t dh = 0;
        std::int32_t dv = 0;
        UQtEvents::WheelPixelsFrom(event, dh, dv);
        UEntryGuard::Run([&] { window->HandleWheel(record, port, dh, dv); });
    }

    bool PassPress(QWidget* widget, QMouseEvent& event)
    {
        LWindow* window = nullptr;
        SPoint32 port;
        if (!PortPoint(widget, event.position(), window, port)) {
            return true;
        }
        EventRecord record = UQtEvents::MouseEventFrom(event, mouseDown);
        reached = false;
        UEntryGuard::Run([&] { window->HandleClick(record, port); });
        return std::exchange(reached, false);
    }

    CQtControlImp& mImp;
};
} // namespace

CQtControlImp::CQtControlImp(LControlPane& pane) : mPane(pane)
{
}

CQtControlImp::~CQtControlImp()
{
    if (mWidget) {
        // Possibly from inside one of the widget's own signals: it goes once that is over.
        mWidget->hide();
        mWidget->deleteLater();
    }
}

LControlPane* CQtControlImp::PaneOfWidget(const QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        QVariant pane = widget->property(kPaneProperty);
        if (pane.isValid()) {
            return static_cast<LControlPane*>(pane.value<void*>());
        }
    }
    return nullptr;
}

void CQtControlImp::WindowChanged(LWindow* window)
{
    auto* host = window != nullptr ? static_cast<QWidget*>(window->GetHost().GetNativeHandle()) : nullptr;
    if (mWidget && mWidget->parentWidget() == host && host != nullptr) {
        FrameChanged();
        return;
    }
    if (mWidget) {
        mWidget->hide();
        mWidget->deleteLater();
        mWidget = nullptr;
    }
    if (host == nullptr) {
        return;
    }
    QWidget* widget = MakeWidget(host);
    mWidget = widget;
    widget->setProperty(kPaneProperty, QVariant::fromValue(static_cast<void*>(&mPane)));
    auto* router = new CClickRouter(*this);
    router->Watch(widget);
    mRouter = router;
    SyncFromPane();
    FrameChanged();
    StatesChanged();
}

void CQtControlImp::ClickReached()
{
    if (auto* router = static_cast<CClickRouter*>(mRouter.data())) {
        router->reached = true;
    }
}

void CQtControlImp::FrameChanged()
{
    if (!mWidget) {
        return;
    }
    SRect32 frame = mPane.CalcPortFrameRect();
    SRect32 revealed = mPane.GetRevealedRect();
    mWidget->setGeometry(ToQRect(frame));
    if (revealed.IsEmpty() || revealed == frame) {
        mWidget->clearMask();
    } else {
        // Only what the superviews reveal (a scroller's frame) shows.
        mWidget->setMask(QRegion(ToQRect(revealed).translated(-frame.left, -frame.top)));
    }
    mWidget->setVisible(mPane.IsVisible() && !revealed.IsEmpty());
}

void CQtControlImp::StatesChanged()
{
    if (!mWidget) {
        return;
    }
    mWidget->setEnabled(mPane.IsEnabled());
    mWidget->setVisible(mPane.IsVisible() && !mPane.GetRevealedRect().IsEmpty());
}
