/*
 * Runs the folder helpers against real temporary folders: finding an item's parent, moving a
 * modification time and listing a folder. The helpers return 0 on success and fnfErr for an item
 * that is not there, and hand paths back through reference parameters.
 */
#include "foundation/VKUFiles/FSFolders.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace fs = std::filesystem;

TEST(FSFolders, ParentOfAnItem)
{
    CTempFolder folder;
    std::ofstream(folder / "file") << "x";
    fs::path parent = "unchanged";
    EXPECT_EQ(FSGetParentRef(folder / "file", parent), 0);
    EXPECT_EQ(parent, folder.Path());
    // A std::filesystem path ending in a slash has an empty last component, so plain parent_path()
    // would only strip the slash and give the folder itself.
    EXPECT_EQ(FSGetParentRef(folder.Path().string() + "/", parent), 0);
    EXPECT_EQ(parent, folder.Path().parent_path());
    EXPECT_EQ(FSGetParentRef("/", parent), 0);
    EXPECT_TRUE(parent.empty()); // the root has none
    EXPECT_EQ(FSGetParentRef(folder / "none", parent), fnfErr);
}

TEST(FSFolders, RefreshAlwaysChangesTheModificationTime)
{
    CTempFolder folder;
    fs::path file = folder / "file";
    std::ofstream(file) << "x";
    const fs::file_time_type stored = fs::last_write_time(file);
    // Asking for the time the file already has must still change it, so one second is added; a
    // different time, as below, is taken as given.
    EXPECT_EQ(FSRefreshContentModDate(file, stored), 0);
    EXPECT_EQ(fs::last_write_time(file), stored + std::chrono::seconds(1));
    EXPECT_EQ(FSRefreshContentModDate(file, stored + std::chrono::seconds(5)), 0);
    EXPECT_EQ(fs::last_write_time(file), stored + std::chrono::seconds(5));
    EXPECT_EQ(FSRefreshContentModDate(folder / "none"), fnfErr);
}

TEST(FSFolders, FolderItemsAreListedByNameWithoutFollowingLinks)
{
    CTempFolder folder;
    // The stale entry and the preset flag show that both outputs are reset even for an empty
    // folder.
    std::vector<fs::path> items{"stale"};
    bool changed = true;
    EXPECT_EQ(FSGetFolderItemRefs(folder.Path(), items, changed), 0);
    EXPECT_TRUE(items.empty());
    EXPECT_FALSE(changed);

    // Files are created in descending order so that creation order cannot pass for name order.
    // Starting at 101 keeps three digits, which makes text order equal number order.
    for (int i = 24; i >= 1; --i) {
        std::ofstream(folder / ("item" + std::to_string(100 + i))) << i;
    }
    fs::create_directory_symlink(".", folder / "loop"); // a link back to the folder itself
    EXPECT_EQ(FSGetFolderItemRefs(folder.Path(), items, changed), 0);
    ASSERT_EQ(items.size(), 25u);
    EXPECT_EQ(items.front(), folder / "item101");
    EXPECT_EQ(items[23], folder / "item124");
    EXPECT_EQ(items.back(), folder / "loop");

    EXPECT_EQ(FSGetFolderItemRefs(folder / "none", items, changed), fnfErr);
    EXPECT_TRUE(items.empty());
}
