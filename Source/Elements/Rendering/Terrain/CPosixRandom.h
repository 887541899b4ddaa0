#pragma once

// The generator lives in the foundation, where the texture patterns use it too.
#include "foundation/CPosixRandom/CPosixRandom.h"
