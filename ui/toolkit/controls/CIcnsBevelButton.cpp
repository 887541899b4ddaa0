#include "ui/toolkit/controls/CIcnsBevelButton.h"

#include "foundation/CBundle/CQVBundle.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

#include <filesystem>

namespace
{
constexpr const char* kIconFolder = "Icons";
}

CIcnsBevelButton::CIcnsBevelButton(const SPaneInfo& paneInfo, const SBevelButtonInfo& info)
    : LBevelButton(paneInfo, info)
{
    SetDataTag(kControlEntireControl, tag_BevelKind,
               {std::uint8_t(std::uint16_t(kBevelKindRounded) >> 8), std::uint8_t(kBevelKindRounded & 0xFF)});
}

void CIcnsBevelButton::SetIconFile(const std::string& fileName)
{
    // Our icons are PNG files under the names the old icon files had.
    std::filesystem::path file = CQVBundle::Instance()->GetURLForResource(fileName, kIconFolder);
    if (file.empty() && std::filesystem::path(fileName).extension() == ".icns") {
        std::string png = std::filesystem::path(fileName).replace_extension(".png").string();
        file = CQVBundle::Instance()->GetURLForResource(png, kIconFolder);
    }
    if (file.empty()) {
        VKUAlerts::ShowInternalError("CQVBundle::GetFSRefForResource() failed for icon file '" + fileName + "'");
        return;
    }
    // On this button itself: a pane id need not be unique in the superview.
    GetControlImp().ShowIconFile(file);
}
