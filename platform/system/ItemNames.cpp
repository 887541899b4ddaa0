#include "platform/system/ItemNames.h"

bool ItemNames::IsPlain(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::optional<std::filesystem::path> ItemNames::Child(const std::filesystem::path& folder, std::string_view name)
{
    if (!IsPlain(name)) {
        return std::nullopt;
    }
    return folder / std::filesystem::path(name);
}
