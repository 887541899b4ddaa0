// The stock's readers from arbitrary bytes: the first byte picks the stock file, the
// tab-separated text or the Mac-MoVe file; the rest is the file. Libraries "Lib A.rset"
// (G1, G2) and "Lib B.rset" (G1) are listed. Whatever a stock file gives, what it read or
// kept aside saves and loads again the same; an import never imports more rows than it has.
#include "ElementFuzzSupport.h"
#include "FuzzFiles.h"
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/CStockImporter.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "tests/support/ElementBuilders.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

using namespace ElementFuzz;

namespace
{
namespace fs = std::filesystem;

void Library(const fs::path& file, const std::vector<std::string>& productNrs)
{
    CRailSet library(file);
    library.SetManufacturer("Maker");
    for (const std::string& productNr : productNrs) {
        library.GetElements().push_back(ElementBuilders::StraightElement(188, productNr));
    }
    Require(library.Save());
}

// The bundle folder of the run, with the libraries; preferences and support files of the run
// stay in it.
const fs::path& Folder()
{
    static const FuzzFiles::CRunFolder folder("fuzz_stock_reader");
    static const bool prepared = [] {
        const fs::path& path = folder.Path();
        fs::create_directories(path / "Railsets");
        setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        setenv("XDG_DATA_HOME", path.c_str(), 1);
        setenv("QV_BUNDLE_DIR", path.c_str(), 1);
        Library(path / "Railsets" / "Lib A.rset", {"G1", "G2"});
        Library(path / "Railsets" / "Lib B.rset", {"G1"});
        CRailsetFolder::ResetInstance();
        return true;
    }();
    Require(prepared);
    return folder.Path();
}

using tItems = std::vector<std::tuple<std::string, std::string, SInt32>>;

tItems Items(const CStock& stock)
{
    tItems items;
    std::vector<CCountedCIG*> rows;
    stock.GetElements(rows);
    for (const CCountedCIG* row : rows) {
        items.emplace_back(row->GetRailsetName(), row->GetName(), row->GetCount());
    }
    for (const auto& [key, count] : stock.GetKeptItems()) {
        items.emplace_back(key.first, key.second, -count);
    }
    return items;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    const fs::path& folder = Folder();
    if (size == 0) {
        return 0;
    }
    const fs::path file = folder / "input";
    FuzzFiles::Write(file, data + 1, size - 1);
    CStock stock;
    switch (data[0] % 3) {
    case 0: {
        stock.LoadFromFile(file);
        const fs::path saved = folder / "saved.xml";
        Require(stock.SaveToFile(saved));
        CStock again;
        again.LoadFromFile(saved);
        Require(Items(again) == Items(stock));
        break;
    }
    case 1: {
        const long lines = std::count(data + 1, data + size, '\n') + 1;
        Require(CStockImporter(&stock).ImportTextLines(file) <= lines);
        Require(static_cast<long>(stock.GetSumOfElementTypes()) <= lines);
        break;
    }
    default:
        Require(CStockImporter(&stock).ImportFromMacMove(file) >= 0);
        CStockImporter::SniffFormat(file);
        break;
    }
    return 0;
}
