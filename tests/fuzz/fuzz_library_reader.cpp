// Track libraries from arbitrary bytes: a file either loads, or gives one of the load
// results; a damaged one keeps what it read and says so once. What loads saves, and what it
// saved loads again whole, with the same pieces.
#include "ElementFuzzSupport.h"
#include "FuzzFiles.h"
#include "Source/TrackLibraries/CRailSet.h"

#include <cstdint>
#include <filesystem>

using namespace ElementFuzz;

namespace
{
namespace fs = std::filesystem;

const fs::path& Folder()
{
    static const FuzzFiles::CRunFolder folder("fuzz_library_reader");
    return folder.Path();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCountingAlerts& alerts = Setup();
    const fs::path file = Folder() / "input.rset";
    FuzzFiles::Write(file, data, size);

    CRailSet header(file);
    const int headerResult = header.LoadHeader();
    const int before = alerts.count;
    CRailSet library(file);
    const int result = library.Load();
    Require(result >= CRailSet::kLoadOK && result <= CRailSet::kLoadDamaged && result != CRailSet::kLoadCannotOpen);
    // The header alone gives the same answer, except for damage further on.
    Require(headerResult == result || (headerResult == CRailSet::kLoadOK && result == CRailSet::kLoadDamaged));
    Require(library.IsDamaged() == (result == CRailSet::kLoadDamaged));
    Require(result != CRailSet::kLoadDamaged || alerts.count > before);
    if (result != CRailSet::kLoadOK && result != CRailSet::kLoadDamaged) {
        Require(library.GetNumberOfElements() == 0);
        return 0;
    }

    library.ClearDamage();
    library.SetFile(Folder() / "saved.rset");
    Require(library.Save());
    CRailSet again(Folder() / "saved.rset");
    Require(again.Load() == CRailSet::kLoadOK);
    Require(again.GetNumberOfElements() == library.GetNumberOfElements());
    // Records are not compared byte for byte: aligning a piece on loading moves it by the
    // rounding of its offsets to seven decimals.
    for (int i = 0; i < library.GetNumberOfElements(); ++i) {
        const CCompositeItemGeometry& read = *again.GetElements()[i];
        const CCompositeItemGeometry& written = *library.GetElements()[i];
        Require(read.GetName() == written.GetName() && read.GetNumberOfBIGs() == written.GetNumberOfBIGs() &&
                read.GetRailsetName() == written.GetRailsetName());
    }
    return 0;
}
