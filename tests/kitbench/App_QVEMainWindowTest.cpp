// The main window in the running program: the element and component commands of the menus
// act on the open library through the window's panes.
#include "editor/windows/KitbenchWindowIds.h"
#include "kitbench/KitbenchProgramFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/app/KitbenchIds.h"
#include "editor/model/Comparison/CRailSetComparator.h"
#include "editor/model/UKBELibraryOps.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"
#include "editor/windows/CKBEMainWindow.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LEditText.h"
#include "platform/system/services/CServiceRecorder.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
class App_QVEMainWindowTest : public CKitbenchProgramFixture
{
protected:
    // The base fixture is set up first, then the bundled library is copied, so saving in a test
    // never touches the file in the bundle. The process id in the name keeps test processes that
    // run at the same time apart. Tests of one process share the name, hence the overwrite.
    void SetUp() override
    {
        CKitbenchProgramFixture::SetUp();
        mCopy = std::filesystem::temp_directory_path() / ("kb-windows-" + std::to_string(getpid()) + ".rset");
        std::filesystem::copy_file(Program::BundleDir() / "Railsets" / "H0 Sectional Track.rset", mCopy,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The program fixture is torn down before the copy it may still have open is removed.
    void TearDown() override
    {
        CKitbenchProgramFixture::TearDown();
        std::filesystem::remove(mCopy);
    }

    std::filesystem::path mCopy;
};

TEST_F(App_QVEMainWindowTest, ElementAndComponentCommandsEditTheOpenLibraryThroughTheWindow)
{
    StartProgram(&mCopy);
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    CKBEMainWindow* panes = mApp->Panes();
    ASSERT_NE(panes, nullptr);
    // The bundled library's size is not fixed here. Later counts and rows are measured from this
    // number, so changing the library's contents does not break the test.
    const int before = CGlobalEdData::gdRailSet->GetNumberOfElements();
    ASSERT_GT(before, 0);
    EXPECT_GT(panes->GetItemList()->GetImageSize().height, before * 100) << "a tile per element";
    EXPECT_FALSE(CGlobalEdData::gdModified);

    ASSERT_TRUE(Choose(cmd_NewStraight));
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), before + 1);
    CCompositeItemGeometry* made = CGlobalEdData::gdActiveCIG;
    // The new element goes to the end of the library and becomes active. The library owns it; made
    // is a plain pointer, valid as long as the element stays in the library.
    ASSERT_EQ(made, CGlobalEdData::gdRailSet->GetElements().back().get());
    EXPECT_EQ(made->GetName(), "Straight");
    // Rows count from zero, so the row of the element just added equals the old count: with 10
    // elements before, it is row 10.
    EXPECT_EQ(panes->GetItemList()->GetSelectedRow(), before);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, made->GetBIGAtIndex(0));
    EXPECT_TRUE(CGlobalEdData::gdModified);

    ASSERT_TRUE(Choose(cmd_AppendCurve));
    EXPECT_EQ(made->GetNumberOfBIGs(), 2);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, made->GetBIGAtIndex(1));
    // The turns add up from the appended curve's angle and stay within a full circle: 90 + 90
    // gives 180, then 180 + 270 = 450, which is held as 90.
    ASSERT_TRUE(Choose(cmd_TurnComponent90));
    ASSERT_TRUE(Choose(cmd_TurnComponent90));
    EXPECT_DOUBLE_EQ(made->GetBIGAtIndex(1)->GetAngle(), 180.0);
    ASSERT_TRUE(Choose(cmd_TurnComponent270));
    EXPECT_DOUBLE_EQ(made->GetBIGAtIndex(1)->GetAngle(), 90.0);

    // Deleting a component asks first, so the answer has to be waiting before the command is
    // chosen.
    CServiceRecorder::Instance().QueueAnswer(true);
    ASSERT_TRUE(Choose(cmd_DeleteComponent));
    EXPECT_EQ(made->GetNumberOfBIGs(), 1);
    // After the deletion the remaining component becomes active, so the activity does not fall to
    // nothing and made's active pointer does not refer to the deleted curve.
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, made->GetBIGAtIndex(0));

    ASSERT_TRUE(Choose(cmd_DuplicateElement));
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), before + 2);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG->GetName(), "Copy Of Straight");

    ASSERT_TRUE(Choose(cmd_DeselectComponent));
    // Deselecting leaves the copied element in place but no component active, which is what
    // disables the delete command in the menu.
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, nullptr);
    EXPECT_FALSE(ShownItem(cmd_DeleteComponent)->isEnabled());
}

// After opening, the keys go to the element list: arrows move through the elements.
// In German the fields and displays show numbers with a decimal comma, as the planner's do,
// and a comma typed is read; the files keep the point: the library and its text listing.
TEST_F(App_QVEMainWindowTest, AGermanSessionShowsNumbersWithACommaAndTheFilesKeepThePoint)
{
    // The language has to be set between making the program and starting it, because the start
    // loads the texts and number format for it.
    MakeProgram().Prefs().language = 2;
    StartProgram(&mCopy);
    ASSERT_NE(CGlobalEdData::gdActiveCIG, nullptr);
    // The values below are those of this element, the one active after opening. A different first
    // choice would make them meaningless, so the test stops here.
    ASSERT_EQ(CGlobalEdData::gdActiveCIG->GetName(), "S230");
    LWindow* window = mApp->MainWindow();
    // The three panes format differently: the length field has three decimals, the gauge one
    // decimal and its unit, the joint two decimals for both numbers. The comma must appear in all
    // of them.
    EXPECT_EQ(VKUPP::GetPaneDesc(window, pane_StraightLength), "230,000");
    EXPECT_EQ(VKUPP::GetPaneDesc(window, pane_LibGauge), "16,5mm");
    EXPECT_EQ(VKUPP::GetPaneDesc(window, pane_JointB), "230,00 / 16,00");

    auto* length = dynamic_cast<LEditText*>(window->FindPaneByID(pane_StraightLength));
    ASSERT_NE(length, nullptr);
    LCommander::SwitchTarget(length);
    // With everything selected, the first typed character replaces the old text. Otherwise the new
    // digits would be added to 230,000.
    length->SelectAll();
    for (char character : std::string("168,9\r")) {
        // The keys go through the application's dispatch, as typed ones do, and reach the current
        // target. The closing Return makes the field take the value and show it again with three
        // decimals, 168,900.
        mApp->DispatchKeyDown(MakeKeyEvent(character == '\r' ? vkey_Return : 0, std::uint8_t(character), 0, 0));
    }
    EXPECT_EQ(VKUPP::GetPaneDesc(window, pane_StraightLength), "168,900");
    ASSERT_TRUE(Choose(cmd_Save));
    // A second library object reads the file back, so the checks see what was written to disk and
    // not the values in memory.
    CRailSet saved(mCopy);
    ASSERT_EQ(saved.Load(), CRailSet::kLoadOK);
    const CCompositeItemGeometry* straight = saved.FindGeometry("S230");
    ASSERT_NE(straight, nullptr);
    const auto* component = dynamic_cast<const CStraightBIG*>(straight->GetBIGAtIndex(0));
    ASSERT_NE(component, nullptr);
    // The 168,9 typed with a comma must come back as the number 168.9. A comma written to the
    // file, or a typed comma not understood, would show here.
    EXPECT_DOUBLE_EQ(component->GetLength(), 168.9);
    EXPECT_DOUBLE_EQ(saved.GetTrackGauge(), 16.5);

    // The listing sits beside the copy under the same stem, so its name also carries the process
    // id.
    const std::filesystem::path listing = mCopy.parent_path() / (mCopy.stem().string() + ".txt");
    // The queued path takes the place of the user's choice in the file dialog and must be there
    // before the command runs.
    CServiceRecorder::Instance().QueueChosenFile(listing);
    ASSERT_TRUE(Choose(cmd_ExportAsText));
    std::ifstream in(listing);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole text is already in memory, so the listing can go before the check. TearDown
    // removes just the library copy.
    std::filesystem::remove(listing);
    EXPECT_NE(text.find("(16.50mm)"), std::string::npos) << text;
}

TEST_F(App_QVEMainWindowTest, TheElementListHasTheKeysAfterOpening)
{
    StartProgram(&mCopy);
    ASSERT_NE(mApp->Panes(), nullptr);
    // The test itself sets no target and clicks nothing, so the list can have the keys only
    // through the opening.
    EXPECT_EQ(LCommander::GetTarget(), mApp->Panes()->GetItemList());
}

// Clear with the component list or the element view holding the keys deletes the active
// component; with none active it deletes the element, after asking, as with the element
// list holding them.
TEST_F(App_QVEMainWindowTest, ClearDeletesTheElementWhenNoComponentIsActive)
{
    StartProgram(&mCopy);
    CKBEMainWindow* panes = mApp->Panes();
    ASSERT_NE(panes, nullptr);
    CRailSet& library = *CGlobalEdData::gdRailSet;
    // The two panes have different types, and the braced list needs one, hence the casts to their
    // common base.
    for (LCommander* target :
         {static_cast<LCommander*>(panes->GetCompList()), static_cast<LCommander*>(panes->GetItemView())}) {
        // The previous pass deleted its element and left none active, so the first of the
        // remaining ones is made active again. The count is taken anew for the same reason.
        mApp->SetActiveElement(library.GetElements().front().get());
        const int before = library.GetNumberOfElements();
        LCommander::SwitchTarget(target);
        ASSERT_TRUE(Choose(cmd_DeselectComponent));
        ASSERT_EQ(CGlobalEdData::gdActiveBIG, nullptr);
        // Earlier entries are dropped so that the count of questions below covers this pass alone.
        // The answer is queued after that.
        CServiceRecorder::Instance().Clear();
        CServiceRecorder::Instance().QueueAnswer(true);
        ASSERT_TRUE(Choose(cmd_Clear));
        EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("ask").size(), 1u) << "asked first";
        EXPECT_EQ(library.GetNumberOfElements(), before - 1);
        EXPECT_EQ(CGlobalEdData::gdActiveCIG, nullptr);
        EXPECT_EQ(panes->GetItemList()->GetSelectedRow(), -1);
        EXPECT_EQ(VKUPP::GetPaneDesc(mApp->MainWindow(), pane_ElementName), "");
    }
}

// New elements of one kind get names of their own, and their components the library's
// widths: saved and compared with the file, nothing differs, and reading the file renames
// nothing.
TEST_F(App_QVEMainWindowTest, NewElementsGetNamesOfTheirOwnAndTheLibrarysWidths)
{
    StartProgram(&mCopy);
    CRailSet& library = *CGlobalEdData::gdRailSet;
    ASSERT_TRUE(Choose(cmd_NewStraight));
    EXPECT_EQ(CGlobalEdData::gdActiveCIG->GetName(), "Straight");
    // This adds a circle component to the active straight, not an element. It must not use up a
    // name: the second new circle below is still Circle 2, not Circle 3.
    ASSERT_TRUE(Choose(cmd_AppendCircle));
    ASSERT_TRUE(Choose(cmd_NewCurve));
    ASSERT_TRUE(Choose(cmd_NewStraight));
    EXPECT_EQ(CGlobalEdData::gdActiveCIG->GetName(), "Straight 2");
    ASSERT_TRUE(Choose(cmd_NewCircle));
    ASSERT_TRUE(Choose(cmd_NewCircle));
    EXPECT_EQ(CGlobalEdData::gdActiveCIG->GetName(), "Circle 2");
    // The loop covers the elements read from the file as well as the new ones, so a component with
    // widths of its own is found wherever it came from.
    for (const auto& element : library.GetElements()) {
        for (int i = 0; i < element->GetNumberOfBIGs(); ++i) {
            EXPECT_EQ(element->GetBIGAtIndex(i)->GetRailWidth(), library.GetRailWidth()) << element->GetName();
            EXPECT_EQ(element->GetBIGAtIndex(i)->GetTrackbedWidth(), library.GetTrackbedWidth());
        }
    }
    ASSERT_TRUE(mApp->SaveLibrary());
    // Clearing after the save means the alerts checked at the end can come only from loading,
    // validating and comparing.
    CServiceRecorder::Instance().Clear();
    std::unique_ptr<CRailSet> saved = CRailSetComparator::LoadComparedRailset(mCopy);
    ASSERT_NE(saved, nullptr);
    EXPECT_FALSE(UKBELibraryOps::ValidateRailset(*saved)) << "reading it changes nothing";
    std::vector<CCIGCompRes> results;
    CRailSetComparator(&library, saved.get()).GetComparisonResults(results);
    // Identical elements are reported too, one result per element. Without this check an empty
    // result list would let the loop below pass untested.
    ASSERT_EQ(results.size(), library.GetElements().size());
    for (const CCIGCompRes& result : results) {
        // A result without a current element is printed as the header. Both guards serve the
        // failure message, since the differences are empty when nothing differs.
        EXPECT_EQ(result.result, CCIGCompRes::kIdentical)
            << (result.currentCIG ? result.currentCIG->GetName() : std::string("header")) << ": "
            << (result.differences.empty() ? std::string() : result.differences.front());
    }
    EXPECT_TRUE(Alerts().empty());
}

// The lists highlight what is active, whatever made it so: a pasted component.
TEST_F(App_QVEMainWindowTest, ThePastedComponentIsHighlightedInTheComponentList)
{
    StartProgram(&mCopy);
    CKBEMainWindow* panes = mApp->Panes();
    ASSERT_NE(panes, nullptr);
    ASSERT_TRUE(Choose(cmd_NewStraight));
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    // Copy and Paste act on the pane that holds the keys. With the component list as target they
    // copy the new straight's one component and append it at index 1.
    LCommander::SwitchTarget(panes->GetCompList());
    ASSERT_TRUE(Choose(cmd_Copy));
    ASSERT_TRUE(Choose(cmd_Paste));
    ASSERT_EQ(element->GetNumberOfBIGs(), 2);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, element->GetBIGAtIndex(1));
    EXPECT_EQ(panes->GetCompList()->GetSelectedRow(), 1);
    EXPECT_EQ(panes->GetCompList()->GetImageSize().height, 2 * panes->GetCompList()->TileSide());
}
} // namespace
