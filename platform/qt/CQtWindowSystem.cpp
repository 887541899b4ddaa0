#include "platform/qt/CQtWindowSystem.h"

#include "platform/framework/LWindow.h"
#include "platform/qt/CQtWindowHost.h"
#include "platform/qt/UQtEvents.h"
#include "platform/system/services/ISoundPlayer.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

namespace
{
SRect32 FromQRect(const QRect& r)
{
    return SRect32{r.top(), r.left(), r.top() + r.height(), r.left() + r.width()};
}
} // namespace

std::unique_ptr<IWindowHost> CQtWindowSystem::MakeHost(LWindow& window, const SWindowInfo& info)
{
    return std::make_unique<CQtWindowHost>(window, info);
}

std::vector<SScreenInfo> CQtWindowSystem::GetScreens() const
{
    std::vector<SScreenInfo> screens;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) {
        screens.push_back(SScreenInfo{FromQRect(primary->geometry()), FromQRect(primary->availableGeometry())});
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            screens.push_back(SScreenInfo{FromQRect(screen->geometry()), FromQRect(screen->availableGeometry())});
        }
    }
    return screens;
}

SPoint32 CQtWindowSystem::GetGlobalMouse() const
{
    QPoint point = QCursor::pos();
    return SPoint32{point.x(), point.y()};
}

bool CQtWindowSystem::IsMouseButtonDown() const
{
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

std::uint16_t CQtWindowSystem::GetModifiers() const
{
    return UQtEvents::ModifiersFrom(QGuiApplication::queryKeyboardModifiers());
}

void CQtWindowSystem::Beep()
{
    SoundPlayer::Get().SysBeep(1);
}

std::uint32_t CQtWindowSystem::GetDoubleClickTicks() const
{
    return std::uint32_t(QGuiApplication::styleHints()->mouseDoubleClickInterval() * 60 / 1000);
}
