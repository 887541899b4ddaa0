// The program's layout file as the program reads it, with the class library's and the
// toolkit's classes registered: its windows use both.
#include "platform/framework/CEventScript.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LProgressBar.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LStaticText.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "support/PlannerClassStandIns.h"
#include "support/ProgramLayouts.h"
#include "support/WindowFixture.h"
#include "ui/canvas/Editors/CFlexTrackEditor.h"
#include "ui/canvas/Editors/CScaleFactorDialog.h"
#include "ui/canvas/UCanvasClasses.h"
#include "ui/toolkit/fields/CDoubleEditText.h"

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Reads the layouts with the real resource reader and collects what the reader reports, so a
// window can be checked for being built and for being built without complaint.
class EditorsBundleLayoutsTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        // Starts from an empty registry. The reset must come before the three registrations, as it
        // would drop them again.
        URegistrar::Reset();
        URegistrar::RegisterStandardClasses();
        UCanvasClasses::RegisterClasses();
        RegisterPlannerDialogStandIns();
        // The reporter holds a pointer to this fixture, so TearDown replaces it with an empty one
        // before the fixture goes.
        UReanimator::SetReporter([this](const std::string& message) { mReports.push_back(message); });
    }
    void TearDown() override
    {
        // Undoes what the tests set through UseProgramLayouts, so the next test does not build its
        // windows from these resources.
        UReanimator::SetResources(nullptr);
        UReanimator::SetReporter({});
        URegistrar::Reset();
        CWindowFixture::TearDown();
    }

    static std::filesystem::path Folder() { return Program::BundleDir() / "Language Support"; }

    // Finds a pane by its id and checks its class in one step: an unknown id and a pane of another
    // class both give null and a failure naming the id. The test goes on after that failure, so
    // null can reach the caller.
    template <class T> static T* Pane(LView& root, PaneIDT id)
    {
        auto* pane = dynamic_cast<T*>(root.FindPaneByID(id));
        EXPECT_NE(pane, nullptr) << id;
        return pane;
    }

    // Messages from the reader, in order. The tests that build windows expect it to be empty at
    // the end, which also catches problems that still leave a usable window.
    std::vector<std::string> mReports;
};

// Every language file of the planner gives every text its layouts and menus: the layout file
// reads with each of them. (Kitbench's layout file needs its own classes: its start-up tests
// read it in each language.)
TEST_F(EditorsBundleLayoutsTest, EveryLanguageFileOfTheBundleHasTheTextsOfItsProgramsLayouts)
{
    // Pairs the extension of the language files with the layout file that uses them. The layout
    // file has the same extension, so the loop below leaves it out by name.
    const std::pair<const char*, const char*> programs[] = {{".qv", "layouts.qv"}};
    int languages = 0;
    for (const auto& [extension, layoutFile] : programs) {
        // A layout file that is absent from the bundle is passed over; if none is found, the count
        // at the end stays 0 and the test fails there.
        if (!std::filesystem::exists(Folder() / layoutFile)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            const std::filesystem::path& path = entry.path();
            if (path.extension() != extension || path.filename() == layoutFile) {
                continue;
            }
            // Made anew for each file, so a text missing in one language cannot be supplied by the
            // language read before it.
            CLanguageResources texts;
            ASSERT_TRUE(texts.Load(path)) << path;
            CLayoutResources::SError error;
            EXPECT_TRUE(CLayoutResources::ReadFile(Folder() / layoutFile, texts, &error))
                << CLayoutResources::Describe(layoutFile, error) << " with " << path.filename();
            ++languages;
        }
    }
    // Guards against an empty run: with no language file in the folder the loop would check
    // nothing and pass.
    EXPECT_GE(languages, 1) << "en.qv at least";
}

TEST_F(EditorsBundleLayoutsTest, TheBundlesProgressWindowAndStringDialogAreBuilt)
{
    ASSERT_TRUE(UseProgramLayouts());
    std::unique_ptr<LWindow> progress = LWindow::MakeWindow(500, nullptr);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->IsShown()) << "shown once the delay has passed";
    EXPECT_NE(Pane<LProgressBar>(*progress, 501), nullptr);
    EXPECT_NE(Pane<LStaticText>(*progress, 502), nullptr);

    // Runs the dialog twice, once ended by Return and once by Escape. Each pass makes its own
    // handler and so a fresh dialog with an empty field for the typed name.
    for (auto [key, character, expected] :
         {std::tuple{vkey_Return, char_Return, msg_OK}, std::tuple{vkey_Escape, char_Escape, msg_Cancel}}) {
        StDialogHandler handler(600, nullptr);
        LWindow* dialog = handler.GetDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Pane<LPushButton>(*dialog, 900)->GetDescriptor(), "OK");
        EXPECT_EQ(Pane<LPushButton>(*dialog, 901)->GetDescriptor(), "Cancel");
        EXPECT_EQ(Pane<LEditText>(*dialog, 603)->GetMaxChars(), 255);
        dialog->Show();
        CEventScript script;
        script.Type(*dialog, "Name").Key(*dialog, key, character);
        // The event loop is given a pointer to a local script, so it is set back to null at the
        // end of the pass, before the script goes out of scope.
        EventLoop::Get().PlayScript(&script);
        MessageT message = msg_Nothing;
        // DoDialog also returns for events that do not end the dialog, such as the typed letters,
        // so it is called until OK or Cancel comes.
        while (message != msg_OK && message != msg_Cancel) {
            message = handler.DoDialog();
        }
        EXPECT_EQ(message, expected);
        // Expected on both passes: cancelling leaves the typed text in the field, and it is up to
        // the caller to ignore it.
        EXPECT_EQ(Pane<LEditText>(*dialog, 603)->GetText(), "Name");
        EventLoop::Get().PlayScript(nullptr);
    }
    EXPECT_TRUE(mReports.empty());
}

TEST_F(EditorsBundleLayoutsTest, TheEditorsWindowsAreBuiltWithTheirNumberFields)
{
    ASSERT_TRUE(UseProgramLayouts());
    // Window ids, each with the fields that must be number fields. A field built as a plain edit
    // text fails here, because the look-up asks for the exact kind of pane.
    const std::pair<std::int32_t, std::vector<PaneIDT>> windows[] = {
        {11000, {11013}},
        {12000, {12003, 12005, 12013, 12015}},
        {16000, {16013}},
        {17000, {17013, 17014}},
        {CScaleFactorDialog::kDialogID, {CScaleFactorDialog::kFactorField}},
    };
    for (const auto& [id, fields] : windows) {
        // Adds the window's id to each failure in this pass, since the field ids alone do not name
        // the window.
        SCOPED_TRACE(id);
        std::unique_ptr<LWindow> window = LWindow::MakeWindow(id, nullptr);
        ASSERT_NE(window, nullptr);
        for (PaneIDT field : fields) {
            EXPECT_NE(Pane<CDoubleEditText>(*window, field), nullptr);
        }
    }
    // The flex-track editor's panels, each made from its own layout.
    std::unique_ptr<LWindow> flex = LWindow::MakeWindow(CFlexTrackEditor::kDialogID, nullptr);
    ASSERT_NE(flex, nullptr);
    auto* panels = Pane<LMultiPanelView>(*flex, CFlexTrackEditor::kPanels);
    ASSERT_NE(panels, nullptr);
    // The count is asserted first because the loop below takes its limit from it: with no panels
    // it would check nothing.
    EXPECT_EQ(panels->CountPanels(), 3);
    // Panels are numbered from 1, so the last one is the count itself.
    for (std::int32_t i = 1; i <= panels->CountPanels(); ++i) {
        EXPECT_NE(panels->GetPanel(i), nullptr);
    }
    // Looked up from the window and not from a panel, after the loop above has asked for every
    // panel.
    for (PaneIDT field : {CFlexTrackEditor::kMaxLength, CFlexTrackEditor::kTrackbedWidth, CFlexTrackEditor::kRadius,
                          CFlexTrackEditor::kArcAngle, CFlexTrackEditor::kLength}) {
        EXPECT_NE(Pane<CDoubleEditText>(*flex, field), nullptr);
    }
    EXPECT_TRUE(mReports.empty());
}
} // namespace
