#include "foundation/CBundle/CQVBundle.h"

#include "foundation/CBundle/CBundle.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"

#include <string>
#include <system_error>

CQVBundle* CQVBundle::Instance()
{
    static TNeverDestroyed<CQVBundle> bundle;
    return bundle.Get();
}

bool CQVBundle::GetBundleLocation(std::filesystem::path& out) const
{
    std::filesystem::path bundle = Program::BundleDir();
    std::error_code error;
    if (!std::filesystem::is_directory(bundle, error)) {
        return false;
    }
    out = std::move(bundle);
    return true;
}

std::filesystem::path CQVBundle::GetURLForResource(std::string_view name, std::string_view subFolder) const
{
    return CBundle::Instance()->GetURLForResource(name, subFolder);
}

bool CQVBundle::GetFSRefForResource(std::string_view name, std::string_view subFolder, std::filesystem::path& out) const
{
    if (CBundle::Instance()->GetFSRefForResource(name, subFolder, out)) {
        return true;
    }
    VKUAlerts::ShowInternalError(MacRoman::FromUtf8("GetURLForResource() failed for '" + std::string(subFolder) + "/" +
                                                    std::string(name) + "'"));
    return false;
}
