/*
 * Shows a running drag on the screen and lets the keyboard cancel it. DragStarted fills and places
 * the image window and puts an event filter on the application, DragMoved shifts the window, and
 * DragEnded undoes both. The watcher's drag pointer is the shared state: the filter is installed
 * exactly while it is not null.
 */
#include "platform/qt/CQtDragFeedback.h"

#include "platform/framework/LDragTask.h"
#include "platform/framework/UEntryGuard.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

class CQtDragFeedback::CImageWindow : public QWidget
{
public:
    CImageWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
    }

    void SetImage(const SDragImage& image)
    {
        mImage = QImage(image.size.width, image.size.height, QImage::Format_ARGB32);
        for (int v = 0; v < image.size.height; ++v) {
            auto* line = reinterpret_cast<QRgb*>(mImage.scanLine(v));
            for (int h = 0; h < image.size.width; ++h) {
                // The source rows are packed without gaps, so in an image 32 wide the pixel at h
                // 3, v 2 is number 2 * 32 + 3 = 67. The target goes through scanLine because
                // QImage sets its own row length.
                line[h] = QRgb(image.pixels[std::size_t(v) * std::size_t(image.size.width) + std::size_t(h)]);
            }
        }
        resize(mImage.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Source mode replaces what is there, so the transparent fill really clears the window;
        // blending it over would leave the old pixels.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(kOpacity);
        painter.drawImage(0, 0, mImage);
    }

private:
    QImage mImage;
};

// Escape (or Command-period) pressed anywhere breaks the drag off.
class CQtDragFeedback::CEscapeWatcher : public QObject
{
public:
    LDragTask* drag = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (drag == nullptr || event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        // On macOS Qt reports the Command key as ControlModifier by default.
        bool escape = key->key() == Qt::Key_Escape ||
                      (key->key() == Qt::Key_Period && (key->modifiers() & Qt::ControlModifier) != 0);
        if (!escape) {
            return false;
        }
        // A local copy, because DragEnded clears the member.
        LDragTask* cancelled = drag;
        UEntryGuard::Run([cancelled] { cancelled->CancelDrag(); });
        // The key press is consumed, so no widget acts on it as well.
        return true;
    }
};

CQtDragFeedback::CQtDragFeedback()
    : mWindow(std::make_unique<CImageWindow>()), mWatcher(std::make_unique<CEscapeWatcher>())
{
}

CQtDragFeedback::~CQtDragFeedback()
{
    if (mWatcher->drag != nullptr) {
        QCoreApplication::instance()->removeEventFilter(mWatcher.get());
    }
}

void CQtDragFeedback::DragStarted(LDragTask& drag)
{
    // A second start without an end between only swaps the drag; the filter stays installed once.
    if (mWatcher->drag == nullptr) {
        QCoreApplication::instance()->installEventFilter(mWatcher.get());
    }
    mWatcher->drag = &drag;
    const SDragImage& image = drag.GetDragImage();
    // SetImage reads width * height pixels, so a shorter buffer is not shown. The watcher is
    // already set, so Escape works for a drag without an image too.
    if (image.IsEmpty() || image.pixels.size() < std::size_t(image.size.width) * std::size_t(image.size.height)) {
        mWindow->hide();
        return;
    }
    mWindow->SetImage(image);
    SPoint32 topLeft = drag.GetImageTopLeft();
    mWindow->move(topLeft.h, topLeft.v);
    mWindow->show();
}

void CQtDragFeedback::DragMoved(LDragTask& drag)
{
    SPoint32 topLeft = drag.GetImageTopLeft();
    mWindow->move(topLeft.h, topLeft.v);
}

void CQtDragFeedback::DragEnded(LDragTask& drag)
{
    // The end of a drag other than the watched one leaves the filter in place.
    if (mWatcher->drag == &drag) {
        mWatcher->drag = nullptr;
        QCoreApplication::instance()->removeEventFilter(mWatcher.get());
    }
    mWindow->hide();
}

QWidget* CQtDragFeedback::GetImageWindow() const
{
    return mWindow.get();
}
