/*
 * Covers the file helpers for paths, suffixes, folders, bundle files and small queries, using real
 * items in temporary folders. Failures show up as return values, as output parameters left alone
 * and, for unreachable paths, as alerts that the shared CServiceRecorder collects. Much of it
 * guards what must not happen: replacing an existing file, leaving the given folder, or creating a
 * file under a name meant only for display.
 */
#include "foundation/VKUFiles/VKUFiles.h"
#include "foundation/VKUFiles/VKUPath.h"
#include "platform/system/services/CServiceRecorder.h"

#include "support/ScopedEnv.h"
#include "support/TestHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace
{
void Touch(const fs::path& file, const std::string& text = "x")
{
    std::ofstream(file, std::ios::binary) << text;
}
} // namespace

TEST(VKUFiles, PathOfAFileThatDoesNotExistYetIsItsFoldersPathAndName)
{
    CTempFolder folder;
    fs::path file = folder / "Gleispläne 2.wkst";
    // Only the folder is made canonical, because fs::canonical fails on a path that does not
    // exist.
    EXPECT_EQ(VKUFiles::GetFullPathToFile(file), (fs::canonical(folder.Path()) / "Gleispläne 2.wkst").string());
    EXPECT_FALSE(fs::exists(file));
}

TEST(VKUFiles, UnreachableFolderIsReportedAndNeverOpensTheQuotedName)
{
    CTempFolder folder;
    // The recorder is shared by the whole process, so entries from earlier tests would spoil the
    // count below.
    CServiceRecorder::Instance().Clear();
    fs::path file = folder / "gone" / "Layout.wkst";
    // When the folder cannot be reached, the result is the bare name in quotes, fit for a message
    // but not a path to open.
    EXPECT_EQ(VKUFiles::GetFullPathToFile(file), "\"Layout.wkst\"");
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_THAT(alerts[0].text, HasSubstr("Description :  Failed to create path to file.\n"));

    // Opening that quoted text with "w" would create a file of that name in the current folder,
    // which the last check rules out.
    EXPECT_EQ(VKUFiles::OpenFSSpecAsFileHandle(file, "w"), nullptr);
    EXPECT_THAT(CServiceRecorder::Instance().EntriesOf("alert").back().text,
                HasSubstr("The file at '\"Layout.wkst\"' could not be opened."));
    EXPECT_FALSE(fs::exists(fs::current_path() / "\"Layout.wkst\""));
}

TEST(VKUFiles, RenameWithFileSuffix)
{
    struct Case
    {
        std::string name;
        bool renamed;
        std::string result;
    };
    // ".csv" takes 4 of the 31 characters and leaves 27 for the name: n27 just fits, while n28
    // loses one character.
    const std::string n28(28, 'a'), n27(27, 'b');
    const Case cases[] = {
        {n28, true, std::string(27, 'a') + ".csv"}, // cut so that 31 characters remain
        {n27, true, n27 + ".csv"},
        {"Stock.csv", false, "Stock.csv"},
        {"Stock.CSV", true, "Stock.CSV.csv"},                                // the suffix is compared exactly
        {std::string(27, 'a') + "äöü", true, std::string(27, 'a') + ".csv"}, // characters, not bytes
    };
    for (const Case& c : cases) {
        // Each case needs its own folder: the first and last both end as 27 times 'a' plus ".csv",
        // and a file already there would block the second rename.
        CTempFolder folder;
        fs::path file = folder / c.name;
        Touch(file);
        EXPECT_EQ(VKUFiles::RenameWithFileSuffix(file, "csv"), c.renamed) << c.name;
        // A successful rename also updates the caller's path; otherwise it still names the file
        // where it was.
        EXPECT_EQ(file, folder / c.result) << c.name;
        EXPECT_TRUE(fs::exists(folder / c.result)) << c.name;
    }
}

TEST(VKUFiles, RenameWithFileSuffixNeverReplacesAnExistingFile)
{
    CTempFolder folder;
    fs::path file = folder / "Stock";
    Touch(file, "new");
    Touch(folder / "Stock.csv", "old");
    // False covers a refused rename as well as a suffix already present, so the return value alone
    // does not tell the two apart.
    EXPECT_FALSE(VKUFiles::RenameWithFileSuffix(file, "csv"));
    EXPECT_EQ(file, folder / "Stock");
    std::ifstream kept(folder / "Stock.csv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
    EXPECT_TRUE(fs::exists(file));

    fs::path missing = folder / "Missing";
    EXPECT_FALSE(VKUFiles::RenameWithFileSuffix(missing, "csv"));
}

TEST(VKUPath, CheckAppendFileSuffix)
{
    struct Case
    {
        std::string path;
        bool checkOnly;
        bool result;
        std::string after;
    };
    // The result says whether the suffix was lacking, and checkOnly reports that without changing
    // the path. Only the end of the last component counts, so the ".csv" in "/a.csv/stock" does
    // not stop the suffix being added.
    const Case cases[] = {
        {"/a/b.stock.csv", false, false, "/a/b.stock.csv"},
        {"/a/stock", false, true, "/a/stock.csv"},
        {"/a/stock", true, true, "/a/stock"},
        {"/a/stock.CSV", false, true, "/a/stock.CSV.csv"},
        {"/a.csv/stock", false, true, "/a.csv/stock.csv"},
    };
    for (const Case& c : cases) {
        std::string path = c.path;
        EXPECT_EQ(VKUPath::CheckAppendFileSuffix(path, "csv", c.checkOnly), c.result) << c.path;
        EXPECT_EQ(path, c.after) << c.path;
    }
}

TEST(VKUFiles, FoldersAreFoundOrCreatedByExactName)
{
    CTempFolder parent;
    fs::path folder;
    ASSERT_TRUE(VKUFiles::GetCreateFolder(parent.Path(), "Gleispläne", folder));
    EXPECT_EQ(folder, parent / "Gleispläne");
    EXPECT_TRUE(fs::is_directory(folder));
    fs::path again;
    // The second call finds the folder made by the first and succeeds with the same path.
    EXPECT_TRUE(VKUFiles::GetCreateFolder(parent.Path(), "Gleispläne", again));
    EXPECT_EQ(again, folder);

    Touch(parent / "plain file");
    // The first name exists but is no folder; the others are empty, refer to the parent or its own
    // parent, or have more than one component. None may create anything or touch the output path.
    for (const char* name : {"plain file", "", ".", "..", "a/b", "../escape"}) {
        fs::path untouched = "unchanged";
        EXPECT_FALSE(VKUFiles::GetCreateFolder(parent.Path(), name, untouched)) << name;
        EXPECT_EQ(untouched, "unchanged");
    }
    EXPECT_FALSE(fs::exists(parent.Path().parent_path() / "escape"));

    ASSERT_EQ(VKUFiles::GetCreateAppSupportFolder("Quorvel", folder), 0);
    // std::getenv gives null for an unset variable, from which no fs::path can be made, so the
    // test run has to provide XDG_DATA_HOME.
    EXPECT_EQ(folder, fs::path(std::getenv("XDG_DATA_HOME")) / "Quorvel");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_NE(VKUFiles::GetCreateAppSupportFolder("..", folder), 0);
}

TEST(VKUFiles, NamesFromOutsideNeverLeaveTheirFolder)
{
    CTempFolder root;
    fs::create_directory(root / "Railsets");
    // Mode "w" creates missing files, so a name joined to the folder unchecked would make
    // "../outside.txt" appear in root.
    for (const char* name : {"../outside.txt", "..", ".", "", "sub/file.txt"}) {
        EXPECT_EQ(VKUFiles::OpenFileInFolder(root / "Railsets", name, "w"), nullptr) << name;
    }
    EXPECT_FALSE(fs::exists(root / "outside.txt"));

    FILE* file = VKUFiles::OpenFileInFolder(root / "Railsets", "Price Synchronization Errors.log", "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_TRUE(fs::exists(root / "Railsets" / "Price Synchronization Errors.log"));
}

TEST(VKUFiles, LocalFilesAreFoundInTheBundleFolder)
{
    CTempFolder bundle;
    // Points the bundle lookup at the temporary folder for as long as env lives, so it has to stay
    // in scope during the calls below.
    CScopedEnv env("QV_BUNDLE_DIR", bundle.Path().c_str());
    Touch(bundle / "DescriptionTemplate.xml");
    fs::path file;
    ASSERT_EQ(VKUFiles::GetFSRefForLocalFile("DescriptionTemplate.xml", file), 0);
    EXPECT_EQ(file, bundle / "DescriptionTemplate.xml");
    EXPECT_EQ(VKUFiles::GetFSRefForLocalFile("Missing.xml", file), fnfErr);
    EXPECT_EQ(VKUFiles::GetFSRefForLocalFile("../DescriptionTemplate.xml", file), fnfErr);
}

TEST(VKUFiles, SmallQueries)
{
    CTempFolder folder;
    Touch(folder / "five", "12345");
    EXPECT_EQ(VKUFiles::GetFileSize(folder / "five"), 5u);
    // A missing file has size 0 just like an empty one; CheckFSSpecExists is what tells them
    // apart.
    EXPECT_EQ(VKUFiles::GetFileSize(folder / "none"), 0u);
    EXPECT_EQ(VKUFiles::CheckFSSpecExists(folder / "five"), 0);
    EXPECT_EQ(VKUFiles::CheckFSSpecExists(folder / "none"), fnfErr);
    // Only files count as existing here, so a folder gives fnfErr even though it is there.
    EXPECT_EQ(VKUFiles::CheckFSSpecExists(folder.Path()), fnfErr);
    EXPECT_EQ(VKUFiles::SetFileTypeAndCreator(folder / "five", MakeFourCharCode("Rail"), 0), 0);
    EXPECT_EQ(VKUFiles::SetFileTypeAndCreator(folder.Path(), MakeFourCharCode("Rail"), 0), 0);
    // Creating over an existing file succeeds and empties it: the size goes from 5 to 0.
    EXPECT_EQ(VKUFiles::CreateEmptyFile(folder / "five"), 0);
    EXPECT_EQ(VKUFiles::GetFileSize(folder / "five"), 0u);

    std::string name = "unchanged";
    EXPECT_EQ(VKUFiles::GetFileName(name, folder / "none"), fnfErr);
    EXPECT_EQ(name, "unchanged");
    Touch(folder / "Größe");
    EXPECT_EQ(VKUFiles::GetFileName(name, folder / "Größe"), 0);
    // In Mac Roman ö is 0x9A and ß is 0xA7. The literal is split because the 'e' is itself a hex
    // digit and would otherwise join the escape.
    EXPECT_EQ(name, "Gr\x9a\xa7"
                    "e"); // Mac Roman

    for (auto [path, absolute] : {std::pair{"", false}, {"Railsets/x", false}, {"/home", true}}) {
        EXPECT_EQ(VKUFiles::IsAbsolutePath(path), absolute) << path;
    }
    std::string withEnd = "/a";
    VKUFiles::SetPathEndToSeparator(withEnd);
    // The repeated call shows that a separator already at the end is not doubled.
    VKUFiles::SetPathEndToSeparator(withEnd);
    EXPECT_EQ(withEnd, "/a/");
}
