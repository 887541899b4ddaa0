#include "ui/toolkit/resources/CQVIconFactory.h"

#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/qt/UQtImage.h"

#include <QImage>

#include <filesystem>
#include <string>

namespace
{
// A disabled icon lets most of what lies under it show through.
constexpr double kDisabledOpacity = 0.4;

// "Padlock.icns" is kept as "Padlock.png".
std::string PngName(const char* iconFile)
{
    return std::filesystem::path(iconFile).replace_extension(".png").string();
}
} // namespace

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
    bool allLoaded = true;
    for (std::size_t id = 0; id < kIconFiles.size(); ++id) {
        const char* name = kIconFiles[id];
        std::filesystem::path path = CQVBundle::Instance()->GetURLForResource(PngName(name), "Icons");
        if (path.empty()) {
            VKUAlerts::ShowInternalError(
                UDisplayFormat::Format("Failed to retrieve file system reference for icon file '%s'", name));
            allLoaded = false;
            continue;
        }
        QImage image;
        if (!image.load(QString::fromStdString(path.string()), "PNG")) {
            VKUAlerts::ShowInternalError(
                UDisplayFormat::Format("ReadIconFromFSRef() failed for icon file '%s'\r(error %d)", name, -39));
            allLoaded = false;
            continue;
        }
        mIcons[id] = UQtImage::ToDrawImage(image);
    }
    CErr::CheckNull(allLoaded ? this : nullptr, __PRETTY_FUNCTION__, "Fetching icon from file failed");
}

const CDrawImage* CQVIconFactory::GetIcon(std::int32_t iconId) const
{
    if (iconId < 0 || iconId >= kIconCount || mIcons[std::size_t(iconId)].IsNull()) {
        return nullptr;
    }
    return &mIcons[std::size_t(iconId)];
}

void CQVIconFactory::PlotIcon(std::int32_t iconId, const SRect32& box, std::int32_t transform, std::int32_t alignment,
                              IDrawPort* port)
{
    const CDrawImage* icon = GetIcon(iconId);
    if (icon == nullptr || port == nullptr) {
        return;
    }
    const double opacity = (transform & kTransformDisabled) != 0 ? kDisabledOpacity : 1.0;
    port->DrawImage(*icon, box, opacity, EImageScaling::Smooth);
}
