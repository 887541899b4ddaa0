/*
 * Checks how the toolkit's windows are registered, shown, closed and built from layouts, and how
 * scripted answers reach alert questions. The tests share process-wide state: the CQVWindows
 * registry with its preference lookup, the classes in URegistrar and the resources in UReanimator.
 * WindowsTest clears these around each test, so windows or classes of one test don't reach the
 * next. Tests mostly build windows directly, act on them and compare the window's state with the
 * alerts or messages recorded; the last one lets LWindow::MakeWindow pick the classes from layout
 * XML.
 */
#include "ToolkitFixture.h"

#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LStaticText.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "platform/system/services/IAlertService.h"
#include "ui/toolkit/dialogs/CAboutDialogWindow.h"
#include "ui/toolkit/dialogs/VKMsgWindow.h"
#include "ui/toolkit/fields/CDoubleEditText.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace
{
class WindowsTest : public CToolkitFixture
{
protected:
    void SetUp() override
    {
        CToolkitFixture::SetUp();
        // The registry is a singleton, so it is emptied here; the first test relies on finding no
        // worksheet window at its start.
        CQVWindows::Instance().Reset();
    }

    void TearDown() override
    {
        // The lookup set by a test may capture locals of the test body by reference. Those are
        // gone by now, so the lookup has to go before anything can call it.
        CQVWindows::SetPreferenceLookup({});
        CQVWindows::Instance().Reset();
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CToolkitFixture::TearDown();
    }

    // A floating window that isn't shown yet. The rectangle runs top, left, bottom, right, so it
    // is 200 high and 200 wide.
    static std::unique_ptr<LWindow> Palette(PaneIDT id)
    {
        return std::make_unique<LWindow>(Window(EWindowKind::Floating, id, SRect32{100, 600, 300, 800}), nullptr);
    }

    // Gives the Qt widget behind a window, so a test can compare what Qt shows with what the
    // LWindow reports about itself.
    static QWidget* HostOf(LWindow& window) { return static_cast<QWidget*>(window.GetHost().GetNativeHandle()); }
};

TEST_F(WindowsTest, TheRegistryFindsWindowsByIDUntilTheyGo)
{
    CQVWindows& registry = CQVWindows::Instance();
    EXPECT_EQ(registry.GetWindow(CQVWindows::kWorksheetWindow), nullptr);
    auto worksheet = std::make_unique<LWindow>(Window(EWindowKind::Document, CQVWindows::kWorksheetWindow), nullptr);
    // Has the worksheet's id but stays alive unregistered, to be refused first and accepted at the
    // end.
    auto impostor = std::make_unique<LWindow>(Window(EWindowKind::Document, CQVWindows::kWorksheetWindow), nullptr);
    registry.Register(worksheet.get());
    EXPECT_EQ(registry.GetWindow(CQVWindows::kWorksheetWindow), worksheet.get());

    // A second window under the same id: the first stays, and the user is told.
    registry.RegisterWindow(CQVWindows::kWorksheetWindow, impostor.get());
    EXPECT_EQ(registry.GetWindow(CQVWindows::kWorksheetWindow), worksheet.get());
    // ASSERT rather than EXPECT, because the next lines index the first alert.
    ASSERT_EQ(Alerts().size(), 1U);
    // rfind from position 0 can match only at the very start, so this tests a prefix and leaves
    // the rest of the title open.
    EXPECT_EQ(Alerts()[0].title.rfind("Internal Error", 0), 0U);
    EXPECT_EQ(Alerts()[0].text, "Key for LWindow object already registered");

    auto toolbar = Palette(CQVWindows::kToolbar);
    registry.Register(toolbar.get());
    // Unregistering by id must leave the window itself usable: the same object is registered again
    // right after.
    registry.UnregisterWindow(CQVWindows::kToolbar);
    EXPECT_EQ(registry.GetWindow(CQVWindows::kToolbar), nullptr);
    registry.Register(toolbar.get());
    EXPECT_EQ(registry.GetWindow(CQVWindows::kToolbar), toolbar.get());

    // A window destroyed leaves the registry; its id may be registered again.
    worksheet.reset();
    toolbar.reset();
    EXPECT_EQ(registry.GetWindow(CQVWindows::kWorksheetWindow), nullptr);
    EXPECT_EQ(registry.GetWindow(CQVWindows::kToolbar), nullptr);
    // The refusal above left nothing behind: once the first owner of the id is destroyed, the
    // refused window gets the id.
    registry.Register(impostor.get());
    EXPECT_EQ(registry.GetWindow(CQVWindows::kWorksheetWindow), impostor.get());
}

TEST_F(WindowsTest, VisibilityPreferencesShowAndHideThePalettes)
{
    std::map<std::string, bool> preferences{{"QVWinShowRSPalette", false},
                                            {"QVWinShowToolbar", true},
                                            {"QVWinShowColorPalette", false},
                                            {"QVWinShowLayerPalette", true},
                                            {"QVWinShowInfo", false}};
    std::vector<std::string> asked;
    // Captures by reference, so the preference changed further down is seen by the next call. at()
    // throws for a key missing from the map, which fails the test if an unexpected key is asked
    // for.
    CQVWindows::SetPreferenceLookup([&](const std::string& key) {
        asked.push_back(key);
        return preferences.at(key);
    });
    CQVWindows& registry = CQVWindows::Instance();
    std::vector<std::unique_ptr<LWindow>> windows;
    for (std::int32_t id : {CQVWindows::kToolbar, CQVWindows::kInformationWindow, CQVWindows::kColorPalette,
                            CQVWindows::kLayerPalette, CQVWindows::kRailsetPalette}) {
        windows.push_back(Palette(id));
        // Shown first, so that a preference of false has to hide the window; the opposite
        // direction is tested with the color palette below.
        windows.back()->Show();
        registry.Register(windows.back().get());
        registry.ApplyVisibilityPref(id);
        EXPECT_EQ(windows.back()->IsShown(), preferences.at(CQVWindows::VisibilityPreferenceKey(id))) << id;
    }
    // One lookup for each call, in the order of the calls; a cached or repeated lookup would
    // change this list.
    EXPECT_EQ(asked, (std::vector<std::string>{"QVWinShowToolbar", "QVWinShowInfo", "QVWinShowColorPalette",
                                               "QVWinShowLayerPalette", "QVWinShowRSPalette"}));
    preferences["QVWinShowColorPalette"] = true;
    registry.ApplyVisibilityPref(CQVWindows::kColorPalette);
    EXPECT_TRUE(registry.GetWindow(CQVWindows::kColorPalette)->IsShown());
    EXPECT_TRUE(Alerts().empty());

    // The worksheet window has no such preference: an alert, and nothing changes.
    auto worksheet = std::make_unique<LWindow>(Window(EWindowKind::Document, CQVWindows::kWorksheetWindow), nullptr);
    worksheet->Show();
    registry.Register(worksheet.get());
    // Emptied so that the check below proves the worksheet's id causes no lookup at all.
    asked.clear();
    registry.ApplyVisibilityPref(CQVWindows::kWorksheetWindow);
    EXPECT_TRUE(worksheet->IsShown());
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(Alerts().size(), 1U);
    EXPECT_EQ(Alerts()[0].text, "Unsupported window ID 1000");

    // A palette not registered yet is left alone.
    windows.clear();
    registry.ApplyVisibilityPref(CQVWindows::kToolbar);
    // Still the one alert from the worksheet: a missing window is no error, unlike an unsupported
    // id.
    EXPECT_EQ(Alerts().size(), 1U);
}

TEST_F(WindowsTest, WithoutALookupTheStoredPreferenceDecides)
{
    // Never shown by the test itself, so being shown below is the work of ApplyVisibilityPref.
    auto palette = Palette(CQVWindows::kLayerPalette);
    CQVWindows::Instance().Register(palette.get());
    CQVWindows::Instance().ApplyVisibilityPref(CQVWindows::kLayerPalette);
    EXPECT_TRUE(palette->IsShown()); // never stored: shown

    VKUPrefsValue::WriteValue("QVWinShowLayerPalette", Program::Identity().identifier, false);
    CQVWindows::Instance().ApplyVisibilityPref(CQVWindows::kLayerPalette);
    EXPECT_FALSE(palette->IsShown());
    // Stores true again, so that the false value doesn't stay behind for a later reader of this
    // key.
    VKUPrefsValue::WriteValue("QVWinShowLayerPalette", Program::Identity().identifier, true);
}

TEST_F(WindowsTest, AMessageWindowStaysOpenAndTellsItsListeners)
{
    VKMsgWindow window(Window(EWindowKind::Document, 2), nullptr);
    // Pane id 5 and message 4711 differ on purpose of the checks: the script finds the button by
    // its id, the listener hears its message.
    auto* button = Add(window, std::make_unique<LPushButton>(Pane(5, 10, 10, 100, 24), SPushButtonInfo{4711, "Go"}));
    window.Show();
    CHeard heard;
    window.AddListener(&heard);

    bool enabled = false;
    bool usesMark = false;
    std::uint16_t mark = 0;
    std::string name;
    window.ProcessCommandStatus(cmd_Close, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);

    // The Close command, the close box, and a click on a control of the window.
    EXPECT_TRUE(window.ProcessCommand(cmd_Close));
    // QWidget::close() sends the close event a click on the close box would send.
    HostOf(window)->close();
    CQtEventScript script;
    script.QtClickPane(window, 5);
    Play(script);
    EXPECT_EQ(heard.messages,
              (std::vector<MessageT>{VKMsgWindow::msg_CloseRequested, VKMsgWindow::msg_CloseRequested, 4711}));
    // Both close requests were only passed on as messages; hiding the window is left to a
    // listener.
    EXPECT_TRUE(window.IsShown());
    EXPECT_TRUE(HostOf(window)->isVisible());
    EXPECT_FALSE(window.IsClosed());
    EXPECT_TRUE(button->HasListener(&window));

    window.Hide();
    window.ProcessCommandStatus(cmd_Close, enabled, usesMark, mark, name);
    // Close is enabled only while the window is shown.
    EXPECT_FALSE(enabled);
}

TEST_F(WindowsTest, TheAboutWindowIsHiddenAndShownAgainUnchanged)
{
    auto about = std::make_unique<CAboutDialogWindow>(Window(EWindowKind::Modal, 5), SDialogBoxInfo{}, nullptr);
    auto* text = Add(*about, std::make_unique<LStaticText>(Pane(3, 10, 10, 200, 20), SStaticTextInfo{"Version 1"}));
    EXPECT_EQ(CAboutDialogWindow::GetCurrent(), about.get());
    about->InstallDrawContentHandler();
    about->ShowHide(true);
    EXPECT_TRUE(about->IsShown());
    // Hiding must keep the window and its panes: the same pane pointer and text are found after it
    // is shown again.
    about->ShowHide(false);
    EXPECT_FALSE(about->IsShown());
    EXPECT_FALSE(HostOf(*about)->isVisible());
    about->ShowHide(true);
    EXPECT_TRUE(HostOf(*about)->isVisible());
    EXPECT_EQ(about->FindPaneByID(3), text);
    EXPECT_EQ(text->GetText(), "Version 1");
    EXPECT_TRUE(WidgetOf(text)->isVisible());
    about.reset();
    // GetCurrent must not keep a pointer to the destroyed window.
    EXPECT_EQ(CAboutDialogWindow::GetCurrent(), nullptr);
}

TEST_F(WindowsTest, AlertQuestionsAreAnsweredByTheScript)
{
    auto resources = std::make_shared<CLanguageResources>();
    ASSERT_TRUE(resources->LoadData(R"(<qvresources language="en"><strings id="300">
        <item n="159">Replace?</item><item n="160">Replace</item><item n="161">Keep</item>
        <item n="162">"%s" exists.</item></strings></qvresources>)"));
    CLanguageResources::SetCurrent(resources);

    CQtEventScript script;
    EventLoop::Get().PlayScript(&script);
    // The answer is queued before the question, since the call below returns only once it has been
    // answered.
    script.AnswerAlert(2);
    // The numbers are the string list, then title, first button, second button and text. Answer 2
    // picks item 161, "Keep", and gives false. The percent sign in the name shows that inserted
    // text isn't read as a format.
    EXPECT_FALSE(VKUAlerts::AskWithButtonsStr(300, 159, 160, 161, 162, "100% plan.wkst"));
    script.AnswerAlert(1);
    EXPECT_TRUE(VKUAlerts::AskWithButtonsStr(300, 159, 160, 161, 162, "plan.wkst"));
    script.AnswerAlert(2);
    EXPECT_FALSE(VKUAlerts::AskOKCancel("Delete?", "All of it"));
    // The script is a local, so the event loop has to let go of it before the test ends.
    EventLoop::Get().PlayScript(nullptr);

    std::vector<CServiceRecorder::Entry> asked = CServiceRecorder::Instance().EntriesOf("ask");
    ASSERT_EQ(asked.size(), 3U);
    // The recorder's kind holds the label of the button chosen.
    EXPECT_EQ(asked[0].kind, "Keep");
    EXPECT_EQ(asked[0].title, "Replace?");
    EXPECT_EQ(asked[0].text, "\"100% plan.wkst\" exists.");
    EXPECT_EQ(asked[1].kind, "Replace");
    EXPECT_EQ(asked[2].kind, "cancel");
}
} // namespace

namespace
{
// The toolkit's window and field classes as layouts name them.
TEST_F(WindowsTest, LayoutsBuildTheToolkitsClasses)
{
    // Starts from an empty registrar, so the class codes in the layouts resolve only to what is
    // registered here.
    URegistrar::Reset();
    URegistrar::RegisterStandardClasses();
    VKMsgWindow::RegisterClass();
    CAboutDialogWindow::RegisterClass();
    CDoubleEditText::RegisterClass();
    CLanguageResources noTexts;
    CLayoutResources::SError error;
    auto file = CLayoutResources::Read(R"(<qvlayouts>
      <layout id="7000">
        <window class="MsWn" frame="0 0 200 100">
          <pane class="DblT" id="1" frame="10 10 80 22" maxchars="12" message="77"/>
        </window>
      </layout>
      <layout id="7001">
        <window class="ABdg" frame="0 0 200 100" default="900">
          <pane class="push" id="900" frame="10 10 80 20" message="900"/>
        </window>
      </layout>
    </qvlayouts>)",
                                       "toolkit.qv", noTexts, &error);
    ASSERT_TRUE(file) << CLayoutResources::Describe("toolkit.qv", error);
    // MakeWindow gets just an id and finds the layout in these resources, so they must be set
    // first.
    UReanimator::SetResources(file);

    std::unique_ptr<LWindow> message = LWindow::MakeWindow(7000, nullptr);
    auto* messageWindow = dynamic_cast<VKMsgWindow*>(message.get());
    ASSERT_NE(messageWindow, nullptr);
    // The layout names no kind, so Document comes from the class; the about window below gets
    // Floating the same way.
    EXPECT_EQ(messageWindow->GetKind(), EWindowKind::Document);
    auto* field = dynamic_cast<CDoubleEditText*>(message->FindPaneByID(1));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetMaxChars(), 12);
    EXPECT_TRUE(field->HasListener(messageWindow)) << "its controls' messages reach the window's listeners";

    std::unique_ptr<LWindow> about = LWindow::MakeWindow(7001, nullptr);
    ASSERT_NE(dynamic_cast<CAboutDialogWindow*>(about.get()), nullptr);
    EXPECT_EQ(about->GetKind(), EWindowKind::Floating);
}
} // namespace
