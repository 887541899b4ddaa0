/*
 * Checks how the editor is started, using a shell script placed at bin/kitbench in a bundle folder
 * that QV_BUNDLE_DIR points to. The script writes its arguments to a file, which the test waits
 * for before it compares them, the status text and the alerts. Without the script the same calls
 * must fail with an alert.
 */
#include "ui/canvas/ToolsFixture.h"

#include "support/ScopedEnv.h"
#include "support/TestHome.h"
#include "ui/canvas/Menus/CKBEditorLauncher.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
// A bundle of its own whose bin/kitbench (when made) writes each argument it got on a line.
class MenusLauncherTest : public CToolsFixture
{
protected:
    void SetUp() override
    {
        CToolsFixture::SetUp();
        mBundle = TestHome::Root() / "LauncherBundle";
        // A script left by an earlier run would let the missing-editor test find an editor.
        fs::remove_all(mBundle);
        fs::create_directories(mBundle / "bin");
        mRecord = mBundle / "arguments.txt";
        mEnv = std::make_unique<CScopedEnv>("QV_BUNDLE_DIR", mBundle.c_str());
    }

    void TearDown() override
    {
        mEnv.reset();
        fs::remove_all(mBundle);
        CToolsFixture::TearDown();
    }

    void MakeFakeEditor()
    {
        const fs::path editor = mBundle / "bin" / "kitbench";
        std::ofstream script(editor);
        // The record is written under another name and then moved, so once Recorded sees the file
        // it is complete.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << mRecord.string() << ".part'\nmv '"
               << mRecord.string() << ".part' '" << mRecord.string() << "'\n";
        // Linux refuses to run a file that is still open for writing.
        script.close();
        fs::permissions(editor, fs::perms::owner_all);
    }

    // The arguments the fake editor recorded (waits up to 10 s for it to run).
    std::string Recorded() const
    {
        // 200 waits of 50 ms make the 10 s.
        for (int i = 0; i < 200 && !fs::exists(mRecord); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::ifstream in(mRecord);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path mBundle;
    fs::path mRecord;
    std::unique_ptr<CScopedEnv> mEnv;
};
} // namespace

TEST_F(MenusLauncherTest, TheEditorGetsTheLibraryAsOneArgument)
{
    MakeFakeEditor();
    // Spaces, a semicolon, $HOME and quotes would be split or expanded if the path went through a
    // shell unquoted.
    const fs::path library = mBundle / "My Track; rm -rf $HOME 'x'.rset";
    EXPECT_TRUE(CKBEditorLauncher::OpenFileInEditor(library));
    EXPECT_EQ(Recorded(), library.string() + "\n");
    EXPECT_EQ(StatusText(), "\"My Track; rm -rf $HOME 'x'.rset\" opened in Kitbench");
    EXPECT_TRUE(Alerts().empty());

    // Otherwise Recorded would return the first launch's arguments at once.
    fs::remove(mRecord);
    EXPECT_TRUE(CKBEditorLauncher::LaunchEditor());
    EXPECT_EQ(Recorded(), "");
    EXPECT_EQ(StatusText(), Text300(183));
}

TEST_F(MenusLauncherTest, AMissingEditorIsToldAndNothingElseHappens)
{
    const std::string before = StatusText();
    EXPECT_FALSE(CKBEditorLauncher::LaunchEditor());
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, "Kitbench");
    EXPECT_EQ(Alerts()[0].text, "No application in the Launch Services database matches the input criteria.");
    EXPECT_EQ(StatusText(), before);

    // Opening a file reports the failure with its own title and an error number, unlike the plain
    // launch above.
    EXPECT_FALSE(CKBEditorLauncher::OpenFileInEditor(mBundle / "Lib.rset"));
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[1].title, Text300(2));
    EXPECT_EQ(Alerts()[1].text, "Kitbench could not be started (error -10814).");
    EXPECT_FALSE(fs::exists(mRecord));
}
