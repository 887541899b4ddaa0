/*
 * Reads the fixed-size header of a version 1 rail set fixture and compares its decoded fields,
 * then goes on in the same stream with the element behind it. The header is taken as a whole or
 * not at all: shortened copies must leave the caller's header, count and open stream as they were.
 * Both tests feed the importer a stream that starts after the file header.
 */
#include "Source/BuildingBlocks/Legacy/CRailSetLegacyImporter.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "support/FileBytes.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<std::uint8_t>;

Bytes AfterFileHeader(const char* name)
{
    const Bytes file = TestDataBytes(std::filesystem::path("legacy") / name);
    // The fixture must hold at least these eight bytes, or begin() + 8 would lie outside it.
    return Bytes(file.begin() + 8, file.end());
}
} // namespace

TEST(CRailSetLegacyImporter, TheHeaderGivesTheLibraryFieldsAndTheElementsFollow)
{
    ByteStream stream(AfterFileHeader("railset_v1.bin"));
    SLegacyRailSetHeader header;
    int count = -1;
    ASSERT_EQ(CRailSetLegacyImporter(header).ReadHeader(stream.Get(), count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(header.elementCount, 1);
    EXPECT_EQ(header.modelScale, 12);
    EXPECT_EQ(header.currency, 130);
    EXPECT_EQ(header.contentType, 1);
    EXPECT_EQ(header.gauge, 9.0);
    EXPECT_EQ(header.libraryText, "N Old track");
    EXPECT_EQ(header.prefix, "NO");
    EXPECT_EQ(header.manufacturer, "Maker");
    EXPECT_EQ(header.vendorUrl1, "http://example.org/a");
    EXPECT_EQ(header.vendorUrl2, "http://example.org/b");
    EXPECT_EQ(header.creationDate, "Feb  1. 1998, 09:00:00");
    EXPECT_EQ(header.modificationDate, "Feb  2. 1998, 09:00:00");
    // 256 stored without a NUL.
    EXPECT_EQ(header.description, std::string(255, 'E'));

    // This load succeeds only if ReadHeader stopped exactly at the first element record.
    CCompositeItemGeometry element;
    ASSERT_TRUE(element.Load(stream.Get()));
    EXPECT_EQ(element.GetName(), "WL 15");
}

TEST(CRailSetLegacyImporter, ACutHeaderLeavesEverythingAndTheStreamToTheCaller)
{
    const Bytes whole = AfterFileHeader("railset_v1.bin");
    for (std::size_t cut = 0; cut < CRailSetLegacyImporter::kHeaderSize; cut += 13) {
        SCOPED_TRACE(cut);
        ByteStream stream(Bytes(whole.begin(), whole.begin() + long(cut)));
        SLegacyRailSetHeader header;
        header.manufacturer = "kept";
        int count = -1;
        // With a cut of 0 the stream has no file, so a null pointer has to give the same result
        // code.
        EXPECT_EQ(CRailSetLegacyImporter(header).ReadHeader(stream.Get(), count),
                  CRailSetLegacyImporter::kHeaderCutShort);
        EXPECT_EQ(count, -1);
        EXPECT_EQ(header.manufacturer, "kept");
        // Still open: the caller closes it (ByteStream does).
        if (stream.Get()) {
            EXPECT_EQ(std::ftell(stream.Get()), long(cut));
        }
    }
    // One byte short is tested by itself, as steps of 13 need not land on that size.
    EXPECT_FALSE(CRailSetLegacyImporter::DecodeHeader(whole.data(), CRailSetLegacyImporter::kHeaderSize - 1));
}
