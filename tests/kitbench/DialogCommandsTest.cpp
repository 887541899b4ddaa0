// The dialogs' commands in the running program: enabled by the editing state, run from the
// menus, and a change they make shows and marks the library modified.
#include "kitbench/KitbenchProgramFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/dialogs/Generators/CFindReplaceDialog.h"
#include "editor/dialogs/Tools/CElementToolDialogs.h"
#include "editor/model/Generators/UGeneratorSupport.h"
#include "editor/model/Generators/UPolyFactory.h"
#include "foundation/VKUStr/VKUStr.h"
#include "support/DialogScript.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

namespace
{
// Each test runs against a started program holding a new library with one named element, which has
// no components and is not made active. The tests change the shared state in CGlobalEdData, choose
// menu commands, and read the outcome back from that state and the menu items. A dialog's steps
// are scripted before its command is chosen, because the dialog is open only while Choose runs.
class CDialogCommandsTest : public CKitbenchProgramFixture
{
protected:
    void SetUp() override
    {
        CKitbenchProgramFixture::SetUp();
        StartProgram();
        // The new library's file is never written here.
        CServiceRecorder::Instance().QueueChosenFile(std::filesystem::temp_directory_path() / "Dialogs.rset");
        // The file has to be queued before this, as the command takes the library's file from the
        // recorder instead of asking a user.
        ASSERT_TRUE(Choose(cmd_New));
        ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
        auto element = std::make_unique<CCompositeItemGeometry>();
        element->SetName("GLEIS 1");
        // The plain pointer is taken before the move, which leaves the local unique_ptr empty.
        mElement = element.get();
        CGlobalEdData::gdRailSet->GetElements().push_back(std::move(element));
        // This comes last, so that a set flag in a test stems from the test's own steps and not
        // from the preparation.
        mApp->SetModified(false);
    }

    // An item that is not found also counts as not enabled. A false result therefore says little
    // alone, and the tools test also expects each of its commands to be enabled at some point.
    bool Enabled(CommandT command)
    {
        QAction* item = ShownItem(command);
        return item != nullptr && item->isEnabled();
    }

    // Not owned: the library's element list holds the element, so the pointer is good as long as
    // the element stays in that list.
    CCompositeItemGeometry* mElement = nullptr;
};
} // namespace

TEST_F(CDialogCommandsTest, TheToolsFollowTheActiveElementAndItsComponents)
{
    // Searching needs no active element, while the three tools below do.
    EXPECT_TRUE(Enabled(cmd_FindReplace));
    EXPECT_FALSE(Enabled(cmd_ScaleElement));
    EXPECT_FALSE(Enabled(cmd_SimplifyElement));
    EXPECT_FALSE(Enabled(cmd_AlignIndividually));

    CGlobalEdData::gdActiveCIG = mElement;
    std::unique_ptr<CBasicItemGeometry> rect = UPolyFactory::Rect(100.0, 50.0, 1);
    mElement->AppendBIG(rect);
    EXPECT_TRUE(Enabled(cmd_ScaleElement));
    EXPECT_TRUE(Enabled(cmd_SimplifyElement));
    EXPECT_FALSE(Enabled(cmd_AlignIndividually));

    // Track is not scaled: with a straight the tools are off, and alignment on.
    std::unique_ptr<CBasicItemGeometry> straight =
        UGeneratorSupport::NewStraight(0, 0, 100, 0, tTrackDims{}, true, true);
    mElement->AppendBIG(straight);
    EXPECT_FALSE(Enabled(cmd_ScaleElement));
    EXPECT_FALSE(Enabled(cmd_SimplifyElement));
    EXPECT_TRUE(Enabled(cmd_AlignIndividually));
}

TEST_F(CDialogCommandsTest, FindAndReplaceFromTheMenuMarksTheLibraryModified)
{
    {
        CPlayedDialogScript script([] { return UModalDialog::Current(); });
        script.Do([](LWindow& dialog) {
            // The name is "GLEIS 1", so the lower-case search text matches it only with case
            // ignored. The matched part alone is replaced, which leaves " 1" in place and gives
            // "Track 1".
            VKUPP::SetLEditTextValue(&dialog, CFindReplaceDialog::kSearch, "gleis");
            VKUPP::SetLEditTextValue(&dialog, CFindReplaceDialog::kReplacement, "Track");
            VKUPP::SetCtrlValue(&dialog, CFindReplaceDialog::kIgnoreCase, 1, false);
        });
        script.ClickOn(msg_OK);
        ASSERT_TRUE(Choose(cmd_FindReplace));
    }
    EXPECT_EQ(mElement->GetName(), "Track 1");
    EXPECT_TRUE(CGlobalEdData::gdModified);
    EXPECT_TRUE(Enabled(cmd_Save));
}

TEST_F(CDialogCommandsTest, ACancelledToolLeavesTheLibraryUnmodified)
{
    CGlobalEdData::gdActiveCIG = mElement;
    std::unique_ptr<CBasicItemGeometry> rect = UPolyFactory::Rect(100.0, 50.0, 1);
    mElement->AppendBIG(rect);
    {
        CPlayedDialogScript script([] { return UModalDialog::Current(); });
        script.Do(
            [](LWindow& dialog) { VKUPP::SetCtrlDoubleValue(&dialog, CElementScaleDialog::kFactor, 3.0, false); });
        script.ClickOn(msg_Cancel);
        ASSERT_TRUE(Choose(cmd_ScaleElement));
    }
    EXPECT_FALSE(CGlobalEdData::gdModified);
    DRect box;
    mElement->CalcBoundingBox(box, 1.0);
    // A factor of 3 that had been applied would give a width of 300; the cancelled dialog leaves
    // 100.
    EXPECT_NEAR(box.right - box.left, 100.0, 1e-9);
    {
        // The same element with an accepted dialog: the flag that stayed clear above is now set.
        CPlayedDialogScript script([] { return UModalDialog::Current(); });
        script.ClickOn(msg_OK);
        ASSERT_TRUE(Choose(cmd_SimplifyElement));
    }
    EXPECT_TRUE(CGlobalEdData::gdModified);
}

TEST_F(CDialogCommandsTest, AGeneratorCommandAddsWhatItsDialogBuiltAndNothingOnCancel)
{
    // Later counts are compared with this one, so the test does not depend on how many elements a
    // new library starts with.
    const int before = CGlobalEdData::gdRailSet->GetNumberOfElements();
    for (CommandT command : {cmd_NewPolygon, cmd_NewCrossing, cmd_NewThreeWayTurnout, cmd_NewCurvedTurnout,
                             cmd_NewTurntable, cmd_NewTransferTable}) {
        SCOPED_TRACE(command);
        // Every pass has a script of its own, which ends with the pass before the next dialog
        // opens.
        CPlayedDialogScript script([] { return UModalDialog::Current(); });
        script.ClickOn(msg_Cancel);
        ASSERT_TRUE(Choose(command));
    }
    EXPECT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), before);
    EXPECT_FALSE(CGlobalEdData::gdModified);

    // The plain turnout of both hands: two pieces, named by hand.
    {
        CPlayedDialogScript script([] { return UModalDialog::Current(); });
        script.ClickOn(msg_OK);
        ASSERT_TRUE(Choose(cmd_NewTurnout));
    }
    // This must stop the test on failure, because the lines below index the two new elements.
    ASSERT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), before + 2);
    const auto& elements = CGlobalEdData::gdRailSet->GetElements();
    // Read from the string resources, so the check holds for whichever language is loaded.
    const std::string name = VKUStr::GetCStrFromIndString(txt_NewTurnoutName);
    // New elements go to the end of the list, the left hand first: with one element before, they
    // are at indexes 1 and 2.
    EXPECT_EQ(elements[std::size_t(before)]->GetName(), name + "/L");
    EXPECT_EQ(elements[std::size_t(before + 1)]->GetName(), name + "/R");
    EXPECT_EQ(elements[std::size_t(before)]->GetNumberOfBIGs(), 2);
    EXPECT_EQ(elements[std::size_t(before + 1)]->GetNumberOfBIGs(), 2);
    EXPECT_TRUE(CGlobalEdData::gdModified);
}
