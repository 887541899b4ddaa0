#include "ui/toolkit/controls/CSysIconPane.h"

#include "platform/framework/IDrawPort.h"
#include "platform/qt/UQtImage.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <optional>

namespace
{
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
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (!standard || port == nullptr || !CalcLocalFrameRect(frame) || QApplication::style() == nullptr) {
        return;
    }
    const int side = std::min(frame.Width(), frame.Height());
    if (side <= 0) {
        return;
    }
    // The style's icon as it paints it into the square, laid over the pane's pixels.
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    {
        QPainter painter(&square);
        QApplication::style()->standardIcon(*standard).paint(&painter, QRect(0, 0, side, side), Qt::AlignCenter,
                                                             IsEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    const std::int32_t left = frame.left + (frame.Width() - side) / 2;
    const std::int32_t top = frame.top + (frame.Height() - side) / 2;
    port->DrawImage(UQtImage::ToDrawImage(square), SRect32{top, left, top + side, left + side});
}
