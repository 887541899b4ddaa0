/*
 * Loads layout files into the importer's worksheet and checks the result code, settings, layers,
 * elements and groups. The bytes of one model layout are taken as they are, given another version,
 * cut short or patched, written to a temporary folder and read back with Load. The accessors are
 * looked at only after a load that succeeded. The service recorder and the error log configuration
 * are shared by the whole process, so the tests that look for alerts clear the recorder first.
 */
#include "importer/model/CWorksheet/CWorksheet.h"

#include "../LayoutFixtures.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/ElementBuilders.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>

using namespace LayoutFixtures;
namespace fs = std::filesystem;

namespace
{
// Where in the bytes the pattern starts first (last); the size when it does not occur.
std::size_t Find(const Bytes& bytes, const std::string& pattern, bool last = false)
{
    // Both sides are compared as unsigned bytes. Where char is signed, a pattern byte such as 0xA8
    // would otherwise be negative and match nothing.
    const auto same = [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); };
    const auto found = last ? std::find_end(bytes.begin(), bytes.end(), pattern.begin(), pattern.end(), same)
                            : std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end(), same);
    return static_cast<std::size_t>(found - bytes.begin());
}

// The value of the first tagged int of that id.
Bytes WithInt(Bytes bytes, std::uint16_t id, std::int32_t value)
{
    // The record starts with the id and the length 4, both as 16-bit numbers with the high byte
    // first. For id 424, which is 0x01A8, the search is for 01 A8 00 04.
    const std::string record{char(id >> 8), char(id & 0xFF), 0, 4};
    const std::size_t at = Find(bytes, record);
    // Overwrites the four value bytes, high byte first: the shifts are 24, 16, 8 and 0, and -1
    // becomes FF FF FF FF. When the record is not found, at equals the size and the bytes stay as
    // they were.
    for (std::size_t i = 0; i < 4 && at + 4 + i < bytes.size(); ++i) {
        bytes[at + 4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (24 - 8 * i));
    }
    return bytes;
}

// Copies text byte for byte. A literal passed here ends at its first zero byte, because the string
// is built from a C string.
Bytes LayoutText(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}
} // namespace

TEST(ImporterWorksheet, LoadTellsWhatTheFileHolds)
{
    const Bytes layout = ModelWritten();
    ASSERT_GT(layout.size(), 1000u);
    // The last RCig lies in the final element record, so a cut 40 bytes after it lands among the
    // elements. The assertion below makes sure that the groups come later in the file.
    const std::size_t lastElement = Find(layout, "RCig", true);
    // The length is given because the pattern contains a zero byte, at which a plain C string
    // would end.
    const std::size_t groups = Find(layout, std::string("\x01\xA8\x00\x04", 4)); // tag 424
    ASSERT_LT(lastElement, groups);
    CTempFolder folder;
    fs::create_directory(folder / "folder");
    // Opening a fifo for reading normally waits for a writer, so Load has to turn it down rather
    // than hang.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);

    struct Case
    {
        // Also serves as the file name, so names must differ from each other, and the cases
        // without bytes must use the names of the folder and fifo made above.
        const char* name;
        std::function<Bytes()> bytes; // null: the file is already there, or missing
        Importer::tLoadResult result;
    };
    // The result tells how far reading got. Four bytes of magic alone are no layout, while eight
    // bytes get past the header and fail in the settings. Versions below 3 are old, even -1, and a
    // version newer than 5 is still read. An element count of -1 is refused with the settings, but
    // one that is too large is noticed only when the elements run out.
    const Case cases[] = {
        {"version 5", [&] { return layout; }, Importer::kLoadOK},
        {"version 4", [&] { return WithVersion(layout, 4); }, Importer::kLoadOK},
        {"version 3", [&] { return WithVersion(layout, 3); }, Importer::kLoadOK},
        {"a newer version", [&] { return WithVersion(layout, 9); }, Importer::kLoadOK},
        {"missing", nullptr, Importer::kLoadCannotOpen},
        {"folder", nullptr, Importer::kLoadCannotOpen},
        {"fifo", nullptr, Importer::kLoadCannotOpen},
        {"empty", [] { return Bytes(); }, Importer::kLoadNotALayout},
        {"bad magic",
         [&] {
             Bytes b = layout;
             b[3] = 'x';
             return b;
         },
         Importer::kLoadNotALayout},
        {"magic alone", [] { return LayoutText("WkSt"); }, Importer::kLoadNotALayout},
        {"another type", [] { return LayoutText("\x89PNG\r\n\x1a\n"); }, Importer::kLoadNotALayout},
        {"version 2", [&] { return WithVersion(layout, 2); }, Importer::kLoadOldFormat},
        {"version 1", [&] { return WithVersion(layout, 1); }, Importer::kLoadOldFormat},
        {"version -1", [&] { return WithVersion(layout, -1); }, Importer::kLoadOldFormat},
        {"header alone", [&] { return Truncated(layout, 8); }, Importer::kLoadBadSettings},
        {"cut in the settings", [&] { return Truncated(layout, 200); }, Importer::kLoadBadSettings},
        {"cut in an element record", [&] { return Truncated(layout, lastElement + 40); }, Importer::kLoadBadElements},
        {"cut in the groups", [&] { return Truncated(layout, groups + 20); }, Importer::kLoadBadElements},
        // Counts are believed only as far as the file holds what they count.
        {"more elements announced than held", [&] { return WithInt(layout, 423, 0x7FFFFFFF); },
         Importer::kLoadBadElements},
        {"a negative element count", [&] { return WithInt(layout, 423, -1); }, Importer::kLoadBadSettings},
        {"more group ints announced than held", [&] { return WithInt(layout, 424, 0x7FFFFFFF); },
         Importer::kLoadBadElements},
        {"more groups than the ints describe", [&] { return WithInt(layout, 425, 0x7FFFFFFF); },
         Importer::kLoadBadElements},
    };
    // Drops what earlier tests recorded, so an alert found at the end comes from these loads.
    CServiceRecorder::Instance().Clear();
    for (const Case& c : cases) {
        const fs::path path = folder / c.name;
        if (c.bytes) {
            WriteFile(path, c.bytes());
        }
        // A new worksheet for each case, so nothing left by one load can influence the next.
        Importer::CWorksheet worksheet;
        EXPECT_EQ(worksheet.Load(path), c.result) << c.name;
    }
    // A reader of layouts has no user to tell.
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
}

TEST(ImporterWorksheet, ReadsSettingsLayersAndElementsOfEveryVersion)
{
    CTempFolder folder;
    const Bytes layout = ModelWritten();
    struct Case
    {
        // One layout is written under each version number, so the cases differ in what the reader
        // makes of the version.
        SInt32 version;
        std::vector<std::string> layers; // UTF-8
    };
    const Case cases[] = {
        {5, {"Tracks", "Grüne Linie"}},
        {4, {"Tracks", "Grüne Linie"}},
        // Version 3 has no layer section: the worksheet's own first layer stays.
        {3, {"LocalizedLayerName"}},
    };
    for (const Case& c : cases) {
        const fs::path path = folder / ("v" + std::to_string(c.version));
        WriteFile(path, WithVersion(layout, c.version));
        Importer::CWorksheet worksheet;
        ASSERT_EQ(worksheet.Load(path), Importer::kLoadOK) << c.version;
        // Author and layer names are held in Mac Roman and converted to compare with the UTF-8
        // literals. Description and revision are plain ASCII and need no conversion.
        EXPECT_EQ(MacRoman::ToUtf8(worksheet.GetAuthor()), "Anaïs Müller") << c.version;
        EXPECT_EQ(worksheet.GetDesc(), "Ein Bahnhof\rmit zwei Gleisen") << c.version;
        EXPECT_EQ(worksheet.GetRevision(), "2.1") << c.version;
        std::vector<std::string> layers;
        for (int i = 0; i < worksheet.GetLayerList()->GetNumberOfLayers(); ++i) {
            layers.push_back(MacRoman::ToUtf8(worksheet.GetLayerList()->GetLayerAtIndex(i)->GetName()));
        }
        EXPECT_EQ(layers, c.layers) << c.version;
        // An assertion rather than an expectation, because elements 0 and 5 are accessed below.
        ASSERT_EQ(worksheet.GetElements().size(), 6u) << c.version;
        // Version 3 leaves a single layer, so there is no second one for element 5 to be compared
        // with.
        if (c.version >= 4) {
            // Layer names of the element records name the layers read from the same file.
            EXPECT_EQ(worksheet.GetElements()[0]->GetElement()->GetLayer(),
                      worksheet.GetLayerList()->GetLayerAtIndex(0));
            EXPECT_EQ(worksheet.GetElements()[5]->GetElement()->GetLayer(),
                      worksheet.GetLayerList()->GetLayerAtIndex(1));
        }
    }
}

TEST(ImporterWorksheet, RebuildsTheGroupsOfTheFileInItsManager)
{
    CTempFolder folder;
    WriteFile(folder / "layout", ModelWritten());
    Importer::CWorksheet worksheet;
    ASSERT_EQ(worksheet.Load(folder / "layout"), Importer::kLoadOK);

    const auto& groups = worksheet.GetGroups();
    ASSERT_EQ(groups.size(), 2u);
    auto& manager = worksheet.GetGroupsManager();
    EXPECT_EQ(manager.GetGroups().size(), 2u);
    std::vector<CCompositeItemGeometry*> elements;
    // Collects the elements in worksheet order, since group members are compared by pointer.
    for (CDDItem* pane : worksheet.GetElements()) {
        elements.push_back(pane->GetElement());
    }
    // The expected tree has elements 0 and 3 and group 1 in group 0, and element 1 in group 1.
    // Element 1 thus has group 1 as its direct group and group 0 as its root.
    EXPECT_EQ(groups[0]->GetMemberItems(), (std::vector<CCompositeItemGeometry*>{elements[0], elements[3]}));
    EXPECT_EQ(groups[0]->GetMemberGroups(), std::vector<Importer::CWorksheet::TGroup*>{groups[1].get()});
    EXPECT_EQ(groups[1]->GetParentGroup(), groups[0].get());
    EXPECT_EQ(manager.GetGroupForGeometry(elements[1]), groups[1].get());
    EXPECT_EQ(manager.GetRootGroup(elements[1]), groups[0].get());
    for (int ungrouped : {2, 4, 5}) {
        EXPECT_FALSE(manager.IsInGroup(elements[static_cast<std::size_t>(ungrouped)])) << ungrouped;
    }
}

TEST(ImporterWorksheet, KeepsTheReadersReportsOutOfThePlannersErrorLog)
{
    // The planner has run: its Logs folder exists, and it offers to mail what is logged there.
    ASSERT_FALSE(Program::LogsFolder(true).empty());
    fs::path plannerLog;
    ASSERT_TRUE(CErr::GetPathToErrorLog(plannerLog));
    // A grade that climbs without a direction is reported as it is read.
    ::CWorksheet written;
    auto turnout = ElementBuilders::Turnout();
    // Both points are the same, so the climb of 5.0 leads nowhere. The element read back is
    // expected to have a height difference of 0.0.
    turnout->SetGrade(CGradeVector({10.0, 10.0, 0.0}, {10.0, 10.0, 0.0}, 5.0));
    written.AddItem(std::make_unique<CDDItem>(std::move(turnout)));
    CTempFolder folder;
    WriteFile(folder / "layout", Written(written));
    // Cleared after writing, so that only the load can account for an alert.
    CServiceRecorder::Instance().Clear();

    Importer::CWorksheet worksheet;
    EXPECT_EQ(worksheet.Load(folder / "layout"), Importer::kLoadOK);
    EXPECT_EQ(worksheet.GetElements()[0]->GetElement()->GetGrade().GetHeightDiff(), 0.0);
    // Looks for the file itself, so this holds only as long as nothing earlier in the same process
    // has written to that log.
    EXPECT_FALSE(fs::exists(plannerLog));
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
    // The planner's own reports go to its log again.
    EXPECT_EQ(CErr::GetLogConfiguration().programName, "");
}
