/*
 * Drives a menu bar and context menus through real Qt events and checks what reaches the
 * commanders. The fixture builds an application commander, a document window, a floating palette
 * and a bar with a File menu, an Edit menu and a submenu. The commander's table of answers decides
 * which commands are enabled or marked, and each command obeyed is written to a shared log that
 * the tests compare. Tests change the answers between steps to see when the menus ask again. Key
 * equivalents and context menus are played through an event script, which has to be installed
 * before the events it drives.
 */
#include "support/CommandTable.h"
#include "support/WindowFixture.h"

#include "platform/framework/LCMAttachment.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LMenu.h"
#include "platform/framework/LMenuBar.h"
#include "platform/qt/CQtContextMenu.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/qt/CQtMenu.h"
#include "platform/qt/CQtMenuBar.h"
#include "platform/qt/CQtWindowHost.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Shared by the whole file and handed to the commander in SetUp. Tests clear it before each step,
// so a comparison covers that step alone; obeying cmd_Save, for example, leaves "app obeys 5".
std::vector<std::string> gLog;

using CTestApp = TTableCommander<LApplication>;

// Sends press and release directly, so everything the click causes has run when this returns. The
// release names the button that changed but passes NoButton as the state, since no button is held
// any more.
void SendClick(QWidget* widget, const QPoint& local, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QPointF global(widget->mapToGlobal(local));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, button, button, modifiers);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), global, button, Qt::NoButton, modifiers);
    QApplication::sendEvent(widget, &release);
}

// Opens the menu of the bar as a press on its title does.
QMenu* OpenMenu(CQtMenuBar& bar, ResIDT menuID)
{
    QMenu* menu = bar.GetQMenu(menuID);
    if (menu == nullptr) {
        return nullptr;
    }
    QMenuBar* qbar = bar.GetQMenuBar();
    QPoint local = qbar->actionGeometry(menu->menuAction()).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(qbar->mapToGlobal(local)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(qbar, &press);
    // Null also when the menu exists but did not open, so callers can assert on the result alone.
    return menu->isVisible() ? menu : nullptr;
}

// Compares only the part before the tab, as the key is appended there: "Save", a tab and the key
// text matches "Save". An '&' has to be given doubled, the way the action holds it. Null when
// nothing matches.
QAction* ActionNamed(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == text) {
            return action;
        }
    }
    return nullptr;
}

class CQtMenuBarTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        gLog.clear();
        app = std::make_unique<CTestApp>("app", gLog);
        // The rectangle reads top, left, bottom, right: this window is 600 wide and 400 high. The
        // palette starts at 720, right of this window's edge at 700, so the two do not overlap.
        worksheet =
            std::make_unique<LWindow>(Window(EWindowKind::Document, 1000, SRect32{100, 100, 500, 700}), app.get());
        palette =
            std::make_unique<LWindow>(Window(EWindowKind::Floating, 4000, SRect32{100, 720, 300, 900}), app.get());
        menuBar = std::make_unique<LMenuBar>();
        auto file = std::make_unique<LMenu>(129, "File");
        file->AppendItem(MenuItem("Save", cmd_Save, 'S'));
        file->AppendItem(MenuItem("Save & Close", 2002, 'W', cmdKey | shiftKey));
        file->AppendItem(MenuItem("-", cmd_Nothing));
        file->AppendItem(MenuItem("Show Grid", 2542));
        SMenuCommandItem recent = MenuItem("Open Recent", cmd_Nothing);
        // Only the number links the item to its submenu, the menu 201 installed below.
        recent.submenuID = 201;
        file->AppendItem(recent);
        menuBar->InstallMenu(std::move(file));
        auto recentMenu = std::make_unique<LMenu>(201, "");
        recentMenu->AppendItem(MenuItem("layout.wkst", 2001));
        // Installed as hierMenu, it gets no title in the bar; it is reached through Open Recent
        // alone.
        menuBar->InstallMenu(std::move(recentMenu), hierMenu);
        menuBar->InstallMenu(std::make_unique<LMenu>(130, "Edit & View"));
        // An empty answer means enabled and unmarked. Save & Close starts disabled and Show Grid
        // starts with a check mark, so one opening of File shows each state.
        app->answers = {{cmd_Save, {}}, {2002, {false}}, {2542, {true, true, kMenuCheckMark, ""}}, {2001, {}}};
        qtMenuBar = std::make_unique<CQtMenuBar>(*menuBar, *worksheet);
        worksheet->Show();
        palette->Show();
        worksheet->Select();
    }

    void TearDown() override
    {
        // A test may end, also by a failed assertion, with a menu still open; it is closed while
        // the objects behind it exist.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        // The order matters: the Qt bar was built on references to the menu bar and the worksheet
        // window, so it goes before both, and the commander given to both windows goes last.
        qtMenuBar.reset();
        menuBar.reset();
        palette.reset();
        worksheet.reset();
        app.reset();
        // Widgets released with deleteLater go only when this event is delivered; doing it here
        // keeps them from outliving the test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CWindowFixture::TearDown();
    }

    static QWidget* HostOf(LWindow& window) { return static_cast<QWidget*>(window.GetHost().GetNativeHandle()); }

    std::unique_ptr<CTestApp> app;
    std::unique_ptr<LWindow> worksheet;
    std::unique_ptr<LWindow> palette;
    std::unique_ptr<LMenuBar> menuBar;
    std::unique_ptr<CQtMenuBar> qtMenuBar;
};

TEST_F(CQtMenuBarTest, TheBarSitsAboveTheWindowsContentWhichKeepsItsPlace)
{
    QMenuBar* bar = qtMenuBar->GetQMenuBar();
    ASSERT_NE(bar, nullptr);
    QWidget* content = HostOf(*worksheet);
    EXPECT_EQ(bar->window(), content->window());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(worksheet->GetGlobalBounds(), (SRect32{100, 100, 500, 700}));
    // The frame grows upwards by the bar's height, so the content's top stays at 100 on the
    // screen.
    EXPECT_EQ(content->window()->geometry().top(), 100 - bar->height());
    EXPECT_EQ(content->mapTo(content->window(), QPoint(0, 0)), QPoint(0, bar->height()));

    worksheet->DoSetBounds(SRect32{150, 120, 450, 620});
    EXPECT_EQ(worksheet->GetGlobalBounds(), (SRect32{150, 120, 450, 620}));
    // 620 - 120 by 450 - 150: the bounds given are the content's, with the bar's height not taken
    // out of them.
    EXPECT_EQ(content->size(), QSize(500, 300));
    EXPECT_EQ(CQtWindowHost::FromWidget(bar), &static_cast<CQtWindowHost&>(worksheet->GetHost()));

    QStringList titles;
    for (QAction* action : bar->actions()) {
        titles << action->text();
    }
    EXPECT_EQ(titles, (QStringList{"File", "Edit && View"})); // no mnemonic made of '&'

    // The bar goes with its object; the window stays where it is.
    qtMenuBar.reset();
    EXPECT_EQ(worksheet->GetGlobalBounds(), (SRect32{150, 120, 450, 620}));
    EXPECT_EQ(content->mapTo(content->window(), QPoint(0, 0)), QPoint(0, 0));
}

TEST_F(CQtMenuBarTest, AMenuShowsTheStatusOfItsCommandsWhenItOpens)
{
    QMenu* file = OpenMenu(*qtMenuBar, 129);
    ASSERT_NE(file, nullptr);
    QList<QAction*> actions = file->actions();
    // Five with the separator and the submenu's item, which are actions too.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), "Save\t" + QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText));
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_EQ(actions[1]->text().section('\t', 0, 0), "Save && Close");
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_TRUE(actions[3]->isChecked());
    EXPECT_NE(actions[4]->menu(), nullptr);
    EXPECT_TRUE(actions[0]->shortcut().isEmpty()); // keys are the menu bar's, not Qt's
    file->close();

    // The next opening asks again.
    app->answers[cmd_Save].enabled = false;
    app->answers[2542].mark = kMenuNoMark;
    file = OpenMenu(*qtMenuBar, 129);
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(ActionNamed(*file, "Save")->isEnabled());
    EXPECT_FALSE(ActionNamed(*file, "Show Grid")->isChecked());

    // A submenu asks when it opens.
    QMenu* recent = ActionNamed(*file, "Open Recent")->menu();
    // Stands in for hovering over the item: the signal is sent by hand, and the submenu refreshes
    // without being shown.
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_TRUE(recent->actions()[0]->isEnabled());
    recent->actions()[0]->trigger();
    EXPECT_EQ(gLog, std::vector<std::string>{"app obeys 2001"});
}

TEST_F(CQtMenuBarTest, AChoiceRunsOnlyWhatIsEnabledWhenItIsMade)
{
    QMenu* file = OpenMenu(*qtMenuBar, 129);
    ASSERT_NE(file, nullptr);
    QAction* save = ActionNamed(*file, "Save");
    SendClick(file, file->actionGeometry(save).center());
    EXPECT_EQ(gLog, std::vector<std::string>{"app obeys 5"});

    // Disabled after the menu opened: the stale item does nothing.
    gLog.clear();
    file = OpenMenu(*qtMenuBar, 129);
    ASSERT_NE(file, nullptr);
    app->answers[cmd_Save].enabled = false;
    // The menu was last refreshed while Save was enabled, so its action can still fire. The empty
    // log shows that the status is asked once more when the choice is made.
    ActionNamed(*file, "Save")->trigger();
    EXPECT_TRUE(gLog.empty());
}

TEST_F(CQtMenuBarTest, KeyEquivalentsWorkInEveryWindowAndAreCheckedFirst)
{
    auto field = std::make_unique<LEditText>(Pane(4001, 10, 10, 100, 22), SEditTextInfo{4001, "text"}, palette.get());
    // The palette takes ownership in the next line; this pointer is for reading the field's text
    // at the end.
    LEditText* rawField = field.get();
    palette->AdoptSubPane(std::move(field));
    // The worksheet window stays the target throughout, even when the key arrives in the palette;
    // the last check of the test relies on it.
    LCommander::SwitchTarget(worksheet.get());

    struct SCase
    {
        const char* name;
        LWindow* window;
        Qt::KeyboardModifiers modifiers;
        bool saveEnabled;
        std::vector<std::string> log;
    } cases[] = {
        {"in the window with the bar", worksheet.get(), Qt::ControlModifier, true, {"app obeys 5"}},
        {"in a palette", palette.get(), Qt::ControlModifier, true, {"app obeys 5"}},
        {"disabled now", palette.get(), Qt::ControlModifier, false, {}},
        {"another key", palette.get(), Qt::ControlModifier | Qt::AltModifier, true, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        gLog.clear();
        app->answers[cmd_Save].enabled = c.saveEnabled;
        CQtEventScript script;
        script.QtKey(*c.window, Qt::Key_S, c.modifiers);
        EventLoop::Get().PlayScript(&script);
        // Turns run until one handles nothing, so the key has been fully dealt with before the log
        // is read. The script is local to this round and has to be taken out of the loop before it
        // goes.
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
        EXPECT_EQ(gLog, c.log);
    }

    // A field of the palette with the keyboard focus: the key is still the menu's.
    gLog.clear();
    app->answers[cmd_Save].enabled = true;
    // The point (20, 20) lies inside the field, which was placed at (10, 10).
    auto* edit = qobject_cast<QLineEdit*>(HostOf(*palette)->childAt(QPoint(20, 20)));
    ASSERT_NE(edit, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)));
    QApplication::sendEvent(edit, &press);
    EXPECT_EQ(gLog, std::vector<std::string>{"app obeys 5"});
    // The field neither took the key as text nor became the target.
    EXPECT_EQ(rawField->GetDescriptor(), "text");
    EXPECT_EQ(LCommander::GetTarget(), worksheet.get());
}

// Escape closes a menu and leaves the bar with the keyboard focus, as Qt's bars do; the
// next keys are still the window's, menu keys and plain ones, and the focus goes back to
// the window's content.
TEST_F(CQtMenuBarTest, KeysAfterAMenuClosedWithEscapeReachTheWindow)
{
    // Lets the commander log plain keys as well, which the second case needs.
    app->takesAnyKey = true;
    QWidget* content = HostOf(*worksheet);
    // The focus starts in the content, so the check at the end of each round can tell that it came
    // back there from the bar.
    content->setFocus();
    struct SCase
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::vector<std::string> log;
    } cases[] = {
        {"a menu key", Qt::Key_S, Qt::ControlModifier, QString(QChar(0x13)), {"app obeys 5"}},
        {"a plain key", Qt::Key_T, Qt::NoModifier, "t", {"app key t"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        gLog.clear();
        QMenu* file = OpenMenu(*qtMenuBar, 129);
        ASSERT_NE(file, nullptr);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(file, &escape);
        ASSERT_FALSE(file->isVisible());
        // Where the window system sends the next key: the focus of the active window.
        QWidget* focus = content->window()->focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QApplication::sendEvent(focus, &press);
        EXPECT_EQ(gLog, c.log);
        EXPECT_EQ(content->window()->focusWidget(), content);
    }
}

TEST_F(CQtMenuBarTest, ACommandMayChangeTheBarWhileItsMenuSendsIt)
{
    app->onObey = [this](CommandT) {
        // Destroys the File menu while its own click is still being handled. The Qt side must not
        // touch the menu once the command has returned.
        menuBar->RemoveMenu(129).reset();
        menuBar->InstallMenu(std::make_unique<LMenu>(290, "3D"));
    };
    QMenu* file = OpenMenu(*qtMenuBar, 129);
    ASSERT_NE(file, nullptr);
    SendClick(file, file->actionGeometry(ActionNamed(*file, "Save")).center());
    // Runs the postponed deletions now, so the titles below are read after the removed menu's
    // widgets are gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gLog, std::vector<std::string>{"app obeys 5"});
    QStringList titles;
    for (QAction* action : qtMenuBar->GetQMenuBar()->actions()) {
        titles << action->text();
    }
    // The new menu is appended after the one that remained.
    EXPECT_EQ(titles, (QStringList{"Edit && View", "3D"}));
}

// Offers two commands for any click in its host.
class CTwoCommands : public LCMAttachment
{
protected:
    void AddCommands(LMenu& menu) override
    {
        AppendCommand(menu, 3101, "Copy");
        AppendSeparator(menu);
        AppendCommand(menu, 3103, "Delete & Forget");
    }
};

TEST_F(CQtMenuBarTest, AContextMenuPopsUpOnTheSecondaryButtonAndTheScriptChooses)
{
    app->answers[3101] = {};
    app->answers[3103] = {};
    worksheet->AdoptAttachment(std::make_unique<CTwoCommands>());
    struct SCase
    {
        const char* name;
        // Runs as a step of the script while the menu is open. Without one the script is empty,
        // and the menu has to close by itself with nothing chosen.
        std::function<void()> user;
        std::vector<std::string> log;
    } cases[] = {
        {"the last item clicked",
         [] {
             QMenu* menu = CQtContextMenu::GetOpenMenu();
             // A failed assertion in here leaves only the lambda; the test goes on to its log
             // check.
             ASSERT_NE(menu, nullptr);
             ASSERT_EQ(menu->actions().size(), 3);
             EXPECT_EQ(menu->actions()[2]->text(), "Delete && Forget");
             SendClick(menu, menu->actionGeometry(menu->actions()[2]).center());
         },
         {"app obeys 3103"}},
        {"Escape", [] { CQtContextMenu::GetOpenMenu()->close(); }, {}},
        {"the user went away", nullptr, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        gLog.clear();
        CQtEventScript script;
        if (c.user) {
            script.Then(c.user);
        }
        // The script goes in before the click because the click returns only once the menu has
        // closed; there is no later moment to act on it.
        EventLoop::Get().PlayScript(&script);
        SendClick(HostOf(*worksheet), QPoint(40, 40), Qt::RightButton);
        EventLoop::Get().PlayScript(nullptr);
        EXPECT_EQ(gLog, c.log);
        EXPECT_EQ(CQtContextMenu::GetOpenMenu(), nullptr);
    }
}

TEST(QtMenu, KeyEquivalentsShowAsQtKeySequences)
{
    // Builds an item whose key is given by key code, with no character, as for function and arrow
    // keys.
    auto named = [](std::uint8_t keyCode, std::uint16_t modifiers) {
        SMenuCommandItem item = MenuItem("x", 1, 0, modifiers);
        item.keyCode = keyCode;
        return item;
    };
    struct SCase
    {
        SMenuCommandItem item;
        QKeySequence keys;
    } cases[] = {
        {MenuItem("x", 1, 'S'), QKeySequence(Qt::CTRL | Qt::Key_S)},
        {MenuItem("x", 1, 'S', cmdKey | shiftKey), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {MenuItem("x", 1, '+'), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {MenuItem("x", 1, 'K', cmdKey | optionKey | controlKey),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::META | Qt::Key_K)},
        {named(vkey_F5, cmdKey), QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {named(vkey_LeftArrow, cmdKey | shiftKey), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left)},
        {MenuItem("x", 1), QKeySequence()},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CQtMenu::KeySequence(c.item), c.keys) << c.keys.toString().toStdString();
    }
    // Mac Roman texts, '&' kept literal.
    EXPECT_EQ(CQtMenu::TitleText("Caf\x8E & Co"), QString::fromUtf8("Caf\xC3\xA9 && Co"));
}
} // namespace
