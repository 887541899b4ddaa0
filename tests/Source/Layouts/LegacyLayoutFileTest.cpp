// Layout files of the untagged versions 1 and 2 opened as a whole: the fixtures of
// tests/data/legacy (see assemble.py there for their bytes).
#include "Source/BuildingBlocks/Legacy/CWSLegacyImporter.h"
#include "Source/Layers/CLayerList.h"
#include "foundation/VKUStr/VKUStr.h"
#include "support/FileBytes.h"
#include "support/PointCompare.h"
#include "support/RecordBytes.h"
#include "support/TestHome.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The path is taken relative to the test data folder, so names stand without their folder.
Bytes LegacyLayout(const char* name)
{
    return TestDataBytes(std::filesystem::path("legacy") / name);
}

// Size counts from the start and must not exceed bytes.size(), since the iterator would otherwise
// pass the end. The callers derive it from offsets within the fixture itself.
Bytes Cut(const Bytes& bytes, std::size_t size)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

// Overwrites four bytes in big-endian order and leaves the length as it is, so offset + 4 must lie
// within the bytes. The array comes in by value: the caller's fixture stays unchanged and can
// serve several cases.
Bytes LayoutPatched(Bytes bytes, std::size_t offset, std::int32_t value)
{
    const Bytes big = RecordBytes::Big32(value);
    std::copy(big.begin(), big.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

// Where the parts of the two fixtures begin: the element count after the header, the first
// element after the count, the second after the first, the group list at the end.
struct SParts
{
    // The whole fixture; the offsets below count from its first byte.
    Bytes bytes;
    std::size_t count, first, second, groups;
};

// Works out the offsets from both ends. The count follows the 8 bytes before the header and the
// header itself. The second element is found through the size of a separate element fixture, which
// must therefore equal the layout's first record in length. The groups are measured back from the
// end: one leading int plus groupInts, so 6 ints put them 28 bytes before the end and 10 ints put
// them 44 bytes before it.
SParts Parts(const char* layout, std::size_t headerSize, const char* firstElement, std::size_t groupInts)
{
    SParts p{LegacyLayout(layout), 8 + headerSize, 0, 0, 0};
    p.first = p.count + 4;
    p.second = p.first + LegacyLayout(firstElement).size();
    p.groups = p.bytes.size() - 4 * (1 + groupInts);
    return p;
}

// Each test gets a folder of its own for the files it writes, because gtest makes a new fixture
// object per test.
class LegacyLayoutFileTest : public WorksheetFixture
{
protected:
    CTempFolder mFolder;
};
} // namespace

// Loads each fixture over a worksheet full of marker values and compares the complete settings, so
// that a field wrongly overwritten shows up as well as a field not read. Elements, groups, file
// binding and the modified flag follow.
TEST_F(LegacyLayoutFileTest, OldLayoutsOpenWithTheirSettingsElementsAndGroups)
{
    struct SElement
    {
        const char* name;
        // None where the element reader moves the element when it aligns its components.
        std::optional<CPoint> position;
        // Compared with the number of BIGs the loaded element holds.
        int components;
    };
    struct Case
    {
        const char* file;
        // The settings the header holds, over the worksheet's own.
        std::function<void(SWorksheetSettings&)> settings;
        // The factor that belongs to the header's percentage: 50 gives 0.5 and 125 gives 1.25.
        double zoom;
        std::vector<SElement> elements;
        // The flat list of ints that SerializeGroups must give back after the load.
        std::vector<int> groups;
    };
    const Case cases[] = {
        {"layout_v1.bin",
         [](SWorksheetSettings& s) {
             s.author = "Anna Muster";
             // Long strings like this one, and the 1023 characters of the other case, make a
             // shortened read visible in the comparison.
             s.opaqueText = std::string(255, 'x');
             s.creationDate = "Mar  3. 1999, 10:00:00";
             s.saveDate = "Apr  4. 2000, 11:30:00";
             s.description = "Old layout";
             s.textZoomIndex = 2;
             // Only the name bits, whatever the worksheet had.
             s.displayFlags = CWorksheet::kShowElementNames | CWorksheet::kOutlineNames;
             s.colorScheme = 1;
             s.gridSpacing = 10;
             s.storedNumber = 2;
             s.zoomPercent = 50;
             s.width = 3000;
             s.height = 2000;
             s.showGrid = true;
             s.nameColor = {0, 0, 0xFFFF};
         },
         0.5,
         {{"WL 15", CPoint(100.5, -1.25, 0.0), 2}, {"G 188", CPoint(500.0, 300.0, 0.0), 1}},
         {1, -1, 2, 0, 1, 0}},
        {"layout_v2.bin",
         [](SWorksheetSettings& s) {
             s.author = "Bert Beispiel";
             s.opaqueText = "0";
             s.creationDate = "Jan  2. 2003, 08:00:00";
             s.saveDate = "-";
             s.description = std::string(1023, 'D');
             s.nameInfixChar = '-';
             s.textZoomIndex = 1;
             // Assigned whole rather than combined with the flag set before the load, so nothing
             // of the old value is expected to be mixed in.
             s.displayFlags = 0x23;
             s.colorScheme = 2;
             s.texture = 3;
             s.gridSpacing = 20;
             s.storedNumber = 2;
             s.zoomPercent = 125;
             s.width = 4000;
             s.height = 2500;
             s.showGrid = false;
             s.nameColor = {0xFFFF, 0, 0};
             s.storedRect = {1, 2, 300, -400};
             s.oglParms = {0.0f, 0.0f, 3000.0f, 0.5f, -1.0f};
         },
         1.25,
         {{"MX 1", std::nullopt, 6}, {"S 111", CPoint(1000.0, 200.5, 0.0), 1}},
         {2, 1, 1, 0, 0, -1, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new worksheet per case keeps the elements and settings of the previous fixture out of
        // the comparison.
        EData.edWorksheet = std::make_unique<CWorksheet>();
        CWorksheet& ws = Worksheet();
        // Settings no old header holds keep the worksheet's values.
        ws.Settings().notes = "kept notes";
        ws.Settings().revision = "R9";
        ws.Settings().terrainCode = 3;
        ws.Settings().displayFlags = CWorksheet::kShowJointHeights;
        // Only the version-2 case changes the infix character and the texture. For version 1 the
        // '/' here and the 7 below must come through the load unchanged.
        ws.Settings().nameInfixChar = '/';
        ws.Settings().texture = 7;
        // Copied after the markers are set and before the load. Whatever the case's function
        // leaves alone is then expected to keep its marker.
        SWorksheetSettings expected = ws.Settings();
        c.settings(expected);
        // Expected for both versions, hence outside the cases' own functions.
        expected.trackStyle = 74;

        const fs::path file = mFolder / "old.wkst";
        WriteBytes(file, LegacyLayout(c.file));
        int progress = 0;
        // Starts at a value no element count can have, so a load that never announces its count
        // fails the check.
        int announced = -1;
        ASSERT_EQ(ws.Load(file, &progress, &announced), CWorksheet::ELoadResult::kLoaded);
        EXPECT_EQ(ws.Settings(), expected);
        EXPECT_DOUBLE_EQ(ws.GetZoomFactor(), c.zoom);
        // The extent has to follow the loaded size: 3000 x 2000 gives right 3000 and bottom 2000.
        EXPECT_EQ(ws.GetExtent().right, expected.width);
        EXPECT_EQ(ws.GetExtent().bottom, expected.height);

        const int count = static_cast<int>(c.elements.size());
        EXPECT_EQ(announced, count);
        EXPECT_EQ(progress, count);
        // Must stop the test on a mismatch, because the loop indexes both lists by the same i.
        ASSERT_EQ(ws.GetElements().size(), c.elements.size());
        for (std::size_t i = 0; i < c.elements.size(); ++i) {
            const CCompositeItemGeometry& e = *ws.GetElements()[i]->GetElement();
            EXPECT_EQ(e.GetName(), c.elements[i].name);
            if (c.elements[i].position) {
                EXPECT_EQ(e.GetPosition(), *c.elements[i].position) << c.elements[i].name;
            }
            EXPECT_EQ(e.GetNumberOfBIGs(), c.elements[i].components) << c.elements[i].name;
            // The old records name no layer: they go onto the one layer.
            EXPECT_EQ(e.GetLayer(), ws.GetLayerList()->GetActiveLayer());
        }
        std::vector<int> groups;
        ws.SerializeGroups(groups);
        EXPECT_EQ(groups, c.groups);

        // A complete load binds the worksheet to the old file, leaves it unmodified and raises no
        // alert. The pointer is checked first because the next line dereferences it.
        ASSERT_NE(ws.GetFSSpec(), nullptr);
        EXPECT_EQ(*ws.GetFSSpec(), file);
        EXPECT_FALSE(EData.edModified);
        EXPECT_TRUE(Alerts().empty());
    }
}

// Cuts or patches the fixtures at known offsets and checks what survives: the elements read before
// the damage, the count announced, and the author as evidence of whether the header's settings
// were taken.
TEST_F(LegacyLayoutFileTest, DamagedOldLayoutsSayHowMuchWasRead)
{
    // The last arguments, 6 and 10, are the lengths of the two group lists expected in the test
    // above.
    const SParts v1 = Parts("layout_v1.bin", CWSLegacyImporter::kHeaderSizeV1, "element_v1.bin", 6);
    const SParts v2 = Parts("layout_v2.bin", CWSLegacyImporter::kHeaderSizeV2, "element_v2.bin", 10);
    using R = CWorksheet::ELoadResult;
    // The author set before each load. Finding it afterwards means the header's settings were not
    // taken.
    const char* const kept = "kept";
    const char* const anna = "Anna Muster";
    const char* const bert = "Bert Beispiel";
    const struct
    {
        // The offsets choose the field that is hit. For example, count + 2 leaves half of the
        // element count, second - 1 takes the last byte of the first element and so loses it
        // whole, and groups + 3 leaves three of the four bytes of the leading int.
        const char* where;
        Bytes bytes;
        R result;
        // The elements kept and the count the file claims. With a claim of 1000000 the two real
        // records are kept and the claim is reported as it stands; a claim of -1 is reported as 0,
        // though the header's author is still taken.
        int read, announced;
        // A header cut short (its count included) gives no settings.
        const char* author;
    } cases[] = {
        {"v1 in the header", Cut(v1.bytes, 100), R::kDamaged, 0, 0, kept},
        {"v2 in the header", Cut(v2.bytes, v2.count - 1), R::kDamaged, 0, 0, kept},
        {"v1 in the count", Cut(v1.bytes, v1.count + 2), R::kDamaged, 0, 0, kept},
        {"v1 in the first element", Cut(v1.bytes, v1.first + 30), R::kDamaged, 0, 2, anna},
        {"v2 in the first element", Cut(v2.bytes, v2.second - 1), R::kDamaged, 0, 2, bert},
        {"v1 in the second element", Cut(v1.bytes, v1.second + 300), R::kDamaged, 1, 2, anna},
        {"v2 in the second element", Cut(v2.bytes, v2.second + 4), R::kDamaged, 1, 2, bert},
        {"v1 in the group count", Cut(v1.bytes, v1.groups + 3), R::kDamaged, 2, 2, anna},
        {"v2 in the group list", Cut(v2.bytes, v2.bytes.size() - 2), R::kDamaged, 2, 2, bert},
        {"v1 count beyond the records", LayoutPatched(v1.bytes, v1.count, 1000000), R::kDamaged, 2, 1000000, anna},
        {"v2 negative count", LayoutPatched(v2.bytes, v2.count, -1), R::kDamaged, 0, 0, bert},
        // The group's second element, index 1, becomes 2.
        {"v1 group of an element not there", LayoutPatched(v1.bytes, v1.groups + 4 * 5, 2), R::kDamaged, 2, 2, anna},
        // The old format had files that end after the elements: no groups, and not damage.
        {"v2 without a group list", Cut(v2.bytes, v2.groups), R::kLoaded, 2, 2, bert},
    };
    const fs::path original = mFolder / "original.wkst";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        EData.edWorksheet = std::make_unique<CWorksheet>();
        Worksheet().Settings().author = kept;
        // Saving binds the worksheet to a file. Without it, the missing binding checked after a
        // damaged load would prove nothing.
        ASSERT_TRUE(Worksheet().Save(&original));
        const fs::path file = mFolder / "old.wkst";
        WriteBytes(file, c.bytes);
        // Comes after the save, so that only messages of the load are counted.
        CServiceRecorder::Instance().Clear();
        int announced = -1;

        EXPECT_EQ(Worksheet().Load(file, nullptr, &announced), c.result);
        EXPECT_EQ(static_cast<int>(Worksheet().GetElements().size()), c.read);
        EXPECT_EQ(announced, c.announced);
        EXPECT_EQ(Worksheet().Settings().author, c.author);
        std::vector<int> groups;
        Worksheet().SerializeGroups(groups);
        // A worksheet without groups serializes to a single 0. Damage in the group list therefore
        // leaves no partial group, even when both elements were read.
        EXPECT_EQ(groups, std::vector<int>{0});
        if (c.result == R::kLoaded) {
            EXPECT_TRUE(Alerts().empty());
            continue;
        }
        // Unbound and modified, after one message with the counts.
        EXPECT_EQ(Worksheet().GetFSSpec(), nullptr);
        EXPECT_TRUE(EData.edModified);
        ASSERT_EQ(Alerts().size(), 1u);
        // For the version-1 file cut in its second element this is "1 of 2".
        const std::string counts = std::to_string(c.read) + " of " + std::to_string(c.announced);
        EXPECT_NE(Alerts()[0].text.find(counts), std::string::npos) << Alerts()[0].text;
        EXPECT_NE(Alerts()[0].text.find("old.wkst"), std::string::npos) << Alerts()[0].text;
    }
}

// The int at offset 4 is the version. Set to 0, it makes the load refuse the file with one message
// and leave the worksheet bound to the file it was saved to.
TEST_F(LegacyLayoutFileTest, AnOlderVersionIsRefusedAndKeepsTheOpenLayout)
{
    const fs::path original = mFolder / "original.wkst";
    ASSERT_TRUE(Worksheet().Save(&original));
    const fs::path file = mFolder / "old.wkst";
    WriteBytes(file, LayoutPatched(LegacyLayout("layout_v1.bin"), 4, 0));

    EXPECT_EQ(Worksheet().Load(file), CWorksheet::ELoadResult::kRefused);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].text, VKUStr::GetCStrFromIndString(ProgramText(234)));
    ASSERT_NE(Worksheet().GetFSSpec(), nullptr);
    EXPECT_EQ(*Worksheet().GetFSSpec(), original);
}

// Patches the stored percentage and loads: 250 becomes 2.5, while 0 and -300 both end at the lower
// limit of 0.01.
TEST_F(LegacyLayoutFileTest, TheZoomOfAnOldHeaderPassesTheReadersRule)
{
    // Zoom x 100 lies at 1668 in the version-2 header. As from a tagged file, a zoom below
    // 1 % is never taken: canvas positions are divided by it.
    const std::size_t zoomAt = 8 + 1668;
    const struct
    {
        std::int32_t stored;
        double zoom;
    } cases[] = {{0, 0.01}, {-300, 0.01}, {250, 2.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const fs::path file = mFolder / "old.wkst";
        WriteBytes(file, LayoutPatched(LegacyLayout("layout_v2.bin"), zoomAt, c.stored));
        // A zoom out of range is corrected and does not count as damage, so the load still reports
        // success.
        ASSERT_EQ(Worksheet().Load(file), CWorksheet::ELoadResult::kLoaded);
        EXPECT_DOUBLE_EQ(Worksheet().GetZoomFactor(), c.zoom);
    }
}
