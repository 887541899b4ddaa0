#include "platform/qt/CURLPushButton.h"

#include "platform/framework/StNestedLoop.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/qt/CQtControlImp.h"
#include "platform/system/services/IUrlOpener.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cctype>

// Turns a press on the button's widget that moves far enough into a drag of the address.
// The press itself goes to the window as usual (the pane's ClickSelf says whether the widget
// tracks it); from the drag on, the widget sees none of the gesture's moves and is no longer
// pressed, so its release clicks nothing.
class CURLPushButton::CDragWatcher : public QObject
{
public:
    CDragWatcher(CURLPushButton& button, QWidget& widget) : QObject(&widget), mButton(&button), mWidget(&widget)
    {
        widget.installEventFilter(this);
    }

    QWidget* GetWidget() const { return mWidget; }
    // The button is going; the widget may outlive it for a moment.
    void Forget() { mButton = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != mWidget || mButton == nullptr) {
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Only a press the pane lets the widget track may become a drag (ClickSelf).
            mButton->mMayDrag = false;
            return false;
        case QEvent::MouseMove:
            return mDragging || StartsDrag(static_cast<QMouseEvent&>(*event));
        case QEvent::MouseButtonRelease:
            mDragging = false;
            mButton->mMayDrag = false;
            return false;
        default:
            return false;
        }
    }

private:
    bool StartsDrag(const QMouseEvent& move)
    {
        QWidget* host = mWidget->parentWidget();
        if ((move.buttons() & Qt::LeftButton) == 0 || !mButton->mMayDrag || host == nullptr) {
            return false;
        }
        const QPoint port = mWidget->mapTo(host, move.position().toPoint());
        const QPoint press(mButton->mPressPort.h, mButton->mPressPort.v);
        if ((port - press).manhattanLength() < QApplication::startDragDistance()) {
            return false;
        }
        mButton->mMayDrag = false;
        std::unique_ptr<QMimeData> data = mButton->MakeDragData();
        if (!data) {
            return false; // nothing to offer: the press stays a click
        }
        mDragging = true;
        if (auto* pressed = qobject_cast<QAbstractButton*>(mWidget.data())) {
            pressed->setDown(false);
        }
        QPointer<QWidget> source = mWidget;
        UEntryGuard::Run([&] { mButton->DoURLDrag(*source, std::move(data)); });
        return true;
    }

    CURLPushButton* mButton;
    QPointer<QWidget> mWidget;
    bool mDragging = false;
};

CURLPushButton::CURLPushButton(const SPaneInfo& paneInfo, const SPushButtonInfo& info, const std::string& url)
    : LPushButton(paneInfo, info)
{
    SetURL(url);
}

CURLPushButton::~CURLPushButton()
{
    if (mWatcher) {
        mWatcher->Forget();
        // Possibly from inside the watcher's own drag: it goes once that is over.
        mWatcher->deleteLater();
    }
}

void CURLPushButton::SetURL(const std::string& url)
{
    mURL = url.substr(0, std::min(url.size(), kMaxURLLength));
}

bool CURLPushButton::OpenURL() const
{
    return IsWebAddress(mURL) && UrlOpener::Get().OpenUrl(mURL, {});
}

bool CURLPushButton::IsWebAddress(const std::string& url)
{
    std::size_t colon = url.find("://");
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    std::size_t hostStart = colon + 3;
    if (hostStart >= url.size() || url[hostStart] == '/') {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

std::unique_ptr<QMimeData> CURLPushButton::MakeDragData() const
{
    if (!IsWebAddress(mURL)) {
        return nullptr;
    }
    const QString address = QString::fromUtf8(mURL.data(), static_cast<qsizetype>(mURL.size()));
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid()) {
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setUrls({url});
    data->setText(address);
    return data;
}

void CURLPushButton::HotSpotResult(std::int16_t hotSpot)
{
    LPushButton::HotSpotResult(hotSpot);
    OpenURL();
}

void CURLPushButton::ClickSelf(const SMouseDownEvent& mouseDown)
{
    mMayDrag = IsEnabled();
    mPressPort = mouseDown.wherePort;
    LPushButton::ClickSelf(mouseDown);
}

void CURLPushButton::SuperViewChanged()
{
    LPushButton::SuperViewChanged();
    WatchWidget();
}

void CURLPushButton::WatchWidget()
{
    auto* imp = dynamic_cast<CQtControlImp*>(&GetControlImp());
    QWidget* widget = imp != nullptr && GetWindow() != nullptr ? imp->GetWidget() : nullptr;
    if (widget == nullptr || (mWatcher && mWatcher->GetWidget() == widget)) {
        return;
    }
    if (mWatcher) {
        mWatcher->Forget();
        mWatcher->deleteLater();
    }
    mWatcher = new CDragWatcher(*this, *widget);
}

void CURLPushButton::DoURLDrag(QWidget& source, std::unique_ptr<QMimeData> data)
{
    QPointer<QDrag> drag = new QDrag(&source);
    drag->setMimeData(data.release());
    {
        // Qt's own nested loop: what would free objects of the handler that runs it waits.
        StNestedLoop nested;
        drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::LinkAction);
    }
    // The drag goes with its source, which may have gone meanwhile.
    if (drag != nullptr) {
        drag->deleteLater();
    }
}
