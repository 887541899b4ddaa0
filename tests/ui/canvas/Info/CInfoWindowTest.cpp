/*
 * Checks the texts, visible rows and height of the information window against a worksheet's
 * selection and the stored preferences. The fixture builds and registers a real window, and the
 * tests then change the selection, an element or a preference and call Update, after which they
 * read the panes. Nothing is expected to refresh before that call. The preferences and the window
 * registry outlast a single test, so the teardown puts them back.
 */
#include "support/ProgramLayouts.h"
#include "support/WorksheetFixture.h"

#include "Source/BuildingBlocks/CGradeVector.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <memory>
#include <string>

namespace
{
// The information window built from the bundle's layout and registered, over a worksheet.
class CInfoWindowTest : public WorksheetFixture
{
protected:
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        // Value 1 means millimetres here and, in the next line, the top-left corner as the
        // position shown; the expected texts below rest on both.
        SetPreference("QVUnits", 1);
        SetPreference("QVElmPosDisplayMode", 1);
        // The layouts have to be in place before MakeWindow, which builds the window from them. A
        // failed assertion in SetUp keeps the test body from running without a window.
        ASSERT_TRUE(UseProgramLayouts());
        mWindow = LWindow::MakeWindow(CQVWindows::kInformationWindow, nullptr);
        ASSERT_NE(mWindow, nullptr);
        CQVWindows::Instance().RegisterWindow(CQVWindows::kInformationWindow, mWindow.get());
        // Comes after the registration, so each test starts with no state left in the shared
        // CInfoWindow.
        CInfoWindow::ResetForTesting();
    }

    void TearDown() override
    {
        CInfoWindow::ResetForTesting();
        // The registry is emptied while the window still exists, as it holds a plain pointer that
        // mWindow.reset() would leave dangling.
        CQVWindows::Instance().Reset();
        mWindow.reset();
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        SetPreference("QVElmPosDisplayMode", 1);
        // The unit goes back to the system's default rather than to the 1 that SetUp wrote, since
        // the value is stored under the program's own identifier.
        SetPreference("QVUnits", UUnits::GetSystemDefaultUnit());
        WorksheetFixture::TearDown();
    }

    static void SetPreference(const char* key, int value)
    {
        VKUPrefsValue::WriteValue(key, Program::Identity().identifier, value);
    }

    // Pane texts are in Mac Roman, while the expected texts are UTF-8; without the conversion the
    // degree and per mille signs wouldn't match.
    std::string Text(PaneIDT pane) const { return MacRoman::ToUtf8(VKUPP::GetPaneDesc(mWindow.get(), pane)); }
    // The pane is used without a null check, so the id must be one that the layout contains.
    bool Shown(PaneIDT pane) const { return mWindow->FindPaneByID(pane)->IsVisible(); }

    // A rectangle of 100 x 40 mm with its top-left at (10, 20), selected.
    CDDItem* SelectedRectangle()
    {
        CDDItem* pane = Add(*ElementBuilders::Rectangle(100.0, 40.0, 0), 10.0, 20.0);
        pane->Select(1);
        return pane;
    }

    std::unique_ptr<LWindow> mWindow;
};

TEST_F(CInfoWindowTest, WithoutASelectionEverythingIsEmptyAndTheElementRowsHidden)
{
    CDDItem* pane = SelectedRectangle();
    CInfoWindow::Instance().Update();
    // The panes are filled first, so the empty texts below show that Update clears them and not
    // that they were empty from the start.
    EXPECT_FALSE(Text(CInfoWindow::kXPane).empty());
    pane->Deselect(1);
    CInfoWindow::Instance().Update();
    for (PaneIDT id : {CInfoWindow::kXPane, CInfoWindow::kYPane, CInfoWindow::kWidthPane, CInfoWindow::kHeightPane,
                       CInfoWindow::kAnglePane, CInfoWindow::kRailLengthPane, CInfoWindow::kZPane,
                       CInfoWindow::kGradePane, CInfoWindow::kNamePane}) {
        EXPECT_EQ(Text(id), "") << id;
    }
    for (PaneIDT row : {CInfoWindow::kAngleRow, CInfoWindow::kZRow, CInfoWindow::kGradeRow}) {
        EXPECT_FALSE(Shown(row)) << row;
    }
    // Without any worksheet Update still has to run and leave the panes empty. The pane pointer
    // isn't used after this point.
    EData.edWorksheet.reset();
    CInfoWindow::Instance().Update();
    EXPECT_EQ(Text(CInfoWindow::kXPane), "");
}

TEST_F(CInfoWindowTest, ShowsTheTopLeftOrTheCentreAsThePreferenceSays)
{
    SelectedRectangle();
    CInfoWindow::Instance().Update();
    EXPECT_EQ(Text(CInfoWindow::kXPane), "10.0 mm");
    EXPECT_EQ(Text(CInfoWindow::kYPane), "20.0 mm");
    EXPECT_EQ(Text(CInfoWindow::kWidthPane), "100.0 mm");
    EXPECT_EQ(Text(CInfoWindow::kHeightPane), "40.0 mm");
    SetPreference("QVElmPosDisplayMode", 2);
    CInfoWindow::Instance().Update();
    // The centre is the top-left plus half the size: 10 + 100 / 2 = 60 and 20 + 40 / 2 = 40.
    EXPECT_EQ(Text(CInfoWindow::kXPane), "60.0 mm");
    EXPECT_EQ(Text(CInfoWindow::kYPane), "40.0 mm");
    SetPreference("QVUnits", 2);
    // Preferences are read anew by Update, so a changed unit shows without rebuilding the window:
    // 60 mm becomes 6.0 cm.
    CInfoWindow::Instance().Update();
    EXPECT_EQ(Text(CInfoWindow::kXPane), "6.0 cm");
}

TEST_F(CInfoWindowTest, OneElementShowsItsAngleGradeHeightAndName)
{
    CDDItem* level = Add(*ElementBuilders::StraightElement(1000.0, "G1000"), 100.0, 100.0);
    level->Select(1);
    CInfoWindow::Instance().Update();
    for (PaneIDT row : {CInfoWindow::kAngleRow, CInfoWindow::kZRow, CInfoWindow::kGradeRow}) {
        EXPECT_TRUE(Shown(row)) << row;
    }
    // The leading space pads numbers below ten to the width of two digits; the grade of 10.0
    // further down has none.
    EXPECT_EQ(Text(CInfoWindow::kAnglePane), " 0.0 \u00B0");
    EXPECT_EQ(Text(CInfoWindow::kGradePane), " 0.0 \u2030");
    EXPECT_EQ(Text(CInfoWindow::kZPane), "0.0 mm");
    EXPECT_EQ(Text(CInfoWindow::kNamePane), "G1000 :  G1000");
    EXPECT_EQ(Text(CInfoWindow::kRailLengthPane), "1000.0 mm");

    // Climbing 10 mm over 1000 mm.
    level->GetElement()->SetGrade(CGradeVector(CPoint(0.0, 0.0, 0.0), CPoint(1000.0, 0.0, 0.0), 10.0));
    CInfoWindow::Instance().Update();
    // 10 mm of height over 1000 mm of length is 10 / 1000, or 10 per mille.
    EXPECT_EQ(Text(CInfoWindow::kGradePane), "10.0 \u2030");
}

TEST_F(CInfoWindowTest, SeveralElementsHideTheSingleElementRows)
{
    CDDItem* one = Add(*ElementBuilders::StraightElement(100.0, "G1"), 100.0, 100.0);
    CDDItem* two = Add(*ElementBuilders::StraightElement(100.0, "G2"), 300.0, 100.0);
    one->Select(1);
    // Updating with one element first makes the rows visible, so the second Update has to hide
    // them again and clear their texts.
    CInfoWindow::Instance().Update();
    two->Select(1);
    CInfoWindow::Instance().Update();
    for (PaneIDT row : {CInfoWindow::kAngleRow, CInfoWindow::kZRow, CInfoWindow::kGradeRow}) {
        EXPECT_FALSE(Shown(row)) << row;
    }
    EXPECT_EQ(Text(CInfoWindow::kAnglePane), "");
    EXPECT_EQ(Text(CInfoWindow::kGradePane), "");
    EXPECT_EQ(Text(CInfoWindow::kZPane), "");
    EXPECT_EQ(Text(CInfoWindow::kNamePane), "Several elements selected");
    // Rail length is the one value here that is added up over the selection: 100 + 100 = 200 mm.
    EXPECT_EQ(Text(CInfoWindow::kRailLengthPane), "200.0 mm");
}

TEST_F(CInfoWindowTest, ExpandingAndCollapsingStoreTheStateAndSetTheHeight)
{
    const SWindowInfo& info = mWindow->GetInfo();
    // If both heights were equal, the height check in the loop would pass for either state and
    // prove nothing.
    ASSERT_LT(info.minimumSize.height, info.maximumSize.height);
    // The third pass expands again after a collapse, so a change in each direction is covered
    // whatever the state at the start.
    for (bool expanded : {true, false, true}) {
        CInfoWindow::Instance().SetExpanded(expanded);
        // Preset to the opposite value, so the comparison fails unless ReadValue really delivers
        // the stored state.
        bool stored = !expanded;
        ASSERT_TRUE(VKUPrefsValue::ReadValue("QVInfoWinIsExpanded", Program::Identity().identifier, stored));
        EXPECT_EQ(stored, expanded);
        const SRect32 bounds = mWindow->GetGlobalBounds();
        EXPECT_EQ(bounds.bottom - bounds.top, expanded ? info.maximumSize.height : info.minimumSize.height);
    }
}
} // namespace
