/*
 * Runs the importer of old layout files over one fixture for each of the versions 1 and 2, over
 * shortened copies of them and over versions it doesn't know. ReadHeader gets the version as an
 * argument, because the stream starts behind the bytes that hold it, and it fills the settings and
 * the element count. ReadGroups is tested apart from it on byte lists built in place. Alerts go to
 * a recorder shared by the whole process, so the tests clear it before they count: a cut header
 * must stay silent, while an unknown version must raise exactly one alert.
 */
#include "Source/BuildingBlocks/Legacy/CWSLegacyImporter.h"

#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/CEnglishTexts.h"
#include "support/FileBytes.h"
#include "support/RecordBytes.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Bytes = std::vector<std::uint8_t>;

Bytes LayoutFixture(const char* name)
{
    return TestDataBytes(std::filesystem::path("legacy") / name);
}

// The bytes after the magic and the version.
Bytes AfterLayoutFileHeader(const Bytes& file)
{
    return Bytes(file.begin() + 8, file.end());
}

Bytes Ints(std::initializer_list<std::int32_t> values)
{
    Bytes bytes;
    for (std::int32_t v : values) {
        const Bytes b = RecordBytes::Big32(v);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

class CWSLegacyImporterTest : public testing::Test
{
protected:
    // The recorder is a singleton, and alerts left by an earlier test would be counted in this
    // one.
    void SetUp() override { CServiceRecorder::Instance().Clear(); }
    static std::size_t Alerts() { return CServiceRecorder::Instance().EntriesOf("alert").size(); }
};
} // namespace

TEST_F(CWSLegacyImporterTest, HeadersFillTheSettingsTheyHold)
{
    struct Case
    {
        const char* file;
        SInt32 version;
        std::function<void(const SLegacyLayoutSettings&)> check;
    };
    const Case cases[] = {
        {"layout_v1.bin", 1,
         [](const SLegacyLayoutSettings& s) {
             EXPECT_EQ(s.author, "Anna Muster");
             // 300 characters stored; the worksheet keeps 255.
             EXPECT_EQ(s.opaqueText, std::string(255, 'x'));
             EXPECT_EQ(s.creationDate, "Mar  3. 1999, 10:00:00");
             EXPECT_EQ(s.lastSaveDate, "Apr  4. 2000, 11:30:00");
             EXPECT_EQ(s.description, "Old layout");
             EXPECT_EQ(s.nameSizeIndex, 2);
             EXPECT_EQ(s.colorScheme, 1);
             EXPECT_EQ(s.gridSpacing, 10);
             EXPECT_EQ(s.storedNumber, 2);
             EXPECT_EQ(s.width, 3000);
             EXPECT_EQ(s.height, 2000);
             EXPECT_TRUE(s.gridShown);
             // Only the two name bits, whatever the unused bytes around them hold.
             EXPECT_EQ(s.displayFlags, 1 | 4);
             EXPECT_EQ(s.zoom, 50);
             EXPECT_EQ(s.nameColor, (RGBColor{0, 0, 0xFFFF}));
             // A version 1 header sets none of these four, so each must still test as false.
             EXPECT_FALSE(s.nameInfixChar || s.texture || s.storedRect || s.parameters3D);
         }},
        {"layout_v2.bin", 2,
         [](const SLegacyLayoutSettings& s) {
             EXPECT_EQ(s.author, "Bert Beispiel");
             EXPECT_EQ(s.opaqueText, "0");
             EXPECT_EQ(s.lastSaveDate, "-");
             // 1024 stored without a NUL.
             EXPECT_EQ(s.description, std::string(1023, 'D'));
             EXPECT_EQ(s.nameInfixChar, '-');
             EXPECT_EQ(s.nameSizeIndex, 1);
             EXPECT_EQ(s.displayFlags, 0x23);
             EXPECT_EQ(s.colorScheme, 2);
             EXPECT_EQ(s.texture, 3);
             EXPECT_EQ(s.gridSpacing, 20);
             EXPECT_EQ(s.storedNumber, 2);
             EXPECT_EQ(s.zoom, 125);
             EXPECT_EQ(s.width, 4000);
             EXPECT_EQ(s.height, 2500);
             EXPECT_FALSE(s.gridShown);
             EXPECT_EQ(s.nameColor, (RGBColor{0xFFFF, 0, 0}));
             // A failed ASSERT returns from this lambda only; it guards the dereferences below,
             // and the loop goes on with its remaining checks.
             ASSERT_TRUE(s.storedRect);
             EXPECT_EQ(s.storedRect->top, 1);
             EXPECT_EQ(s.storedRect->left, 2);
             EXPECT_EQ(s.storedRect->bottom, 300);
             EXPECT_EQ(s.storedRect->right, -400);
             EXPECT_EQ(s.parameters3D, (std::array<float, 5>{0.0f, 0.0f, 3000.0f, 0.5f, -1.0f}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ByteStream stream(AfterLayoutFileHeader(LayoutFixture(c.file)));
        SLegacyLayoutSettings settings;
        // The start value of -1 can't be taken for a count that was read.
        int count = -1;
        ASSERT_TRUE(CWSLegacyImporter(settings).ReadHeader(stream.Get(), c.version, count));
        // The element records and the groups after it are the layout reader's.
        EXPECT_EQ(count, 2);
        c.check(settings);
        EXPECT_EQ(Alerts(), 0u);
    }
}

TEST_F(CWSLegacyImporterTest, ACutHeaderReadsNothing)
{
    for (auto [file, version] : {std::pair{"layout_v1.bin", 1}, std::pair{"layout_v2.bin", 2}}) {
        const Bytes whole = AfterLayoutFileHeader(LayoutFixture(file));
        // The header and the element count.
        const std::size_t size = (version == 1 ? CWSLegacyImporter::kHeaderSizeV1 : CWSLegacyImporter::kHeaderSizeV2);
        // The four extra bytes are the element count. A cut below size breaks the header itself;
        // one from size to size + 3 leaves the header whole and breaks only the count, and both
        // must make ReadHeader fail.
        for (std::size_t cut = 0; cut < size + 4; cut += 7) {
            SCOPED_TRACE(std::string(file) + " cut at " + std::to_string(cut));
            ByteStream stream(Bytes(whole.begin(), whole.begin() + long(cut)));
            SLegacyLayoutSettings settings;
            settings.author = "kept";
            int count = -1;
            EXPECT_FALSE(CWSLegacyImporter(settings).ReadHeader(stream.Get(), version, count));
            EXPECT_EQ(count, -1);
            // Once the header is whole the settings may already be filled when the count fails, so
            // they are compared only for shorter cuts.
            if (cut < size) {
                EXPECT_EQ(settings.author, "kept");
            }
        }
        // The buffer is complete here; the size argument alone must make the decoder refuse, one
        // byte below the limit.
        EXPECT_FALSE(CWSLegacyImporter::DecodeHeaderV1(whole.data(), CWSLegacyImporter::kHeaderSizeV1 - 1));
        EXPECT_FALSE(CWSLegacyImporter::DecodeHeaderV2(whole.data(), CWSLegacyImporter::kHeaderSizeV2 - 1));
    }
    // A cut header is reported by the return value alone.
    EXPECT_EQ(Alerts(), 0u);
}

TEST_F(CWSLegacyImporterTest, AnotherVersionIsRefusedWithTheLayoutAlert)
{
    const CEnglishTexts texts;
    // The expected title and text are looked up below, so the English texts have to be there
    // first.
    ASSERT_TRUE(texts.Loaded());
    for (SInt32 version : {0, 3, -1}) {
        // Clearing on each pass lets the count below stand for one version only.
        CServiceRecorder::Instance().Clear();
        // The bytes are those of a good version 2 header, so the refusal can come only from the
        // version argument.
        ByteStream stream(AfterLayoutFileHeader(LayoutFixture("layout_v2.bin")));
        SLegacyLayoutSettings settings;
        int count = -1;
        EXPECT_FALSE(CWSLegacyImporter(settings).ReadHeader(stream.Get(), version, count));
        EXPECT_EQ(count, -1);
        const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, VKUStr::GetCStrFromIndString(ProgramText(230)));
        EXPECT_EQ(alerts[0].text, VKUStr::GetCStrFromIndString(ProgramText(234)));
        // Without this check two failed lookups, both giving empty strings, would compare as
        // equal.
        EXPECT_FALSE(alerts[0].title.empty() || alerts[0].text.empty());
    }
}

TEST_F(CWSLegacyImporterTest, GroupListsAreReadOnlyWhenTheFileHoldsThemWhole)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool read;
        std::vector<int> groups;
    };
    // A stream already at its end means that there is no list and counts as success, while a count
    // cut after two bytes is a failure. The largest count would need almost 8 GiB of integers
    // where only one is stored, and it must fail without changing the vector.
    const Case cases[] = {
        {"no list", {}, true, {42}},
        {"empty list", Ints({0}), true, {42}},
        {"two integers", Ints({2, 1, -5}), true, {42, 1, -5}},
        // The old reader made zeros of the missing integers, as many as the count said.
        {"one integer missing", Ints({3, 1, -5}), false, {42}},
        {"count of 2^31 - 1", Ints({0x7FFFFFFF, 1}), false, {42}},
        {"negative count", Ints({-1, 1}), false, {42}},
        {"cut count", {0, 0}, false, {42}},
        {"cut integer", {0, 0, 0, 1, 0, 0}, false, {42}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteStream stream(c.bytes);
        // The 42 shows both rules at once: integers that are read go behind what the vector holds,
        // and a failed read leaves it as it was.
        std::vector<int> groups{42};
        // An empty stream has no file: the layout reader's stream is then at its end.
        std::FILE* file = stream.Get() ? stream.Get() : std::tmpfile();
        EXPECT_EQ(CWSLegacyImporter::ReadGroups(file, groups), c.read);
        EXPECT_EQ(groups, c.groups);
        // Only the temporary file is closed here; the stream closes its own, and a second fclose
        // on that would be undefined.
        if (!stream.Get()) {
            std::fclose(file);
        }
    }
}
