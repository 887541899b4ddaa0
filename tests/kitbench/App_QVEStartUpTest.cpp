// Kitbench's start-up and shut-down, in-process: the application constructed as main does,
// its events, then its destruction.
#include "kitbench/KitbenchProgramFixture.h"

#include "platform/system/MacRoman.h"

namespace
{
class App_QVEStartUpTest : public CKitbenchProgramFixture
{
};

TEST_F(App_QVEStartUpTest, WithoutAnArgumentTheEmptyMainWindowCarriesWorkingMenus)
{
    StartProgram();
    LWindow* window = mApp->MainWindow();
    EXPECT_TRUE(window->IsShown()) << "the window carries the menus, library or not";
    EXPECT_EQ(window->GetDescriptor(), "Kitbench");
    EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);
    EXPECT_EQ(CGlobalEdData::gdMainWindow, window);
    EXPECT_EQ(CGlobalEdData::gdPrefs, &mApp->Prefs());

    QAction* quit = ShownItem(cmd_Quit);
    ASSERT_NE(quit, nullptr);
    EXPECT_TRUE(quit->isEnabled());
    EXPECT_EQ(quit->text().toStdString().rfind("Quit", 0), 0u);
    QAction* save = ShownItem(cmd_Save);
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(App_QVEStartUpTest, QuitEndsTheProgramsRun)
{
    StartProgram();
    EXPECT_TRUE(Choose(cmd_Quit));
    EXPECT_EQ(mApp->GetState(), EProgramState::Quitting);
}
} // namespace
