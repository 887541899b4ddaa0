#pragma once

// Files, fixtures and alerts for the tests of track libraries.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerNameResolver.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"
#include "support/FileBytes.h"
#include "support/RecordBytes.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace LibraryTest
{
using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& file)
{
    return ReadFileBytes(file);
}

// Creates the folders on the way, as the library tests lay out whole bundles.
inline void WriteBytes(const std::filesystem::path& file, const Bytes& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    WriteFileBytes(file, bytes);
}

inline Bytes Fixture(const char* name)
{
    return TestDataBytes(std::filesystem::path("libraries") / name);
}

// The element record bytes as the writer puts them.
inline Bytes Saved(const CCompositeItemGeometry& e)
{
    WrittenBytes out;
    e.Save(out.Get());
    return out.Bytes();
}

// The offset of the header record of the id in a version-2 library, or the size when the
// header has none.
inline std::size_t HeaderRecordAt(const Bytes& file, std::uint16_t id)
{
    for (std::size_t pos = 8; pos + 4 <= file.size();) {
        const std::uint16_t tag = std::uint16_t(file[pos] << 8 | file[pos + 1]);
        if (tag < 100 || tag > 115) {
            break;
        }
        if (tag == id) {
            return pos;
        }
        pos += 4 + std::size_t(file[pos + 2] << 8 | file[pos + 3]);
    }
    return file.size();
}

inline std::size_t RecordLength(const Bytes& file, std::size_t at)
{
    return 4 + std::size_t(file[at + 2] << 8 | file[at + 3]);
}

// The first byte after the version-2 header.
inline std::size_t HeaderEnd(const Bytes& file)
{
    const std::size_t last = HeaderRecordAt(file, 115);
    return last + RecordLength(file, last);
}

// The library's bytes with the modification date (the time of the save) blanked, so that two
// saves compare byte for byte.
inline Bytes WithoutModificationDate(Bytes file)
{
    const std::size_t at = HeaderRecordAt(file, 115);
    if (at < file.size()) {
        std::fill(file.begin() + long(at + 4), file.begin() + long(at + RecordLength(file, at)), '-');
    }
    return file;
}

// The alerts shown since the recorder was last cleared, with the given title.
inline int AlertsTitled(const std::string& title)
{
    int count = 0;
    for (const auto& e : CServiceRecorder::Instance().EntriesOf("alert")) {
        count += e.title == title ? 1 : 0;
    }
    return count;
}

// Every layer name of a record resolves to one layer.
class COneLayer : public CLayerNameResolver
{
public:
    COneLayer() { CLayer::ConfigureLayerNameResolver(this); }
    ~COneLayer() override { CLayer::ConfigureLayerNameResolver(nullptr); }
    CLayer* GetLayer(const char*) override { return &mLayer; }

private:
    CLayer mLayer{"Tracks"};
};
} // namespace LibraryTest
