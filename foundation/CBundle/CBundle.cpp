#include "foundation/CBundle/CBundle.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/ItemNames.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"

#include <system_error>

CBundle::CBundle()
{
    if (Program::BundleDir().empty()) {
        CErr::CheckNull(nullptr, "CBundle::CBundle()", "CFBundleGetMainBundle() failed");
    }
}

CBundle* CBundle::Instance()
{
    static TNeverDestroyed<CBundle> bundle;
    return bundle.Get();
}

std::filesystem::path CBundle::GetURLForResource(std::string_view name, std::string_view subFolder) const
{
    std::filesystem::path folder = Program::BundleDir();
    if (!subFolder.empty()) {
        folder /= std::filesystem::path(subFolder);
    }
    auto resource = ItemNames::Child(folder, name);
    std::error_code error;
    if (!resource || !std::filesystem::exists(*resource, error)) {
        return {};
    }
    return *resource;
}

bool CBundle::GetFSRefForResource(std::string_view name, std::string_view subFolder, std::filesystem::path& out) const
{
    std::filesystem::path found = GetURLForResource(name, subFolder);
    if (found.empty()) {
        return false;
    }
    out = std::move(found);
    return true;
}

std::string CBundle::GetBundleName() const
{
    return MacRoman::FromUtf8(Program::Identity().name);
}

std::string CBundle::GetIdentifier() const
{
    return MacRoman::FromUtf8(Program::Identity().identifier);
}

std::string CBundle::GetVersionNumber() const
{
    return MacRoman::FromUtf8(Program::Identity().version);
}
