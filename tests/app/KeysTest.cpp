/*
 * Drives the application object with key presses, palette messages and open-document events, then
 * checks the tool mode, scroll position, preferences, colours and alerts they leave behind. A key
 * goes through a built event record into the key handler, whose answer tells whether the key was
 * used up. The tests share program-wide state such as the edit data, the tool mode and the stored
 * length unit, so the fixtures put back or clear what they touch. The open-document tests add a
 * real worksheet window, a menu bar and a folder of their own, taken down in a fixed order.
 */
#include "app/DispatchFixture.h"

#include "app/QuorvelCommands.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LPane.h"
#include "platform/framework/UDesktop.h"
#include "support/NamedPipe.h"
#include "ui/canvas/Canvas/UWorksheetWindow.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CCursorPosDisplay.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <unistd.h>

namespace
{
EventRecord Key(std::uint8_t character, std::uint16_t modifiers = 0)
{
    return MakeKeyEvent(0, character, modifiers, 0);
}

// Remembers the length unit before each test and puts it back afterwards, because the unit test
// changes both the running preference and its stored copy.
class KeysTest : public CDispatchFixture
{
protected:
    void SetUp() override
    {
        CDispatchFixture::SetUp();
        mSavedUnits = App().Prefs().units;
    }
    void TearDown() override
    {
        App().Prefs().units = mSavedUnits;
        // The key handler also writes the unit to the stored preferences, so restoring the field
        // alone would leave the last tested unit there for the next reader.
        VKUPrefsValue::WriteValue("QVUnits", Program::Identity().identifier, mSavedUnits);
        // A static pointer outlives the test; cleared here, it cannot lead the next test to an
        // element of this one.
        CDDItem::sActiveItem = nullptr;
        CDispatchFixture::TearDown();
    }

    bool Press(std::uint8_t character, std::uint16_t modifiers = 0)
    {
        return App().HandleKeyPress(Key(character, modifiers));
    }

    int mSavedUnits = 0;
};

TEST_F(KeysTest, KeysAnswerHandledOrNotByTheTable)
{
    // Both refused cases carry the command key. Handled does not mean that something changed: a
    // plain Z is answered true although it chooses no tool.
    const struct
    {
        std::uint8_t character;
        std::uint16_t modifiers;
        bool handled;
    } cases[] = {
        {char_Return, 0, true},
        {char_Enter, 0, true},
        {char_Escape, 0, true},
        {char_PageUp, 0, true},
        {char_PageDown, shiftKey, true},
        {char_LeftArrow, 0, true},
        {char_Space, 0, true},
        {',', 0, true},
        {'.', 0, true},
        {'Z', 0, true},
        {'#', 0, true},
        {200, 0, true},
        {char_RightArrow, cmdKey, false},
        {'A', cmdKey, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Press(c.character, c.modifiers), c.handled) << int(c.character);
    }
    // Without a worksheet even Return, handled in the table above, is answered false.
    EData.edWorksheet.reset();
    EXPECT_FALSE(Press(char_Return));
    EXPECT_FALSE(Press('V'));
}

TEST_F(KeysTest, LettersChooseToolsInEitherCase)
{
    const struct
    {
        char key;
        tToolMode mode;
    } cases[] = {{'s', kToolSelect}, {'M', kToolTapeMeasure}, {'h', kToolHand}, {'T', kToolText},
                 {'l', kToolLine},   {'C', kToolCircle},      {'v', kToolArrow}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Press(std::uint8_t(c.key)));
        EXPECT_EQ(CToolMode::Instance().GetMode(), c.mode) << c.key;
    }
    // Upper-case Z is no tool and opens nothing.
    EXPECT_TRUE(Press('Z'));
    // The loop ended with v, so the arrow tool is still set and an unchanged mode shows that Z did
    // nothing.
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolArrow);
    // Option-Tab steps through the tools, Shift backwards.
    EXPECT_TRUE(Press(char_Tab, optionKey));
    // One step forward from the arrow tool reaches the selection tool, and the step back below
    // returns to the arrow.
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolSelect);
    EXPECT_TRUE(Press(char_Tab, optionKey | shiftKey));
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolArrow);
}

TEST_F(KeysTest, CommandArrowsScrollTheCanvasAndLeaveTheKey)
{
    const SPoint32 start = mCanvas.GetScrollPosition();
    EXPECT_FALSE(Press(char_RightArrow, cmdKey));
    EXPECT_FALSE(Press(char_DownArrow, cmdKey));
    EXPECT_EQ(mCanvas.GetScrollPosition().h - start.h, 0) << "the image is no wider than the canvas";
    // Gives the canvas room to scroll both ways; the presses before this add nothing to the totals
    // below.
    mCanvas.ResizeImageTo(10000, 10000, false);
    EXPECT_FALSE(Press(char_RightArrow, cmdKey));
    EXPECT_FALSE(Press(char_DownArrow, cmdKey));
    EXPECT_FALSE(Press(char_DownArrow, cmdKey));
    // Each press scrolls by 250: one to the right gives 250, two down give 500, and the one up
    // below brings that back to 250.
    EXPECT_EQ(mCanvas.GetScrollPosition().h - start.h, 250);
    EXPECT_EQ(mCanvas.GetScrollPosition().v - start.v, 500);
    EXPECT_FALSE(Press(char_UpArrow, cmdKey));
    EXPECT_EQ(mCanvas.GetScrollPosition().v - start.v, 250);
}

TEST_F(KeysTest, ControlOptionPageKeysCycleTheLengthUnit)
{
    const std::uint16_t both = controlKey | optionKey;
    const struct
    {
        int from;
        std::uint8_t key;
        // The units run from 1 to 4 and wrap at both ends: Page Down takes 2 to 3 and 4 to 1, Page
        // Up takes 3 to 2 and 1 to 4.
        int to;
    } cases[] = {{4, char_PageDown, 1}, {1, char_PageUp, 4}, {2, char_PageDown, 3}, {3, char_PageUp, 2}};
    for (const auto& c : cases) {
        App().Prefs().units = c.from;
        EXPECT_TRUE(Press(c.key, both));
        EXPECT_EQ(App().Prefs().units, c.to);
        // Zero is no expected unit, so a value that was never read cannot pass the comparison.
        int stored = 0;
        EXPECT_TRUE(VKUPrefsValue::ReadValue("QVUnits", Program::Identity().identifier, stored));
        EXPECT_EQ(stored, c.to);
    }
    // Without both modifiers the page keys do nothing.
    App().Prefs().units = 2;
    EXPECT_TRUE(Press(char_PageDown, controlKey));
    EXPECT_EQ(App().Prefs().units, 2);
}

TEST_F(KeysTest, PaletteMessagesSetToolsAndTheCurrentColour)
{
    App().ListenToMessage(CToolMode::kFirstToolButtonID + 10, nullptr);
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolCircle);

    RGBColor red{0xFFFF, 0, 0};
    App().ListenToMessage(msg_ColorPicked, &red);
    EXPECT_EQ(EData.edColor, red);
    EXPECT_TRUE(EData.edFillFlag);
    // A null colour means no fill: the current colour becomes black and the fill flag is cleared.
    App().ListenToMessage(msg_ColorPicked, nullptr);
    EXPECT_EQ(EData.edColor, (RGBColor{0, 0, 0}));
    EXPECT_FALSE(EData.edFillFlag);

    // Ignored: 202, 203, a palette element while no library is shown, a rotate button
    // without an angle.
    const auto panes = AddCircles(1);
    for (MessageT message : {MessageT(msg_IgnoredFirst), MessageT(msg_IgnoredSecond), MessageT(msg_FirstPaletteElement),
                             MessageT(msg_RotateButton)}) {
        App().ListenToMessage(message, nullptr);
    }
    // The one circle added above is still the only element, so the palette message placed nothing.
    EXPECT_EQ(Worksheet().GetElements().size(), 1u);
    EXPECT_EQ(CToolMode::Instance().GetMode(), kToolCircle);
}

TEST_F(KeysTest, ColouringAnElementFromItsMessageIsUndoable)
{
    CDDItem* pane = AddCircles(1)[0];
    const RGBColor before = pane->GetColor();
    RGBColor blue{0, 0, 0xFFFF};
    App().ListenToMessage(msg_ColorPicked, &blue);
    // This message carries the element, not a colour; the element takes the current colour set by
    // the message before it.
    App().ListenToMessage(msg_ColorizeElement, pane);
    EXPECT_EQ(pane->GetColor(), blue);
    App().ProcessCommand(cmd_Undo);
    EXPECT_EQ(pane->GetColor(), before);
}

// With the real worksheet window 1000, whose panes an opened layout is zoomed in.
class OpenDocumentsTest : public KeysTest
{
protected:
    void SetUp() override
    {
        KeysTest::SetUp();
        mWorksheetWindow = UWorksheetWindow::Make(&App());
        ASSERT_NE(mWorksheetWindow, nullptr);
        // The registry gets a plain pointer while the fixture keeps ownership, so TearDown
        // unregisters the window before destroying it.
        CQVWindows::Instance().RegisterWindow(CQVWindows::kWorksheetWindow, mWorksheetWindow.get());
        // An opened layout enters the Open Recent menu.
        mMenuBar = std::make_unique<LMenuBar>();
        mMenuBar->InstallMenu(std::make_unique<LMenu>(201, "Open Recent"), hierMenu);
        // The process ID keeps test runs going on at the same time out of each other's folder.
        mFolder = std::filesystem::temp_directory_path() / ("qv-opendoc-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(mFolder);
        mMenuBar.reset();
        // The elements leave with the worksheet before their canvas goes.
        EData.edWorksheet.reset();
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kWorksheetWindow);
        mWorksheetWindow.reset();
        UDesktop::DeleteAdoptedWindows();
        CCursorPosDisplay::Instance().Reset();
        KeysTest::TearDown();
    }

    std::filesystem::path Make(const std::string& name, const std::string& bytes)
    {
        const auto path = mFolder / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its path is handed on.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path mFolder;
    std::unique_ptr<LWindow> mWorksheetWindow;
    std::unique_ptr<LMenuBar> mMenuBar;
};

TEST_F(OpenDocumentsTest, OnlyALayoutIsOpenedAndAnotherFileIsNamed)
{
    const auto layout = mFolder / "track plan";
    // Saved under a name without an extension, the layout still opens with no alert.
    ASSERT_TRUE(Worksheet().Save(&layout));
    const auto notes = Make("notes (1) & more.txt", "plain text");
    App().HandleAppleEvent(ae_OpenDoc, SAppleEvent{{layout}});
    EXPECT_TRUE(Alerts().empty());

    // Only the first of several files counts.
    App().HandleAppleEvent(ae_OpenDoc, SAppleEvent{{notes, layout, layout}});
    // Notes come first in the list and give the one alert; the two layouts behind them add none.
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].title, Text300(230));
    EXPECT_NE(Alerts()[0].text.find("\"notes (1) & more.txt\""), std::string::npos);

    // A missing file is no layout either; an empty list does nothing.
    App().HandleAppleEvent(ae_OpenDoc, SAppleEvent{{mFolder / "gone.wkst"}});
    App().HandleAppleEvent(ae_OpenDoc, SAppleEvent{});
    // The missing file raises the count from one to two, and the empty list leaves it there.
    EXPECT_EQ(Alerts().size(), 2u);
}

TEST_F(OpenDocumentsTest, AHandedOverFileThatIsNoRegularFileOrCannotBeReadIsRefusedAtOnce)
{
    // Opening a pipe for reading normally waits for a writer, so a program that simply opened this
    // file would hang.
    CNamedPipe pipe(mFolder / "x.wkst");
    ASSERT_TRUE(pipe.Made());
    // The link points to itself, so following it fails with ELOOP for every user, the superuser
    // included.
    std::filesystem::create_symlink("loop.wkst", mFolder / "loop.wkst");
    struct SCase
    {
        std::filesystem::path file;
        std::string text;
    };
    std::vector<SCase> cases = {
        {pipe.Path(), VKUStr::FormatIndString(ProgramText(233), "x.wkst")},
        {mFolder / "loop.wkst", VKUStr::FormatIndString(ProgramText(1250), "loop.wkst", std::strerror(ELOOP))},
    };
    // The superuser reads every file: the loop stands for a file the user may not read.
    if (geteuid() != 0) {
        // With no permissions left, reading fails with EACCES; the folder can still be removed, as
        // deleting a file depends on the rights of its directory.
        const std::filesystem::path locked = Make("private.wkst", "WkSt");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        cases.push_back({locked, VKUStr::FormatIndString(ProgramText(1250), "private.wkst", std::strerror(EACCES))});
    }
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.file.string());
        // Alerts add up across cases, so without this the second case would find two instead of
        // one.
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(pipe.Blocked([&] { App().HandleAppleEvent(ae_OpenDoc, SAppleEvent{{c.file}}); }));
        ASSERT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(Alerts()[0].title, Text300(230));
        EXPECT_EQ(Alerts()[0].text, c.text);
    }
}
} // namespace
