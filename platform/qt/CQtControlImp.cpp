#include "platform/qt/CQtControlImp.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/framework/UTickCount.h"
#include "platform/qt/UQtEvents.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace
{
QRect ToQRect(const SRect32& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Presses on a control's widgets go to the window first; the widget gets them only when
// the pane lets it track them (CQtControlImp::ClickReached).
class CClickRouter : public QObject
{
public:
    explicit CClickRouter(CQtControlImp& imp) : QObject(imp.GetWidget()), mImp(imp), mWidget(imp.GetWidget())
    {
        sPanes.emplace(mWidget, &imp.GetPane());
    }
    ~CClickRouter() override { sPanes.erase(mWidget); }

    // The pane of each control widget (the router lives as long as its widget).
    static LControlPane* PaneOf(const QWidget* widget)
    {
        auto found = sPanes.find(widget);
        return found != sPanes.end() ? found->second : nullptr;
    }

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
        case QEvent::ToolTip:
            return ShowHelpTag(widget, static_cast<QHelpEvent&>(*event));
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

    // A control's help tag names files and the like: QToolTip, which has no text format of its
    // own, would take one that looks like markup for markup (and load any picture it names), so
    // the tag gets the text escaped and shows it as typed, on one line a line of the text. A
    // widget without a tag leaves the event to its parent.
    static bool ShowHelpTag(QWidget* widget, QHelpEvent& event)
    {
        const QString tag = widget->toolTip();
        if (tag.isEmpty()) {
            return false;
        }
        QToolTip::showText(event.globalPos(),
                           QStringLiteral("<p style='white-space:pre'>") + tag.toHtmlEscaped() + QStringLiteral("</p>"),
                           widget, QRect(), widget->toolTipDuration());
        event.accept();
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

    static inline std::unordered_map<const QWidget*, LControlPane*> sPanes;

    CQtControlImp& mImp;
    const QWidget* mWidget;
};
} // namespace

// The controls of one window host in the order they joined it. Those without a widget get
// it when the host is first polished (before it shows its children) or shown.
class CQtControlWidgets : public QObject
{
public:
    static CQtControlWidgets& Of(QWidget& host)
    {
        auto found = sByHost.find(&host);
        if (found != sByHost.end()) {
            return *found->second;
        }
        return *new CQtControlWidgets(host);
    }

    ~CQtControlWidgets() override { sByHost.erase(mHost); }

    void Add(CQtControlImp& imp) { mImps.push_back(&imp); }
    void Remove(CQtControlImp& imp)
    {
        if (auto found = std::find(mImps.begin(), mImps.end(), &imp); found != mImps.end()) {
            mImps.erase(found);
        }
    }

    // A widget made late goes under the widgets of the controls that joined after it.
    void Stack(CQtControlImp& imp) const
    {
        auto later = std::find(mImps.begin(), mImps.end(), &imp);
        later = later == mImps.end() ? later : std::find_if(std::next(later), mImps.end(), [](CQtControlImp* other) {
            return !other->mWidget.isNull();
        });
        if (later != mImps.end()) {
            imp.mWidget->stackUnder((*later)->mWidget);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mHost && (event->type() == QEvent::Polish || event->type() == QEvent::Show)) {
            MakeAll();
        }
        return false;
    }

private:
    explicit CQtControlWidgets(QWidget& host) : QObject(&host), mHost(&host)
    {
        sByHost.emplace(&host, this);
        host.installEventFilter(this);
    }

    // In joining order, each under the widgets made before from controls that joined later.
    void MakeAll()
    {
        // Each waiting control with the first widget made after it, found from the back.
        std::vector<std::pair<CQtControlImp*, QPointer<QWidget>>> order;
        QWidget* next = nullptr;
        for (auto imp = mImps.rbegin(); imp != mImps.rend(); ++imp) {
            if ((*imp)->mWidget.isNull()) {
                order.emplace_back(*imp, next);
            } else {
                next = (*imp)->mWidget;
            }
        }
        std::reverse(order.begin(), order.end());
        for (auto& [imp, above] : order) {
            // A control may have left while another one was made.
            if (std::find(mImps.begin(), mImps.end(), imp) == mImps.end() || !imp->mWidget.isNull()) {
                continue;
            }
            imp->MakeWidgetNow();
            if (above != nullptr && imp->mWidget) {
                imp->mWidget->stackUnder(above);
            }
        }
    }

    static inline std::unordered_map<const QWidget*, CQtControlWidgets*> sByHost;

    QWidget* mHost;
    std::vector<CQtControlImp*> mImps;
};

CQtControlImp::CQtControlImp(LControlPane& pane) : mPane(pane)
{
}

CQtControlImp::~CQtControlImp()
{
    LeaveHost();
}

QWidget* CQtControlImp::GetWidget() const
{
    if (mWidget.isNull() && !mHost.isNull() && !mSiblings.isNull()) {
        auto& self = const_cast<CQtControlImp&>(*this);
        self.MakeWidgetNow();
        if (self.mWidget) {
            mSiblings->Stack(self);
        }
    }
    return mWidget;
}

LControlPane* CQtControlImp::PaneOfWidget(const QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (LControlPane* pane = CClickRouter::PaneOf(widget)) {
            return pane;
        }
    }
    return nullptr;
}

void CQtControlImp::LeaveHost()
{
    if (mSiblings) {
        mSiblings->Remove(*this);
    }
    mSiblings = nullptr;
    mHost = nullptr;
    if (mWidget) {
        // Possibly from inside one of the widget's own signals: it goes once that is over.
        mWidget->hide();
        mWidget->deleteLater();
        mWidget = nullptr;
    }
}

void CQtControlImp::WindowChanged(LWindow* window)
{
    auto* host = window != nullptr ? static_cast<QWidget*>(window->GetHost().GetNativeHandle()) : nullptr;
    if (host != nullptr && host == mHost && (mWidget.isNull() || mWidget->parentWidget() == host)) {
        FrameChanged();
        return;
    }
    LeaveHost();
    if (host == nullptr) {
        return;
    }
    mHost = host;
    mSiblings = &CQtControlWidgets::Of(*host);
    mSiblings->Add(*this);
    // A window already polished or shown shows its children as they come.
    if (!MakesWidgetWhenNeeded() || host->isVisible() || host->testAttribute(Qt::WA_WState_Polished)) {
        MakeWidgetNow();
    }
}

void CQtControlImp::MakeWidgetNow()
{
    QWidget* widget = MakeWidget(mHost);
    mWidget = widget;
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
