/*
 * Loads a fixed set of icon images from the bundle once, when Instance is first called, and draws
 * them scaled into Qt ports. Install hands that single object to IconPlotter, so it also triggers
 * the loading. An icon id is an index into kIconFiles, and the image sits at the same index in
 * mIcons.
 */
#include "ui/toolkit/CQVIconFactory.h"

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
// "Padlock.icns" is kept as "Padlock.png".
std::string PngName(const char* iconFile)
{
    return std::filesystem::path(iconFile).replace_extension(".png").string();
}
} // namespace

// The order is the id: 0 is the padlock and 3 is TurnRight, so reordering the names changes which
// picture an id draws. The alerts quote these names, while PngName derives the file that is really
// opened.
const std::array<const char*, CQVIconFactory::kIconCount> CQVIconFactory::kIconFiles = {
    "Padlock.icns", "HandleBlue.icns", "HandleYellow.icns", "TurnRight.icns", "TurnLeft.icns"};

CQVIconFactory& CQVIconFactory::Instance()
{
    static TNeverDestroyed<CQVIconFactory> factory;
    return *factory;
}

void CQVIconFactory::Install()
{
    IconPlotter::Install(&Instance());
}

CQVIconFactory::CQVIconFactory()
{
    // A failure is only noted here and the loop goes on, so each bad icon gets its own alert
    // before the single check at the end.
    bool allLoaded = true;
    for (std::size_t id = 0; id < kIconFiles.size(); ++id) {
        const char* name = kIconFiles[id];
        std::filesystem::path path = CQVBundle::Instance()->GetURLForResource(PngName(name), "Icons");
        if (path.empty()) {
            VKUAlerts::ShowAlert(VKUAlerts::InternalErrorTitle().c_str(),
                                 "Failed to retrieve file system reference for icon file '%s'", name);
            allLoaded = false;
            continue;
        }
        QImage image;
        if (!image.load(QString::fromStdString(path.string()), "PNG")) {
            VKUAlerts::ShowAlert(VKUAlerts::InternalErrorTitle().c_str(),
                                 "ReadIconFromFSRef() failed for icon file '%s'\r(error %d)", name, -39);
            allLoaded = false;
            continue;
        }
        mIcons[id] = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    CErr::CheckNull(allLoaded ? this : nullptr, __PRETTY_FUNCTION__, "Fetching icon from file failed");
}

const QImage* CQVIconFactory::GetIcon(std::int32_t iconId) const
{
    // The range test must come first, because a negative id cast to size_t would index far outside
    // the array.
    if (iconId < 0 || iconId >= kIconCount || mIcons[std::size_t(iconId)].isNull()) {
        return nullptr;
    }
    return &mIcons[std::size_t(iconId)];
}

void CQVIconFactory::PlotIcon(std::int32_t iconId, const SRect32& box, std::int32_t transform, std::int32_t alignment,
                              IDrawPort* port)
{
    const QImage* icon = GetIcon(iconId);
    auto* qtPort = dynamic_cast<CQtDrawPort*>(port);
    // Ports other than CQtDrawPort have no painter to use, so nothing is drawn on them.
    if (icon == nullptr || qtPort == nullptr || box.IsEmpty()) {
        return;
    }
    QPainter& painter = qtPort->Painter();
    // Saving and restoring keeps the reduced opacity and the smoothing hint from affecting
    // whatever is painted next.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if ((transform & kTransformDisabled) != 0) {
        painter.setOpacity(0.4);
    }
    painter.drawImage(QRect(box.left, box.top, box.Width(), box.Height()), *icon);
    painter.restore();
}
