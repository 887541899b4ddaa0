#include "platform/qt/CQtWindowHost.h"

#include "platform/framework/IDrawPort.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/framework/UTickCount.h"
#include "platform/qt/CQtDrawPort.h"
#include "platform/qt/UQtEvents.h"
#include "platform/system/MacRoman.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <vector>

namespace
{
Qt::WindowFlags FlagsFor(const SWindowInfo& info)
{
    Qt::WindowFlags flags;
    switch (info.kind) {
    case EWindowKind::Document:
        flags = Qt::Window;
        break;
    case EWindowKind::Floating:
        flags = Qt::Tool;
        break;
    case EWindowKind::Modal:
    case EWindowKind::Sheet:
        flags = Qt::Dialog;
        break;
    case EWindowKind::PopUp:
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    }
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (info.hasCloseBox) {
        flags |= Qt::WindowCloseButtonHint;
    }
    if (info.zoomable) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    if (info.kind == EWindowKind::Document) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

QRect ToQRect(const SRect32& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

SRect32 FromQRect(const QRect& r)
{
    return SRect32{r.top(), r.left(), r.top() + r.height(), r.left() + r.width()};
}

SPoint32 PortPoint(const QPointF& position)
{
    QPoint point = position.toPoint();
    return SPoint32{point.x(), point.y()};
}

// The rectangles a paint event's region is drawn in, each in a pass of its own: its bounds,
// unless the region is a few rectangles that cover far less than those (the strips under
// the scroll bars, which the window paints beneath them in a pass of their own beside the
// pass of a change elsewhere: their bounds would be the whole canvas drawn again).
std::vector<QRect> PartsToPaint(const QRegion& region)
{
    constexpr int kMostParts = 8;
    const QRect bounds = region.boundingRect();
    if (region.rectCount() <= 1 || region.rectCount() > kMostParts) {
        return {bounds};
    }
    qint64 covered = 0;
    for (const QRect& part : region) {
        covered += qint64(part.width()) * part.height();
    }
    if (2 * covered > qint64(bounds.width()) * bounds.height()) {
        return {bounds};
    }
    return {region.begin(), region.end()};
}
} // namespace

// The top-level widget: paints the pane tree and hands the user's input to the window.
class CQtWindowHost::CWidget : public QWidget
{
public:
    CWidget(CQtWindowHost& host, LWindow& window, const SWindowInfo& info)
        : QWidget(nullptr, FlagsFor(info)), mHost(host), mWindow(window)
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        setGeometry(ToQRect(info.bounds));
        if (!info.resizable) {
            setFixedSize(info.bounds.Width(), info.bounds.Height());
        } else {
            setMinimumSize(info.minimumSize.width, info.minimumSize.height);
            if (info.maximumSize.width > 0 && info.maximumSize.height > 0) {
                setMaximumSize(info.maximumSize.width, info.maximumSize.height);
            }
        }
        setProperty("qvWindowHost", QVariant::fromValue(static_cast<void*>(&host)));
    }

    ~CWidget() override
    {
        // Out of the frame before the frame goes, which would delete this widget again.
        if (mFrame != nullptr) {
            mFrame->removeEventFilter(this);
            setParent(nullptr);
        }
    }

    LWindow& Window() const { return mWindow; }
    std::int32_t paintCount = 0;
    QRect pending;

    // The content in global coordinates; also while a frame with a menu bar holds it.
    QRect GlobalContent() const
    {
        if (isWindow()) {
            return geometry();
        }
        return QRect(window()->geometry().topLeft() + mapTo(window(), QPoint(0, 0)), size());
    }

    void SetGlobalContent(const QRect& content)
    {
        if (isWindow()) {
            // A window the user may not resize still takes the size the program gives it.
            if (minimumSize() == maximumSize()) {
                setFixedSize(content.size());
            }
            setGeometry(content);
            return;
        }
        int barHeight = BarHeight();
        window()->setGeometry(content.adjusted(0, -barHeight, 0, 0));
        PlaceInFrame();
    }

    // A menu bar on top of the content (null: none): the content moves into a frame, a
    // top-level widget that holds both, and keeps its global place and size.
    void SetMenuBar(QWidget* menuBar)
    {
        QRect content = GlobalContent();
        if (isWindow()) {
            if (menuBar == nullptr) {
                return;
            }
            bool shown = isVisible();
            mFrame = std::make_unique<QWidget>(nullptr, windowFlags());
            mFrame->setWindowTitle(windowTitle());
            mFrame->setWindowModified(isWindowModified());
            mFrame->setProperty("qvWindowHost", property("qvWindowHost"));
            mFrame->installEventFilter(this);
            setParent(mFrame.get());
            mFrame->setFocusProxy(this);
            QWidget::show();
            if (shown) {
                mFrame->show();
            }
        }
        if (mMenuBar != nullptr && mMenuBar != menuBar) {
            mMenuBar->hide();
            mMenuBar->setParent(nullptr);
        }
        mMenuBar = menuBar;
        if (menuBar != nullptr) {
            menuBar->setParent(mFrame.get());
            menuBar->show();
        }
        FitFrame(content);
    }

    // The window: the frame when there is one.
    QWidget* TopLevel() { return window(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paintCount;
        pending = QRect();
        QPainter painter(this);
        UEntryGuard::Run([&] {
            for (const QRect& part : PartsToPaint(event->region())) {
                CQtDrawPort port(painter, part);
                port.ShareArcSamples(mArcSamples);
                StDrawPortSetter setter(&port);
                mWindow.HandleUpdate(FromQRect(part));
            }
        });
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        EventRecord record = UQtEvents::MouseEventFrom(*event, mouseDown);
        UEntryGuard::Run([&] { mWindow.HandleClick(record, PortPoint(event->position())); });
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // The class library counts clicks itself.
        mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        EventRecord record = UQtEvents::MouseEventFrom(*event, nullEvent);
        UEntryGuard::Run([&] { mWindow.HandleMouseMoved(record, PortPoint(event->position())); });
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        EventRecord record = UQtEvents::MouseEventFrom(*event, mouseUp);
        UEntryGuard::Run([&] { mWindow.HandleMouseUp(record, PortPoint(event->position())); });
    }

    void leaveEvent(QEvent* event) override
    {
        EventRecord record;
        record.when = TickCount();
        UEntryGuard::Run([&] { mWindow.HandleMouseLeft(record); });
        QWidget::leaveEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        std::int32_t dh = 0;
        std::int32_t dv = 0;
        UQtEvents::WheelPixelsFrom(*event, dh, dv);
        EventRecord record;
        record.when = TickCount();
        record.modifiers = UQtEvents::ModifiersFrom(event->modifiers());
        bool taken = false;
        UEntryGuard::Run([&] { taken = mWindow.HandleWheel(record, PortPoint(event->position()), dh, dv); });
        event->setAccepted(taken);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        bool unrepresentable = false;
        std::optional<EventRecord> record = UQtEvents::KeyEventFrom(*event, &unrepresentable);
        if (unrepresentable) {
            // Our texts are Mac Roman: a character it cannot hold is refused.
            WindowSystem::Get().Beep();
            return;
        }
        if (!record) {
            QWidget::keyPressEvent(event);
            return;
        }
        bool handled = false;
        UEntryGuard::Run([&] { handled = mWindow.HandleKeyDown(*record); });
        event->setAccepted(handled);
    }

    bool focusNextPrevChild(bool next) override
    {
        // Tab belongs to the chain of command (tab groups), not to Qt's focus chain.
        return false;
    }

    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
            UEntryGuard::Run([&] { mWindow.HandleActivation(true); });
        }
        QWidget::changeEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // The window decides through its close command; Qt never closes it by itself.
        event->ignore();
        UEntryGuard::Run([&] { mWindow.HandleCloseRequest(); });
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        UEntryGuard::Run([&] { mWindow.HandleBoundsChanged(FromQRect(GlobalContent())); });
    }

    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        UEntryGuard::Run([&] { mWindow.HandleBoundsChanged(FromQRect(GlobalContent())); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != mFrame.get()) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Resize:
            PlaceInFrame();
            break;
        case QEvent::LayoutRequest:
        case QEvent::Show:
            // The bar's height follows its menus and font.
            if (BarHeight() != mPlacedBarHeight) {
                FitFrame(GlobalContent());
            }
            break;
        case QEvent::Move:
            UEntryGuard::Run([&] { mWindow.HandleBoundsChanged(FromQRect(GlobalContent())); });
            break;
        case QEvent::Close:
            closeEvent(static_cast<QCloseEvent*>(event));
            return true;
        case QEvent::KeyPress:
            // A key the menu bar left: it holds the focus after Escape closed one of its
            // menus; or a key nobody holds the focus for, the control that had it having gone
            // (the text editor's field). The keys are the window's (menu keys, tool keys),
            // and so is the focus. A key the content passed on reached it already.
            if (QWidget* focus = mFrame->focusWidget(); focus == nullptr || (focus != this && !isAncestorOf(focus))) {
                setFocus(Qt::OtherFocusReason);
                keyPressEvent(static_cast<QKeyEvent*>(event));
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    int BarHeight() const { return mMenuBar != nullptr ? mMenuBar->sizeHint().height() : 0; }

    // The frame around the content (global), the bar on top.
    void FitFrame(const QRect& content)
    {
        int barHeight = BarHeight();
        QSize most = maximumSize();
        mFrame->setMinimumSize(minimumSize() + QSize(0, barHeight));
        if (most.width() < QWIDGETSIZE_MAX && most.height() < QWIDGETSIZE_MAX - barHeight) {
            mFrame->setMaximumSize(most + QSize(0, barHeight));
        }
        mFrame->setGeometry(content.adjusted(0, -barHeight, 0, 0));
        PlaceInFrame();
    }

    void PlaceInFrame()
    {
        if (mFrame == nullptr) {
            return;
        }
        int barHeight = BarHeight();
        mPlacedBarHeight = barHeight;
        if (mMenuBar != nullptr) {
            mMenuBar->setGeometry(0, 0, mFrame->width(), barHeight);
        }
        setGeometry(0, barHeight, mFrame->width(), mFrame->height() - barHeight);
    }

    CQtWindowHost& mHost;
    LWindow& mWindow;
    // The top-level widget around this one while a menu bar is on top of it.
    std::unique_ptr<QWidget> mFrame;
    QPointer<QWidget> mMenuBar;
    int mPlacedBarHeight = 0;
    // Each paint has a port of its own; the sines and cosines of its ovals and arcs stay
    // for the next paint, which mostly draws the same sizes again.
    SArcSamples mArcSamples;
};

CQtWindowHost::CQtWindowHost(LWindow& window, const SWindowInfo& info)
    : mWidget(std::make_unique<CWidget>(*this, window, info))
{
    SetTitle(info.title);
}

CQtWindowHost::~CQtWindowHost() = default;

void CQtWindowHost::Show()
{
    mWidget->TopLevel()->show();
}

void CQtWindowHost::Hide()
{
    QWidget* top = mWidget->TopLevel();
    const bool hadFocus = top->isActiveWindow();
    top->hide();
    if (hadFocus) {
        // Once the class library has made another window the active one.
        QMetaObject::invokeMethod(qApp, &CQtWindowHost::RestoreFocus, Qt::QueuedConnection);
    }
}

bool CQtWindowHost::IsShown() const
{
    return mWidget->isVisible();
}

void CQtWindowHost::Select()
{
    mWidget->TopLevel()->raise();
    mWidget->TopLevel()->activateWindow();
}

void CQtWindowHost::SelectFromBackground()
{
    // Qt asks X for the focus with the time of the last input it read. A program in the
    // background read none since the other program took the focus, and the X server ignores
    // a request older than the last change of the focus: no activation would come, and the
    // program would stay in the background. The server's time now makes the request the
    // latest.
    QScreen* screen = mWidget->TopLevel()->screen();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (screen != nullptr && native != nullptr) {
        using TSetAppTime = void (*)(QScreen*, quint32);
        const auto setAppTime = reinterpret_cast<TSetAppTime>(
            reinterpret_cast<QFunctionPointer>(native->nativeResourceFunctionForScreen("setapptime")));
        // Null on window systems other than X.
        const auto now = quint32(quintptr(native->nativeResourceForScreen("gettimestamp", screen)));
        if (setAppTime != nullptr && now != 0) {
            setAppTime(screen, now);
        }
    }
    Select();
}

void CQtWindowHost::SetTitle(const std::string& macRomanTitle)
{
    // Qt shows the modified mark in place of "[*]"; a "[*]" of the title itself is doubled
    // so that it stays literal.
    QString title = QString::fromStdString(MacRoman::ToUtf8(macRomanTitle));
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    mWidget->TopLevel()->setWindowTitle(title + QLatin1String("[*]"));
}

void CQtWindowHost::SetModifiedMark(bool modified)
{
    mWidget->TopLevel()->setWindowModified(modified);
}

SRect32 CQtWindowHost::GetGlobalBounds() const
{
    return FromQRect(mWidget->GlobalContent());
}

void CQtWindowHost::SetGlobalBounds(const SRect32& globalContent)
{
    mWidget->SetGlobalContent(ToQRect(globalContent));
}

SRect32 CQtWindowHost::GetFrameWidths() const
{
    QRect frame = mWidget->TopLevel()->frameGeometry();
    QRect content = mWidget->GlobalContent();
    return SRect32{content.top() - frame.top(), content.left() - frame.left(), frame.bottom() - content.bottom(),
                   frame.right() - content.right()};
}

void CQtWindowHost::InvalPortRect(const SRect32& portRect)
{
    QRect rect = ToQRect(portRect);
    mWidget->pending = mWidget->pending.united(rect);
    mWidget->update(rect);
}

void CQtWindowHost::UpdatePort()
{
    if (!mWidget->pending.isEmpty()) {
        mWidget->repaint(mWidget->pending);
    }
}

void CQtWindowHost::CaptureMouse(bool capture)
{
    // The press that starts a tracker already grabs the mouse for this widget until the
    // release (Qt's implicit grab), which is what a tracker needs.
}

void* CQtWindowHost::GetNativeHandle() const
{
    return mWidget.get();
}

QWidget* CQtWindowHost::GetWidget() const
{
    return mWidget.get();
}

void CQtWindowHost::SetMenuBar(QWidget* menuBar)
{
    mWidget->SetMenuBar(menuBar);
}

std::int32_t CQtWindowHost::GetPaintCount() const
{
    return mWidget->paintCount;
}

namespace
{
// The top-level widget of the window the program holds active; none while the program is in
// the background.
QWidget* ActiveWindow()
{
    LWindow* front = UDesktop::FetchTopRegular();
    if (front == nullptr || !front->IsShown() || !front->IsWindowActive()) {
        return nullptr;
    }
    auto* host = dynamic_cast<CQtWindowHost*>(&front->GetHost());
    return host != nullptr ? host->GetWidget()->window() : nullptr;
}

void FocusActiveWindow()
{
    if (QWidget* active = ActiveWindow()) {
        active->activateWindow();
    }
}

void FocusAfterDialog()
{
    if (!UDesktop::IsProgramActive()) {
        return;
    }
    if (QWidget* next = CQtWindowHost::WindowForKeysAfterDialog()) {
        next->activateWindow();
    }
}

class CDialogWatcher : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget->isWindow() && widget->windowType() == Qt::Dialog) {
                // Once the class library has made the window behind the active one.
                QMetaObject::invokeMethod(qApp, &FocusAfterDialog, Qt::QueuedConnection);
            }
        }
        return false;
    }
};
} // namespace

QWidget* CQtWindowHost::ModalDialog()
{
    // A question of Qt's own dialog (a chooser's) goes back to that dialog.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    // Ours keep the program's other windows from input themselves (Qt does not know them as
    // modal).
    LWindow* modal = UDesktop::FetchTopModal();
    auto* host = modal != nullptr ? dynamic_cast<CQtWindowHost*>(&modal->GetHost()) : nullptr;
    return host != nullptr ? host->GetWidget()->window() : nullptr;
}

QWidget* CQtWindowHost::WindowForKeysAfterDialog()
{
    QWidget* modal = ModalDialog();
    return modal != nullptr ? modal : ActiveWindow();
}

void CQtWindowHost::RestoreFocus()
{
    const QWidget* focused = QApplication::activeWindow();
    if (focused == nullptr || !focused->isVisible()) {
        FocusActiveWindow();
    }
}

std::unique_ptr<QObject> CQtWindowHost::WatchDialogs()
{
    auto watcher = std::make_unique<CDialogWatcher>();
    qApp->installEventFilter(watcher.get());
    return watcher;
}

CQtWindowHost* CQtWindowHost::FromWidget(const QWidget* widget)
{
    const QWidget* top = widget != nullptr ? widget->window() : nullptr;
    if (top == nullptr) {
        return nullptr;
    }
    return static_cast<CQtWindowHost*>(top->property("qvWindowHost").value<void*>());
}
