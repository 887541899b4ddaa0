#include "platform/framework/UIndString.h"

#include "platform/framework/TNeverDestroyed.h"

namespace
{
UIndString::Lookup& InstalledLookup()
{
    static TNeverDestroyed<UIndString::Lookup> lookup;
    return *lookup;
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
