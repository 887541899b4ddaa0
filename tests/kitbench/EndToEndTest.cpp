// The library editor end to end, offscreen: a copy of the bundled H0 library opened in the
// running program, a right-hand turnout made through the turnout dialog with typed values,
// renamed, priced and described, one component moved, saved; then the planner's own scan of
// the library folder finds the file, reads it without a word, and the new piece is what was
// typed, beside every old piece unchanged.
#include "editor/windows/KitbenchWindowIds.h"
#include "kitbench/KitbenchProgramFixture.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "editor/dialogs/Generators/CTurnoutDialogs.h"
#include "editor/model/Comparison/CRailSetComparator.h"
#include "editor/model/Generators/CMacroLRTurnout.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LEditText.h"
#include "support/DialogScript.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

constexpr const char* kLibraryFile = "H0 Sectional Track.rset";

class CEndToEndTest : public CKitbenchProgramFixture
{
protected:
    void SetUp() override
    {
        CKitbenchProgramFixture::SetUp();
        mBundle = Program::BundleDir();
        if (const char* bundle = std::getenv("QV_BUNDLE_DIR")) {
            mSavedBundleVariable = bundle;
        }
        // A bundle of its own for the scan, whose library folder holds only the copy.
        mTestBundle = fs::temp_directory_path() / ("kb-dialogs-e2e-" + std::to_string(getpid()));
        fs::create_directories(mTestBundle / "Railsets");
        mCopy = mTestBundle / "Railsets" / kLibraryFile;
        fs::copy_file(mBundle / "Railsets" / kLibraryFile, mCopy, fs::copy_options::overwrite_existing);
    }

    void TearDown() override
    {
        UseBundle(mSavedBundleVariable);
        CRailsetFolder::ResetInstance();
        CKitbenchProgramFixture::TearDown();
        std::error_code ignored;
        fs::remove_all(mTestBundle, ignored);
    }

    static void UseBundle(const std::optional<std::string>& folder)
    {
        if (folder) {
            setenv("QV_BUNDLE_DIR", folder->c_str(), 1);
        } else {
            unsetenv("QV_BUNDLE_DIR");
        }
    }

    // The user's typing into a field of the dialog: the field's text selected, then keys.
    static void TypeInto(CDialogScript& script, PaneIDT field, const std::string& text)
    {
        script.Do([&script, field, text](LWindow& dialog) {
            auto* edit = dynamic_cast<LEditText*>(dialog.FindPaneByID(field));
            ASSERT_NE(edit, nullptr);
            LCommander::SwitchTarget(edit);
            edit->SelectAll();
            script.Script().QtType(dialog, text);
        });
    }

    // A field of the main window changed by the user.
    void Enter(PaneIDT field, const std::string& text)
    {
        auto* edit = dynamic_cast<LEditText*>(mApp->MainWindow()->FindPaneByID(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->SetText(text);
        edit->BroadcastMessage(field, edit);
        // Return ends the edit: fields that check their value take it then.
        edit->ProcessKeyPress(MakeKeyEvent(vkey_Return, char_Return, 0, 0));
    }

    void Press(PaneIDT button)
    {
        auto* control = dynamic_cast<LControl*>(mApp->MainWindow()->FindPaneByID(button));
        ASSERT_NE(control, nullptr) << button;
        control->BroadcastMessage(button, control);
    }

    // Every component's type, box and joints, with the element aligned left-top, to a
    // thousandth.
    static std::string Shape(const CCompositeItemGeometry& source)
    {
        CCompositeItemGeometry element(&source);
        element.AlignComponentsLeftTop(nullptr);
        std::string out;
        char buffer[160];
        for (int i = 0; i < element.GetNumberOfBIGs(); ++i) {
            CBasicItemGeometry* c = element.GetBIGAtIndex(i);
            DRect box;
            c->CalcBoundingBox(box, 1.0, 0.0);
            std::snprintf(buffer, sizeof buffer, "[%d %.3f %.3f %.3f %.3f", int(c->GetType()), box.left + 0.0,
                          box.top + 0.0, box.right + 0.0, box.bottom + 0.0);
            out += buffer;
            std::vector<CJoint*> joints;
            c->GetJoints(CPoint::ZeroPos, 0.0, CGradeVector::ZeroGrade, joints, true);
            for (std::size_t n = 0; n < joints.size() && n < 2; ++n) {
                const CPoint p = joints[n]->GetAbsolutePos();
                std::snprintf(buffer, sizeof buffer, " %.3f %.3f %d", p.x + 0.0, p.y + 0.0,
                              c->IsJointAllowed(int(n)) ? 1 : 0);
                out += buffer;
            }
            out += "]";
        }
        return out;
    }

    fs::path mBundle;
    fs::path mTestBundle;
    fs::path mCopy;
    std::optional<std::string> mSavedBundleVariable;
};
} // namespace

TEST_F(CEndToEndTest, ATypedTurnoutSavedInTheEditorLoadsInThePlannersLibraryFolder)
{
    StartProgram(&mCopy);
    ASSERT_NE(CGlobalEdData::gdRailSet, nullptr);
    ASSERT_EQ(CGlobalEdData::gdRailSet->GetFile(), mCopy);
    const int before = CGlobalEdData::gdRailSet->GetNumberOfElements();
    ASSERT_GT(before, 0);
    EXPECT_FALSE(CGlobalEdData::gdModified);

    // The turnout dialog, as the user fills it.
    {
        CPlayedDialogScript script([] { return UModalDialog::Current(); });
        TypeInto(script, CLRTurnoutDialog::kRadius, "437.5");
        TypeInto(script, CLRTurnoutDialog::kStraightLength, "188");
        TypeInto(script, CLRTurnoutDialog::kArcDegrees, "18");
        script.Do([](LWindow& dialog) { VKUPP::SetPopupItem(&dialog, CLRTurnoutDialog::kArcTenths, 4, false); });
        script.ClickOn(CMacroLRTurnout::kHandRight);
        script.ClickOn(msg_OK);
        ASSERT_TRUE(Choose(cmd_NewTurnout));
    }
    ASSERT_EQ(CGlobalEdData::gdRailSet->GetNumberOfElements(), before + 1);
    CCompositeItemGeometry* made = CGlobalEdData::gdActiveCIG;
    ASSERT_EQ(made, CGlobalEdData::gdRailSet->GetElements().back().get());
    ASSERT_EQ(made->GetNumberOfBIGs(), 2);

    Enter(pane_ElementName, "W 18 R");
    Enter(pane_ElementPriceUnits, "12");
    Enter(pane_PriceHundredths, "95");
    Enter(pane_ElementDescription, "Turnout typed in the editor");
    // The straight, selected with the new piece, one step to the right.
    ASSERT_EQ(CGlobalEdData::gdActiveBIG, made->GetBIGAtIndex(0));
    Press(pane_MoveRight);
    EXPECT_TRUE(CGlobalEdData::gdModified);

    ASSERT_TRUE(Choose(cmd_Save));
    EXPECT_FALSE(CGlobalEdData::gdModified);
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());

    // What the generator makes of the typed values, the straight moved as it was.
    CCompositeItemGeometry expected;
    CCompositeItemGeometry unused;
    bool both = true;
    CMacroLRTurnout generator;
    ASSERT_TRUE(generator.Build({437.5, 188.0, 18, 4, CMacroLRTurnout::kHandRight}, expected, unused, both));
    expected.AlignComponentsLeftTop(nullptr);
    expected.GetBIGAtIndex(0)->MoveItemBy(1.0, 0.0);

    // The planner's scan of its library folder.
    UseBundle(mTestBundle.string());
    CRailsetFolder::ResetInstance();
    CServiceRecorder::Instance().Clear();
    CRailsetFolder* folder = CRailsetFolder::Instance();
    ASSERT_NE(folder, nullptr);
    ASSERT_TRUE(folder->IsFolderFound());
    ASSERT_EQ(folder->GetEntries().size(), 1u);
    const tRSDiskEntry& entry = folder->GetEntries().front();
    EXPECT_EQ(fs::canonical(entry.file), fs::canonical(mCopy));
    std::unique_ptr<CRailSet> saved = folder->GetRailset(entry.name);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Load(), CRailSet::kLoadOK);
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());

    ASSERT_EQ(saved->GetNumberOfElements(), before + 1);
    const CCompositeItemGeometry* piece = saved->FindGeometry("W 18 R");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(Shape(*piece), Shape(expected));
    EXPECT_EQ(piece->GetPrice(), 1295);
    EXPECT_EQ(piece->GetDescription(), "Turnout typed in the editor");

    // Against the original: every old piece identical, the new one only here.
    std::unique_ptr<CRailSet> original = CRailSetComparator::LoadComparedRailset(mBundle / "Railsets" / kLibraryFile);
    ASSERT_NE(original, nullptr);
    std::vector<CCIGCompRes> results;
    CRailSetComparator(saved.get(), original.get()).GetComparisonResults(results);
    ASSERT_EQ(results.size(), std::size_t(before + 1));
    for (const CCIGCompRes& result : results) {
        ASSERT_NE(result.currentCIG, nullptr);
        const bool isNew = result.currentCIG->GetName() == "W 18 R";
        EXPECT_EQ(result.result, isNew ? CCIGCompRes::kOnlyInCurrent : CCIGCompRes::kIdentical)
            << result.currentCIG->GetName() << (result.differences.empty() ? "" : ": " + result.differences[0]);
    }
}
