#include "ui/toolkit/resources/CQVMouseCursor.h"

#include "foundation/CBundle/CQVBundle.h"
#include "platform/framework/TNeverDestroyed.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <string>

CQVMouseCursor& CQVMouseCursor::Instance()
{
    static TNeverDestroyed<CQVMouseCursor> cursor;
    return *cursor;
}

Qt::CursorShape CQVMouseCursor::ThemeCursorShape(std::int32_t themeCursor)
{
    switch (themeCursor) {
    case 1: // copy arrow
        return Qt::DragCopyCursor;
    case 2: // alias arrow
        return Qt::DragLinkCursor;
    case 4: // I-beam
        return Qt::IBeamCursor;
    case 5: // cross
    case 6: // plus
        return Qt::CrossCursor;
    case 7:  // watch
    case 13: // spinning
        return Qt::WaitCursor;
    case 8: // closed hand
        return Qt::ClosedHandCursor;
    case 9: // open hand
        return Qt::OpenHandCursor;
    case 10: // pointing hand
    case 11: // counting up hand
    case 12: // counting down hand
        return Qt::PointingHandCursor;
    case 17: // resize left
    case 18: // resize right
    case 19: // resize left and right
        return Qt::SizeHorCursor;
    case 20: // not allowed
        return Qt::ForbiddenCursor;
    case 21: // resize up
    case 22: // resize down
    case 23: // resize up and down
        return Qt::SizeVerCursor;
    default: // 0 arrow, 3 contextual menu arrow and what is not known
        return Qt::ArrowCursor;
    }
}

void CQVMouseCursor::SetThemeCursor(std::int32_t themeCursor)
{
    Apply(QCursor(ThemeCursorShape(themeCursor)));
}

void CQVMouseCursor::SetColorCursor(std::int16_t cursorID)
{
    auto found = mLoaded.find(cursorID);
    if (found == mLoaded.end()) {
        QCursor cursor(Qt::ArrowCursor);
        std::filesystem::path path =
            CQVBundle::Instance()->GetURLForResource(std::to_string(cursorID) + ".png", "Cursors");
        QImage image;
        if (!path.empty() && image.load(QString::fromStdString(path.string()), "PNG")) {
            const QStringList hotSpot = image.text("HotSpot").split(',');
            int x = hotSpot.size() == 2 ? hotSpot[0].toInt() : 0;
            int y = hotSpot.size() == 2 ? hotSpot[1].toInt() : 0;
            cursor = QCursor(QPixmap::fromImage(image), std::clamp(x, 0, image.width() - 1),
                             std::clamp(y, 0, image.height() - 1));
        }
        found = mLoaded.emplace(cursorID, cursor).first;
    }
    Apply(found->second);
}

void CQVMouseCursor::Apply(const QCursor& cursor)
{
    mCurrent = cursor;
    QWidget* widget = QApplication::widgetAt(QCursor::pos());
    if (widget == nullptr) {
        widget = QApplication::activeWindow();
    }
    if (widget != nullptr) {
        widget->window()->setCursor(cursor);
    }
}
