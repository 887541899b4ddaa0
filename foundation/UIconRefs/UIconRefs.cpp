#include "foundation/UIconRefs/UIconRefs.h"

#include <atomic>

namespace
{
// Icon families registered so far; each gets the next number as its icon type.
std::atomic<UInt16> gRegistered{0};
} // namespace

OSErr UIconRefs::GetIconRefFromIconFamily(IconFamilyHandle family, IconRef& icon)
{
    if (!family) {
        return -1;
    }
    icon = nullptr;
    constexpr OSType kCreator = MakeFourCharCode("Rail");
    const OSType iconType = UInt16(gRegistered.fetch_add(1) + 1);
    IconRef registered;
    if (OSErr error = IconServices::RegisterIconRefFromIconFamily(kCreator, iconType, std::move(family), registered)) {
        return error;
    }
    IconServices::UnregisterIconRef(kCreator, iconType);
    icon = std::move(registered);
    return noErr;
}
