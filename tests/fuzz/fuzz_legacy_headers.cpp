// Untagged layout files (header, element count and group list; the element records between
// are the element reader's) and version-1 library headers from arbitrary bytes, magic and
// version first. Whatever is read keeps its texts within their fields, and a read that fails
// leaves its target as it was.
#include "ElementFuzzSupport.h"
#include "Source/BuildingBlocks/Legacy/CRailSetLegacyImporter.h"
#include "Source/BuildingBlocks/Legacy/CWSLegacyImporter.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace ElementFuzz;

namespace
{
void Layout(std::FILE* file, SInt32 version, std::size_t size)
{
    SLegacyLayoutSettings settings;
    settings.author = "kept";
    int count = -1;
    if (CWSLegacyImporter(settings).ReadHeader(file, version, count)) {
        Require(settings.author.size() < 128 && settings.opaqueText.size() < 256);
        Require(settings.creationDate.size() < 32 && settings.lastSaveDate.size() < 32);
        Require(settings.description.size() < 4096);
    } else {
        Require(count == -1);
    }
    std::vector<int> groups{7};
    if (CWSLegacyImporter::ReadGroups(file, groups)) {
        Require(groups.size() <= 1 + size / 4);
    } else {
        Require(groups.size() == 1);
    }
}

void Library(std::FILE* file)
{
    SLegacyRailSetHeader header;
    header.prefix = "kept";
    int count = -1;
    if (CRailSetLegacyImporter(header).ReadHeader(file, count) == 0) {
        Require(count == header.elementCount);
        Require(header.prefix.size() < 8 && header.description.size() < 256 && header.vendorUrl1.size() < 128);
    } else {
        Require(count == -1 && header.prefix == "kept");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    if (size <= 8) {
        return 0;
    }
    std::vector<std::uint8_t> bytes(data + 8, data + size);
    std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!file) {
        return 0;
    }
    const SInt32 version = VKUByteOrdering::GetBigS32(data + 4);
    if (std::memcmp(data, "RSet", 4) == 0) {
        Library(file);
    } else {
        Layout(file, version, bytes.size());
    }
    std::fclose(file);
    return 0;
}
