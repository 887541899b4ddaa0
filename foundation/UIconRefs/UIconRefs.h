#pragma once

#include "platform/system/IconServices.h"
#include "platform/system/MacTypes.h"

// Turns an icon family read from an icon file into an icon reference of its own.
class UIconRefs
{
public:
    // -1 for a null family (icon untouched). Otherwise the family is registered under the
    // creator 'Rail' and a new icon type, its reference is taken and the registration dropped
    // again, so the caller holds the only reference; a registration error is returned.
    static OSErr GetIconRefFromIconFamily(IconFamilyHandle family, IconRef& icon);
};
