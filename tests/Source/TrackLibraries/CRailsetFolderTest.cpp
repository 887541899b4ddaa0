/*
 * Tests the list of railset files kept by CRailsetFolder and the loading on demand in
 * CRailsetBuffer, using real files in a temporary bundle folder. The fixture points QV_BUNDLE_DIR
 * at that folder, and the tests write their library files before they first ask for the folder
 * instance. What the program tells or asks the user goes through CServiceRecorder, which replays a
 * queued file choice and hands back the alerts for comparison. The folder instance and the
 * recorder are shared by the whole process, so both are reset before each test.
 */
#include "Source/TrackLibraries/CRailsetFolder.h"

#include "LibraryTestSupport.h"
#include "Source/TrackLibraries/CRailsetBuffer.h"
#include "support/ElementBuilders.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

using namespace LibraryTest;
namespace fs = std::filesystem;

namespace
{
// A bundle folder of its own, whose libraries folder each test fills.
class CRailsetFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The variable has to be set before a test creates the folder instance, so the reset
        // follows it here and drops an instance made under an earlier path.
        mBundleDir = std::make_unique<CScopedEnv>("QV_BUNDLE_DIR", mBundle.Path().c_str());
        CRailsetFolder::ResetInstance();
        CServiceRecorder::Instance().Clear();
    }
    // Runs before the fixture's members are destroyed, so the instance goes while the temporary
    // folder still exists.
    void TearDown() override { CRailsetFolder::ResetInstance(); }

    fs::path Railsets() const { return mBundle / "Railsets"; }

    // A library file with the scale and content type, holding pieces of the product numbers.
    static void MakeLibrary(const fs::path& file, tModelScale scale = kModelScaleH0,
                            tRailSetContentType type = kRSContentTracks, const std::string& manufacturer = "-",
                            const std::vector<std::string>& products = {})
    {
        // Creates Railsets itself too when the file lies in or below it, so tests that call this
        // need no separate setup of the folder.
        fs::create_directories(file.parent_path());
        CRailSet library(file);
        library.SetModelScale(scale);
        library.SetContentType(type);
        library.SetManufacturer(manufacturer);
        for (const std::string& product : products) {
            library.GetElements().push_back(ElementBuilders::StraightElement(100.0, product));
        }
        // A fatal assertion needs a function returning void, and it leaves only this helper: the
        // calling test goes on with the failure recorded.
        ASSERT_TRUE(library.Save());
    }

    static std::vector<std::string> Names()
    {
        // Keeps the order of the list, which the tests compare as well as the names.
        std::vector<std::string> names;
        for (const tRSDiskEntry& entry : CRailsetFolder::Instance()->GetEntries()) {
            names.push_back(entry.name);
        }
        return names;
    }

    // Joins title and text as "title: text", the same form that Renamed() builds, in the order the
    // alerts were raised.
    static std::vector<std::string> AlertTexts()
    {
        std::vector<std::string> texts;
        for (const auto& e : CServiceRecorder::Instance().EntriesOf("alert")) {
            texts.push_back(e.title + ": " + e.text);
        }
        return texts;
    }

    CEnglishTexts mTexts; // read from the program's bundle, before the test points elsewhere
    // Declared before mBundleDir and therefore destroyed after it.
    CTempFolder mBundle;
    std::unique_ptr<CScopedEnv> mBundleDir;
    COneLayer mLayers;
};

// The alert expected when name is taken and the library is listed under another one, for example
// Renamed("A.rset", "A.rset*").
std::string Renamed(const std::string& name, const std::string& listed)
{
    return "Railset Name Taken: Another railset named \"" + name +
           "\" is in the list already. This one is listed as \"" + listed + "\".";
}
} // namespace

TEST_F(CRailsetFolderTest, ScansNestedFoldersByNameAndNamesDuplicatesWithStars)
{
    MakeLibrary(Railsets() / "A.rset");
    MakeLibrary(Railsets() / "B.rset", kModelScaleN);
    MakeLibrary(Railsets() / "sub1" / "A.rset", kModelScaleZ, kRSContentAccessories);
    MakeLibrary(Railsets() / "sub1" / "deeper" / "A.rset");
    // Only the header is read for the list: pieces cut off are no matter yet.
    MakeLibrary(Railsets() / "Damaged.rset", kModelScaleTT, kRSContentSymbols, "-", {"G1", "G2"});
    const Bytes whole = ReadBytes(Railsets() / "Damaged.rset");
    // Cuts the last 20 bytes, which leaves the scale and content type readable; both are checked
    // further down.
    WriteBytes(Railsets() / "Damaged.rset", Bytes(whole.begin(), whole.end() - 20));
    // Recognised by its contents, whatever its name.
    MakeLibrary(Railsets() / "sub2" / "C.bin", kModelScaleN);
    // Not libraries, whatever their names: never listed, never a duplicate.
    WriteBytes(Railsets() / "notes.txt", {'R', 'S', 'e'});
    // Shares its name with a listed library but isn't one. No alert may come from it, so the
    // contents must be checked before the name is compared.
    WriteBytes(Railsets() / "sub2" / "A.rset", {'t', 'e', 'x', 't'});
    // Links: back to the top and up from a sub-folder (loops), to itself, to nothing, and
    // to a library under another name.
    fs::create_directory_symlink(Railsets(), Railsets() / "loop");
    fs::create_directory_symlink("..", Railsets() / "sub1" / "up");
    fs::create_symlink("self", Railsets() / "self");
    fs::create_symlink("nowhere", Railsets() / "dangling");
    // A link to a library counts as an entry of its own, although A.rset is listed too.
    fs::create_symlink("A.rset", Railsets() / "linked.rset");

    CRailsetFolder* folder = CRailsetFolder::Instance();
    EXPECT_TRUE(CRailsetFolder::CheckRailsetsFolderAtStartUp());
    // Files of a folder come before those of its later sub-folders, so the list as a whole isn't
    // alphabetical: A.rset* from sub1 follows linked.rset from the top.
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.rset", "B.rset", "Damaged.rset", "linked.rset", "A.rset*",
                                                 "A.rset**", "C.bin"}));
    // One alert for each name that was tried and found taken. The file in sub1 moves from A.rset
    // to A.rset*; the one in deeper fails on A.rset, then on A.rset*, and ends as A.rset**, which
    // makes three alerts for two files.
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{Renamed("A.rset", "A.rset*"), Renamed("A.rset", "A.rset*"),
                                                      Renamed("A.rset*", "A.rset**")}));

    const tRSDiskEntry* starred = folder->GetRailsetEntry("A.rset*");
    ASSERT_NE(starred, nullptr);
    // The star belongs to the listed name only; the path still leads to the file as it is on disk.
    EXPECT_EQ(starred->file, Railsets() / "sub1" / "A.rset");
    EXPECT_EQ(starred->modelScale, kModelScaleZ);
    EXPECT_EQ(starred->contentType, kRSContentAccessories);
    std::vector<const tRSDiskEntry*> n;
    // Both the scale and the content type must match, and the matches keep the order of the list.
    EXPECT_EQ(folder->GetRailsetEntries(n, kModelScaleN, kRSContentTracks), 2);
    EXPECT_EQ(n[0]->name, "B.rset");
    EXPECT_EQ(n[1]->name, "C.bin");
    EXPECT_EQ(folder->GetRailsetEntry("Damaged.rset")->modelScale, kModelScaleTT);
    EXPECT_EQ(folder->GetRailsetEntry("Damaged.rset")->contentType, kRSContentSymbols);
    EXPECT_TRUE(folder->ContainsRailset("A.rset**"));
    EXPECT_FALSE(folder->ContainsRailset("notes.txt"));

    // Every piece carries the file name, not the starred one.
    std::unique_ptr<CRailSet> library = folder->GetRailset("A.rset*");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->GetName(), "A.rset");
    EXPECT_EQ(folder->GetRailset("X.rset"), nullptr);
}

TEST_F(CRailsetFolderTest, WithoutTheFolderTheStartUpCheckFailsAfterOneAlert)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas below can't capture and receive the case's
        // bundle folder as an argument.
        void (*make)(const fs::path& bundle);
    };
    const Case cases[] = {
        {"no folder", [](const fs::path&) {}},
        {"a folder of another case", [](const fs::path& bundle) { fs::create_directory(bundle / "railsets"); }},
        {"a file of that name", [](const fs::path& bundle) { WriteBytes(bundle / "Railsets", {'x'}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTempFolder bundle;
        // Replaces the fixture's setting for this case only.
        CScopedEnv bundleDir("QV_BUNDLE_DIR", bundle.Path().c_str());
        c.make(bundle.Path());
        // The instance must be dropped after the bundle is prepared, or the state of the previous
        // case would answer the check.
        CRailsetFolder::ResetInstance();
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(CRailsetFolder::CheckRailsetsFolderAtStartUp());
        // The second call must fail again but stay silent: the single alert counted below covers
        // both calls and the reading of the list.
        EXPECT_FALSE(CRailsetFolder::CheckRailsetsFolderAtStartUp());
        EXPECT_TRUE(Names().empty());
        const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Railsets Folder Missing");
    }
}

TEST_F(CRailsetFolderTest, AddsALibraryTheUserChooses)
{
    MakeLibrary(Railsets() / "A.rset");
    MakeLibrary(mBundle / "elsewhere" / "A.rset", kModelScaleN);
    MakeLibrary(mBundle / "elsewhere" / "New.rset", kModelScaleTT);
    WriteBytes(mBundle / "elsewhere" / "plain.rset", {'n', 'o', 't', ' ', 'o', 'n', 'e'});
    CRailsetFolder* folder = CRailsetFolder::Instance();

    // The cases share one folder instance, so their order matters. The list has one entry through
    // the first three cases, then grows to two and to three.
    struct Case
    {
        const char* name;
        fs::path chosen;   // empty: cancelled
        const char* entry; // null: nothing added
        const char* alert;
    };
    const Case cases[] = {
        {"cancelled", {}, nullptr, nullptr},
        {"not a library", mBundle / "elsewhere" / "plain.rset", nullptr,
         "The file doesn't look like a Quorvel railset."},
        {"listed already", Railsets() / "A.rset", nullptr, "The railset \"A.rset\" is in the list already."},
        {"same name elsewhere", mBundle / "elsewhere" / "A.rset", "A.rset*",
         "Another railset named \"A.rset\" is in the list already. This one is listed as \"A.rset*\"."},
        {"new", mBundle / "elsewhere" / "New.rset", "New.rset", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CServiceRecorder::Instance().Clear();
        // Has to be queued before LoadExternalRailset() asks for a file; an empty path stands for
        // a cancelled choice.
        CServiceRecorder::Instance().QueueChosenFile(c.chosen);
        const std::size_t before = folder->GetEntries().size();
        tRSDiskEntry* entry = folder->LoadExternalRailset();
        if (c.entry) {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->name, c.entry);
            // The entry refers to the file where the user chose it, outside the Railsets folder.
            EXPECT_EQ(entry->file, c.chosen);
            EXPECT_EQ(folder->GetEntries().size(), before + 1);
        } else {
            EXPECT_EQ(entry, nullptr);
            EXPECT_EQ(folder->GetEntries().size(), before);
        }
        const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
        ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
        if (c.alert) {
            EXPECT_EQ(alerts[0].text, c.alert);
        }
        const auto asked = CServiceRecorder::Instance().EntriesOf("chooser");
        // Exactly one question in each case: a refused file doesn't lead to a second one.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, "Choose a railset to add to the list:");
    }
    EXPECT_EQ(folder->GetRailsetEntry("New.rset")->modelScale, kModelScaleTT);
    EXPECT_EQ(folder->GetRailsetEntry("A.rset*")->modelScale, kModelScaleN);
}

TEST_F(CRailsetFolderTest, ANameAtItsFullLengthStaysUniqueWithinIt)
{
    fs::create_directories(Railsets());
    CRailsetFolder* folder = CRailsetFolder::Instance();
    // The longest name an entry takes is one character shorter than kNameSize.
    const std::string full(tRSDiskEntry::kNameSize - 1, 'n');
    std::vector<std::string> listed;
    // The first round only cuts the tail. The second finds that name taken and gives up its last
    // character for a star, the third its last two for two stars, so the length stays the same.
    for (int i = 0; i < 3; ++i) {
        std::string name = full + "tail cut off";
        // Changes name in place and returns false here whether or not the name had to change. No
        // file exists at these paths.
        ASSERT_FALSE(folder->TestMakeUniqueName(mBundle / std::to_string(i) / "x", name));
        // Lists the name just found, so that the next round meets it as taken.
        folder->BufferLibrary(mBundle / std::to_string(i) / "x", name);
        listed.push_back(name);
    }
    EXPECT_EQ(listed[0], full);
    EXPECT_EQ(listed[1], full.substr(0, full.size() - 1) + "*");
    EXPECT_EQ(listed[2], full.substr(0, full.size() - 2) + "**");
}

TEST_F(CRailsetFolderTest, FindsTheLibraryOfAProductByManufacturerFirst)
{
    // The leading digits put this library first in the list, so finding 4711 in the second one
    // shows that the manufacturer outweighs the order.
    MakeLibrary(Railsets() / "1 Other.rset", kModelScaleH0, kRSContentTracks, "Other", {"4711", "1000"});
    MakeLibrary(Railsets() / "2 Maker.rset", kModelScaleH0, kRSContentTracks, "Maker", {"4711"});
    CRailsetFolder* folder = CRailsetFolder::Instance();
    struct Case
    {
        const char* manufacturer;
        const char* product;
        const char* library; // null: none
    };
    const Case cases[] = {
        {"Maker", "4711", "2 Maker.rset"},
        {"Nobody", "4711", "1 Other.rset"},
        {"Maker", "1000", "1 Other.rset"},
        {"Maker", "9999", nullptr},
    };
    for (const Case& c : cases) {
        std::string name = "unchanged";
        EXPECT_EQ(folder->FindLibraryForElement(c.manufacturer, c.product, name), c.library != nullptr);
        // The name is written only on success; without a match the caller's string stays as it
        // was.
        EXPECT_EQ(name, c.library ? c.library : "unchanged") << c.manufacturer << " " << c.product;
    }
}

TEST_F(CRailsetFolderTest, TheBufferReadsEachListedLibraryOnce)
{
    MakeLibrary(Railsets() / "A.rset", kModelScaleH0, kRSContentTracks, "Maker", {"G1", "G2"});
    // Lies outside Railsets, so the name is unknown until the test lists it by hand.
    MakeLibrary(mBundle / "later" / "B.rset");
    CRailsetBuffer buffer;
    CRailSet* a = buffer.GetRailset("A.rset");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetNumberOfElements(), 2);
    // The same pointer means the library wasn't loaded into a second object, unlike the folder's
    // GetRailset(), which hands its caller a unique_ptr.
    EXPECT_EQ(buffer.GetRailset("A.rset"), a);

    // An unlisted name is looked up again on every call.
    EXPECT_EQ(buffer.GetRailset("B.rset"), nullptr);
    CRailsetFolder::Instance()->BufferLibrary(mBundle / "later" / "B.rset", "B.rset");
    // Would still be null if the buffer had remembered the failed lookup above.
    EXPECT_NE(buffer.GetRailset("B.rset"), nullptr);
}
