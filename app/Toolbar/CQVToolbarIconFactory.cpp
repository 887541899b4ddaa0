#include "app/Toolbar/CQVToolbarIconFactory.h"

#include "app/Toolbar/CToolbarBuilder.h"
#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/qt/CQtDrawPort.h"

#include <QPainter>

#include <filesystem>
#include <string>

namespace
{
// The icons are kept as PNG under the name of the row's icon file.
std::string PngName(const char* iconFile)
{
    return std::filesystem::path(iconFile).replace_extension(".png").string();
}

constexpr double kDimmedOpacity = 0.4;
constexpr double kShadowOpacity = 0.25;
} // namespace

CQVToolbarIconFactory& CQVToolbarIconFactory::Instance()
{
    static TNeverDestroyed<CQVToolbarIconFactory> factory;
    return *factory;
}

void CQVToolbarIconFactory::Install()
{
    ToolbarIconFactory::Install(&Instance());
}

void CQVToolbarIconFactory::Reset()
{
    mIcons.fill(std::nullopt);
}

const QImage* CQVToolbarIconFactory::GetIconFamily(std::int32_t row)
{
    if (row < 0 || row >= kTBButtonCount) {
        VKUAlerts::ShowAlert(VKUAlerts::InternalErrorTitle().c_str(), "Invalid ID %d for toolbar icon",
                             static_cast<int>(row));
        return nullptr;
    }
    std::optional<QImage>& icon = mIcons[std::size_t(row)];
    if (!icon) {
        icon = QImage();
        const char* file = kTBButtonDef[std::size_t(row)].iconFile;
        const std::filesystem::path path = CQVBundle::Instance()->GetURLForResource(PngName(file), "Icons");
        QImage image;
        if (path.empty()) {
            VKUAlerts::ShowAlert(VKUAlerts::InternalErrorTitle().c_str(),
                                 "Failed to retrieve file system reference for icon file '%s'", file);
        } else if (!image.load(QString::fromStdString(path.string()), "PNG")) {
            VKUAlerts::ShowAlert(VKUAlerts::InternalErrorTitle().c_str(),
                                 "ReadIconFromFSRef() failed for ID %d, icon file '%s'\r(Error %d)",
                                 static_cast<int>(row), file, -39);
        } else {
            icon = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
    return icon->isNull() ? nullptr : &*icon;
}

void CQVToolbarIconFactory::PlotIcon(std::int16_t iconIndex, const SRect32& box, bool dimmed, bool shadow,
                                     IDrawPort& port)
{
    if (iconIndex < 0 || iconIndex >= kTBButtonCount) {
        CErr::CheckNull(nullptr, __PRETTY_FUNCTION__, "Invalid icon ID supplied");
        return;
    }
    auto* qtPort = dynamic_cast<CQtDrawPort*>(&port);
    if (qtPort == nullptr || box.IsEmpty()) {
        return;
    }
    const QImage* icon = GetIconFamily(iconIndex);
    if (icon == nullptr) {
        return;
    }
    QPainter& painter = qtPort->Painter();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target(box.left, box.top, box.Width(), box.Height());
    if (shadow && !dimmed) {
        // The icon's outline, darkened, one pixel right and down.
        QImage dark = *icon;
        QPainter tint(&dark);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(dark.rect(), Qt::black);
        tint.end();
        painter.setOpacity(kShadowOpacity);
        painter.drawImage(target.translated(1, 1), dark);
    }
    painter.setOpacity(dimmed ? kDimmedOpacity : 1.0);
    painter.drawImage(target, *icon);
    painter.restore();
}
