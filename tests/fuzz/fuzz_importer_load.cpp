// Arbitrary bytes as a layout file that the file search hands the importer: nothing crashes
// or hangs, a file is imported exactly when the planner's reader reads it whole as a tagged
// layout, and an import publishes the five attributes in their order (a refused one
// publishes nothing).
#include "ElementFuzzSupport.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CLayoutFile.h"
#include "Source/Layouts/CWorksheet.h"
#include "importer/interface/MDImporterInterface.h"
#include "importer/plugin/GetMetadataForFile.h"
#include "support/RecordBytes.h"

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace ElementFuzz;

namespace
{
// The file the importer opens: kept in memory, named by its descriptor's path.
int LayoutFile()
{
    static const int fd = memfd_create("layout.wkst", MFD_CLOEXEC);
    Require(fd >= 0);
    return fd;
}

bool ReadWhole(std::vector<std::uint8_t> bytes)
{
    ByteStream in(std::move(bytes));
    CWorksheet worksheet;
    CLayoutFile::SReadReport report;
    CLayoutFile::Read(in.Get(), worksheet, report, nullptr, CLayoutFile::kFirstTaggedVersion);
    return report.outcome == CLayoutFile::EOutcome::kRead;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    const int fd = LayoutFile();
    Require(ftruncate(fd, 0) == 0);
    Require(size == 0 || pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    CFMutableDictionary attributes;
    const bool imported = GetMetadataForFile(nullptr, &attributes, kQVLayoutTypeIdentifier, path);
    Require(imported == ReadWhole(std::vector<std::uint8_t>(data, data + size)));
    if (!imported) {
        Require(attributes.GetCount() == 0);
        return 0;
    }
    const char* keys[] = {kMDItemAuthors, kMDItemDescription, kMDItemLayerNames, kMDItemVersion, kMDItemTextContent};
    Require(attributes.GetCount() == 5);
    for (std::size_t i = 0; i < 5; ++i) {
        Require(attributes.GetEntries()[i].first == keys[i]);
    }
    const auto* authors = std::get_if<std::vector<std::string>>(attributes.GetValue(kMDItemAuthors));
    Require(authors && authors->size() == 1);
    const auto* layers = std::get_if<std::vector<std::string>>(attributes.GetValue(kMDItemLayerNames));
    Require(layers && !layers->empty());
    return 0;
}
