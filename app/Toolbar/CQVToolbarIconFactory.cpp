/*
 * Reads toolbar icons from the bundle as they are asked for and draws them into a port. A plot
 * request is first checked against the builder's button table, then gets its image from a map
 * keyed by pane, which also holds the failed reads. The shadow, if there is one, goes down before
 * the icon. Install hands the single instance to the toolkit, whose buttons then draw through it.
 */
#include "app/Toolbar/CQVToolbarIconFactory.h"

#include "app/Toolbar/CToolbarBuilder.h"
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
// The icons are kept as PNG under the name of the row's icon file.
std::string PngName(const char* iconFile)
{
    // Only the last extension is swapped: "a.b.icns" gives "a.b.png", and a name without an
    // extension gains ".png".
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
    // Pointers handed out by GetIconFamily dangle after this; the next request for a pane reads
    // its file again.
    mIcons.clear();
}

const CDrawImage* CQVToolbarIconFactory::GetIconFamily(std::int32_t pane)
{
    const STBButton* button = CToolbarBuilder::FindButton(pane);
    if (button == nullptr) {
        VKUAlerts::ShowInternalError(UDisplayFormat::Format("Invalid ID %d for toolbar icon", static_cast<int>(pane)));
        return nullptr;
    }
    // The entry goes in with a null image before the file is read. A failed read leaves it null,
    // so later calls for that pane skip both the reading and the alert.
    auto [at, first] = mIcons.try_emplace(pane);
    CDrawImage& icon = at->second;
    if (first) {
        const char* file = button->iconFile;
        const std::filesystem::path path = CQVBundle::Instance()->GetURLForResource(PngName(file), "Icons");
        QImage image;
        if (path.empty()) {
            VKUAlerts::ShowInternalError(
                UDisplayFormat::Format("Failed to retrieve file system reference for icon file '%s'", file));
        } else if (!image.load(QString::fromStdString(path.string()), "PNG")) {
            VKUAlerts::ShowInternalError(UDisplayFormat::Format(
                "ReadIconFromFSRef() failed for ID %d, icon file '%s'\r(Error %d)", static_cast<int>(pane), file, -39));
        } else {
            icon = UQtImage::ToDrawImage(image);
        }
    }
    // The pointer leads into the map, whose nodes stay put when further icons are added, so it
    // holds until Reset.
    return icon.IsNull() ? nullptr : &icon;
}

void CQVToolbarIconFactory::PlotIcon(std::int16_t iconIndex, const SRect32& box, bool dimmed, bool shadow,
                                     IDrawPort& port)
{
    // Tested before the box, so a wrong ID is reported even when there is nothing to draw.
    if (CToolbarBuilder::FindButton(iconIndex) == nullptr) {
        CErr::CheckNull(nullptr, __PRETTY_FUNCTION__, "Invalid icon ID supplied");
        return;
    }
    if (box.IsEmpty()) {
        return;
    }
    const CDrawImage* icon = GetIconFamily(iconIndex);
    if (icon == nullptr) {
        return;
    }
    // A dimmed icon gets no shadow, even when one is asked for.
    if (shadow && !dimmed) {
        // The icon's outline, darkened, one pixel right and down.
        const SRect32 offset{box.top + 1, box.left + 1, box.bottom + 1, box.right + 1};
        port.DrawImage(icon->Silhouette(), offset, kShadowOpacity, EImageScaling::Smooth);
    }
    port.DrawImage(*icon, box, dimmed ? kDimmedOpacity : 1.0, EImageScaling::Smooth);
}
