#include "platform/system/IconServices.h"

#include "platform/framework/TNeverDestroyed.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace
{
struct Registry
{
    std::mutex mutex;
    std::map<std::pair<OSType, OSType>, IconRef> icons;
};

Registry& TheRegistry()
{
    static TNeverDestroyed<Registry> registry;
    return *registry;
}
} // namespace

OSErr IconServices::ReadIconFromFSRef(const std::filesystem::path& file, IconFamilyHandle& family)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return fnfErr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return ioErr;
    }
    auto bytes = std::make_shared<IconFamily>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return ioErr;
    }
    if (bytes->empty()) {
        return eofErr;
    }
    family = std::move(bytes);
    return noErr;
}

OSErr IconServices::RegisterIconRefFromIconFamily(OSType creator, OSType iconType, IconFamilyHandle family,
                                                  IconRef& icon)
{
    if (!family) {
        return paramErr;
    }
    auto made = std::make_shared<const IconData>(IconData{creator, iconType, std::move(family)});
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.icons[{creator, iconType}] = made;
    icon = std::move(made);
    return noErr;
}

OSErr IconServices::UnregisterIconRef(OSType creator, OSType iconType)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.icons.erase({creator, iconType}) ? OSErr(noErr) : OSErr(noSuchIconErr);
}

IconRef IconServices::GetIconRef(OSType creator, OSType iconType)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.icons.find({creator, iconType});
    return found == registry.icons.end() ? nullptr : found->second;
}
