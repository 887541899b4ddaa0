// Track libraries from arbitrary bytes: a file either loads, or gives one of the load
// results; a damaged one keeps what it read and says so once. What loads saves, and what it
// saved loads again whole, with the same pieces.
#include "ElementFuzzSupport.h"
#include "Source/TrackLibraries/CRailSet.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace ElementFuzz;

namespace
{
namespace fs = std::filesystem;

// A folder of this process for the files of each run, removed at exit; in memory where
// there is such a file system, since every save is synced.
struct CRunFolder
{
    CRunFolder()
    {
        std::error_code error;
        const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("fuzz_library_reader." + std::to_string(getpid()));
        fs::create_directories(path);
    }
    ~CRunFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& Folder()
{
    static const CRunFolder folder;
    return folder.path;
}

void Write(const fs::path& file, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(file.c_str(), "wb");
    Require(f && (size == 0 || std::fwrite(data, 1, size, f) == size));
    std::fclose(f);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCountingAlerts& alerts = Setup();
    const fs::path file = Folder() / "input.rset";
    Write(file, data, size);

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
