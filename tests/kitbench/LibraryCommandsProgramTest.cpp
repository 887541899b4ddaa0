// The library commands through the running program's menus: Kitbench started in-process on
// a library file, each command chosen from its menu item.
#include "kitbench/KitbenchProgramFixture.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "editor/dialogs/Library/IKBELibraryHost.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"
#include "editor/windows/CKBEMainWindow.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IClipboard.h"
#include "support/ElementBuilders.h"
#include "support/TestHome.h"

#include <fstream>

using namespace ElementBuilders;

namespace
{
// Runs menu commands against a real library file and checks the library, the global editing state
// and the recorded alerts afterwards. SetUp writes a two-element library into a temporary folder
// and starts the program on it, so the tests work on the library the program opened, not on the
// one that was written. Commands go through Choose, which triggers the Qt menu item. Answers and
// chosen files are queued in the service recorder before the command that needs them.
class LibraryCommandsProgramTest : public CKitbenchProgramFixture
{
protected:
    void SetUp() override
    {
        CKitbenchProgramFixture::SetUp();
        mQtClipboard = &Clipboard::Get();
        // The clipboard in use is remembered first, so that TearDown can put it back. Copy and
        // Paste then work on this test's own clipboard.
        Clipboard::Install(&mClipboard);
        CRailSet library(mFolder / "Tracks.rset");
        library.GetElements().push_back(StraightElement(188.0, "G1"));
        library.GetElements().push_back(StraightElement(230.0, "G230"));
        ASSERT_TRUE(library.Save());
        // StartProgram takes a pointer, so the path is kept in a local that outlives the call.
        const std::filesystem::path file = library.GetFile();
        StartProgram(&file);
        // A fatal assertion inside StartProgram only leaves that function, so the library is
        // checked here before a test dereferences it.
        ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    }
    void TearDown() override
    {
        // The base class destroys the application first, while the headless clipboard is still
        // installed. That clipboard is a member of this fixture, so it must be uninstalled before
        // the fixture goes.
        CKitbenchProgramFixture::TearDown();
        Clipboard::Install(mQtClipboard);
    }

    // Looks the global up on each call and needs it to be non-null, which SetUp asserts.
    static CRailSet& Library() { return *CGlobalEdData::gdRailSet; }
    static std::vector<std::string> AlertTitles()
    {
        std::vector<std::string> titles;
        for (const auto& e : CServiceRecorder::Instance().EntriesOf("alert")) {
            titles.push_back(e.title);
        }
        return titles;
    }

    CTempFolder mFolder;
    CHeadlessClipboard mClipboard;
    IClipboard* mQtClipboard = nullptr;
};

TEST_F(LibraryCommandsProgramTest, TheElementCommandsWaitForAnActiveElementAndThenRun)
{
    mApp->SetActiveElement(nullptr);
    for (CommandT command :
         std::initializer_list<CommandT>{cmd_Copy, cmd_Cut, cmd_DescriptionFromTemplate, cmd_ManufacturerToAll}) {
        // Stops the test before the next line would dereference a missing item.
        ASSERT_NE(ShownItem(command), nullptr) << command;
        EXPECT_FALSE(ShownItem(command)->isEnabled()) << command;
    }
    for (CommandT command :
         std::initializer_list<CommandT>{cmd_LibraryProperties, cmd_ImportLibrary, cmd_SortByName, cmd_SyncPrices,
                                         cmd_SyncDescriptions, cmd_CompareLibrary, cmd_NewFromSVG, cmd_Preferences}) {
        ASSERT_NE(ShownItem(command), nullptr) << command;
        EXPECT_TRUE(ShownItem(command)->isEnabled()) << command;
    }
    // Nothing has been copied to this test's fresh clipboard yet.
    EXPECT_FALSE(ShownItem(cmd_Paste)->isEnabled());

    mApp->SetActiveElement(Library().GetElements()[0].get());
    ASSERT_TRUE(Choose(cmd_DescriptionFromTemplate));
    EXPECT_EQ(Library().GetElements()[0]->GetDescription(), "Straight track, 188.0 mm");
    EXPECT_TRUE(CGlobalEdData::gdModified);

    ASSERT_TRUE(Choose(cmd_Copy));
    ASSERT_TRUE(Choose(cmd_Paste));
    ASSERT_EQ(Library().GetNumberOfElements(), 3);
    // The paste is appended at index 2, and as "G1" is taken the copy is named "G1*".
    EXPECT_EQ(Library().GetElements()[2]->GetName(), "G1*");
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, Library().GetElements()[2].get());
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, CGlobalEdData::gdActiveCIG->GetBIGAtIndex(0));
    // The window's title shows the change.
    EXPECT_NE(mApp->MainWindow()->GetDescriptor().find("Tracks"), std::string::npos);

    // By length the order is G1 (2), G1* (3), G230 (4), so the copy moves from index 2 to index 1.
    ASSERT_TRUE(Choose(cmd_SortShortNamesFirst));
    EXPECT_EQ(Library().GetElements()[1]->GetName(), "G1*");
    EXPECT_EQ(Library().GetElements()[2]->GetName(), "G230");
    // The library commands give the host back when they are done.
    EXPECT_EQ(&KBELibraryHost::Get(), &KBELibraryHost::DefaultInstance());
}

TEST_F(LibraryCommandsProgramTest, AnSVGFileBecomesAnElementAndABrokenOneChangesNothing)
{
    // The file must be queued first, because the command runs within the trigger call.
    CServiceRecorder::Instance().QueueChosenFile(TestDataPath("kitbench/broken.svg"));
    ASSERT_TRUE(Choose(cmd_NewFromSVG));
    EXPECT_EQ(Library().GetNumberOfElements(), 2);
    EXPECT_FALSE(CGlobalEdData::gdModified);
    EXPECT_EQ(AlertTitles(), (std::vector<std::string>{"SVG Import Failed"}));

    CServiceRecorder::Instance().QueueChosenFile(TestDataPath("kitbench/Bridge.svg"));
    ASSERT_TRUE(Choose(cmd_NewFromSVG));
    ASSERT_EQ(Library().GetNumberOfElements(), 3);
    EXPECT_EQ(Library().GetElements()[2]->GetName(), "Bridge");
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, Library().GetElements()[2].get());
    EXPECT_TRUE(CGlobalEdData::gdModified);
    EXPECT_TRUE(ShownItem(cmd_Save)->isEnabled());
}

TEST_F(LibraryCommandsProgramTest, ComparingWithAFileThatIsNoLibraryOpensNoDialog)
{
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the command reads the file.
    std::ofstream(mFolder / "notes.rset") << "notes";
    CServiceRecorder::Instance().QueueChosenFile(mFolder / "notes.rset");
    // Success here means only that the item was present, enabled and triggered; the failed opening
    // shows in the alert.
    ASSERT_TRUE(Choose(cmd_CompareLibrary));
    EXPECT_EQ(AlertTitles(), (std::vector<std::string>{"Can't Open Library"}));
}
} // namespace

// Cut takes out what it copied through the main window: the active component when the
// element view has the keys, else the whole element, each with the list and the modified
// mark following.
TEST_F(LibraryCommandsProgramTest, CutTakesOutTheComponentOrTheElementThroughTheMainWindow)
{
    Library().GetElements().push_back(Turnout("W1"));
    // The element was added behind the window's back, so the list is rebuilt before the element is
    // made active.
    mApp->RebuildElementList();
    CCompositeItemGeometry* turnout = Library().GetElements()[2].get();
    mApp->SetActiveElement(turnout);
    const int components = turnout->GetNumberOfBIGs();
    // Index 1 must exist, and a component must remain after the first cut.
    ASSERT_GE(components, 2);
    mApp->Panes()->GetCompList()->SelectComponentAtIndex(1);
    ASSERT_EQ(CGlobalEdData::gdActiveBIG, turnout->GetBIGAtIndex(1));
    // Cleared so that the check after the cut sees the cut's own mark.
    CGlobalEdData::gdModified = false;

    LCommander::SwitchTarget(mApp->Panes()->GetItemView());
    CServiceRecorder::Instance().QueueAnswer(true);
    ASSERT_TRUE(Choose(cmd_Cut));
    EXPECT_EQ(turnout->GetNumberOfBIGs(), components - 1);
    EXPECT_EQ(Library().GetNumberOfElements(), 3);
    EXPECT_TRUE(CGlobalEdData::gdModified);

    // With the list as target the same command removes the whole turnout, taking the library from
    // 3 elements to 2. The turnout pointer must not be used after this cut.
    LCommander::SwitchTarget(mApp->Panes()->GetItemList());
    ASSERT_TRUE(Choose(cmd_Cut));
    EXPECT_EQ(Library().GetNumberOfElements(), 2);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, nullptr);
}
