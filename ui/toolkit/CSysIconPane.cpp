/*
 * Draws one of the Qt style's standard icons, chosen by a four-character code, centred in the
 * pane. HasIcon and DrawSelf share the StandardIcon mapping, so a code that HasIcon accepts is one
 * DrawSelf can look up. The icon is fetched at each draw and therefore follows the application's
 * current style.
 */
#include "ui/toolkit/CSysIconPane.h"

#include "platform/qt/CQtDrawPort.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace
{
// Several codes may share a picture, as 'help' and 'ques' do. An unknown code gives no value,
// which leaves the pane blank instead of showing a substitute.
std::optional<QStyle::StandardPixmap> StandardIcon(std::uint32_t iconType)
{
    switch (iconType) {
    case MakeFourCharCode("caut"):
        return QStyle::SP_MessageBoxWarning;
    case MakeFourCharCode("note"):
        return QStyle::SP_MessageBoxInformation;
    case MakeFourCharCode("stop"):
        return QStyle::SP_MessageBoxCritical;
    case MakeFourCharCode("help"):
    case MakeFourCharCode("ques"):
        return QStyle::SP_MessageBoxQuestion;
    case MakeFourCharCode("fldr"):
        return QStyle::SP_DirIcon;
    case MakeFourCharCode("docu"):
        return QStyle::SP_FileIcon;
    case MakeFourCharCode("trsh"):
        return QStyle::SP_TrashIcon;
    case MakeFourCharCode("hdsk"):
        return QStyle::SP_DriveHDIcon;
    case MakeFourCharCode("root"):
    case MakeFourCharCode("comp"):
        return QStyle::SP_ComputerIcon;
    default:
        return std::nullopt;
    }
}
} // namespace

CSysIconPane::CSysIconPane(const SPaneInfo& paneInfo, std::uint32_t iconType) : LPane(paneInfo), mIconType(iconType)
{
}

bool CSysIconPane::HasIcon(std::uint32_t iconType)
{
    return StandardIcon(iconType).has_value();
}

void CSysIconPane::DrawSelf()
{
    const std::optional<QStyle::StandardPixmap> standard = StandardIcon(mIconType);
    auto* port = dynamic_cast<CQtDrawPort*>(UDrawPort::Current());
    SRect32 frame;
    if (!standard || port == nullptr || !CalcLocalFrameRect(frame) || QApplication::style() == nullptr) {
        return;
    }
    const QIcon icon = QApplication::style()->standardIcon(*standard);
    // The icon stays square by using the shorter side: in a frame 40 wide and 32 high, side is 32
    // and the box starts 4 pixels in from the left and 0 from the top.
    const int side = std::min(frame.Width(), frame.Height());
    const QRect box(frame.left + (frame.Width() - side) / 2, frame.top + (frame.Height() - side) / 2, side, side);
    icon.paint(&port->Painter(), box, Qt::AlignCenter, IsEnabled() ? QIcon::Normal : QIcon::Disabled);
}
