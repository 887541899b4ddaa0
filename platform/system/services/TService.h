#pragma once

// The installable-service template lives in the class library, so its own services
// (text measuring) follow the same pattern as the ones here.
#include "platform/framework/TService.h"
