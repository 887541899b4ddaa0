#pragma once

#include "program_driver/ProgramDriver.h"

#include <filesystem>
#include <string>

// The bundled libraries the real-program tests of Kitbench start on.
namespace KitbenchSamples
{
inline constexpr const char* kH0Library = "H0 Sectional Track.rset";

// The one internal error Kitbench shows on purpose where a person can take it: a copied text
// component pasted into an element, which takes no text.
inline constexpr const char* kTextComponentPasted =
    "Paste operation failed due to an unsupported component type (0x0004).";

// A library of the bundle that the built program belongs to.
inline std::filesystem::path SampleLibrary(const std::string& name = kH0Library)
{
    return CProgramDriver::ProgramPath("kitbench").parent_path().parent_path() / "Railsets" / name;
}
} // namespace KitbenchSamples
