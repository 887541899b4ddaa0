#include "platform/framework/UIndString.h"

namespace
{
UIndString::Lookup& InstalledLookup()
{
    static UIndString::Lookup lookup;
    return lookup;
}
} // namespace

std::string UIndString::Get(std::int16_t listID, std::int16_t index)
{
    const Lookup& lookup = InstalledLookup();
    return lookup ? lookup(listID, index) : std::string();
}

void UIndString::Install(Lookup lookup)
{
    InstalledLookup() = std::move(lookup);
}
