#pragma once

#include "platform/system/MacTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

// The least of an icon service the model needs: icon families are the bytes of an icon
// file from the bundle's Icons folder, icon references are shared handles on them, and a
// registry finds a reference by creator and icon type while it is registered. The toolkit
// turns the bytes into images when it draws them.
using IconFamily = std::vector<std::uint8_t>;
using IconFamilyHandle = std::shared_ptr<const IconFamily>;

struct IconData
{
    OSType creator = 0;
    OSType iconType = 0;
    IconFamilyHandle family;
};
// Each holder of a reference keeps the icon alive; the last one to let go frees it.
using IconRef = std::shared_ptr<const IconData>;

enum : OSErr
{
    noSuchIconErr = -2582,
};

namespace IconServices
{
// Reads an icon file whole. fnfErr when it is missing, ioErr when it cannot be read,
// eofErr when it is empty; family is set only on success.
OSErr ReadIconFromFSRef(const std::filesystem::path& file, IconFamilyHandle& family);

// Registers the family under creator and type (replacing what was registered there) and
// gives its reference. paramErr for a null family.
OSErr RegisterIconRefFromIconFamily(OSType creator, OSType iconType, IconFamilyHandle family, IconRef& icon);
// Removes the registration; references already handed out stay valid.
OSErr UnregisterIconRef(OSType creator, OSType iconType);
// The registered reference, or null.
IconRef GetIconRef(OSType creator, OSType iconType);
} // namespace IconServices
