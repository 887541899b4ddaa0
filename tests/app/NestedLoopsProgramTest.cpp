// A handler that waits in a nested event loop (for the mouse to move, in a drag, a marquee, a
// contextual menu) while the events inside it take away what it works on: the layout closed,
// opened or made anew, the palette's library changed or the palette remade. The program as
// main starts it, the mouse through the windows' own events; the action runs as a step of the
// script, inside the loop. Each must end without touching what went (the sanitizers see it)
// and leave the program as the action left it.
#include "app/ProgramMenusFixture.h"

#include "support/TestHome.h"

#include "Source/Layouts/CDDItem.h"
#include "app/Palette/CRSPalette.h"
#include "app/Palette/CRSPaletteControl.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/StNestedLoop.h"
#include "platform/qt/CQtContextMenu.h"
#include "platform/qt/CQtEventScript.h"
#include "ui/canvas/Canvas/CBackgroundView.h"

#include <QAction>
#include <QMenu>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
class NestedLoopsProgramTest : public CProgramMenusFixture
{
protected:
    void SetUp() override
    {
        CProgramMenusFixture::SetUp();
        // Two straights S230 of the sample H0 library, 300 mm apart.
        fs::copy_file(TestDataPath("layouts/two_straights_apart_v5.wkst"), mLayout);
        fs::copy_file(TestDataPath("layouts/two_straights_apart_v5.wkst"), mOther);
        ASSERT_NO_FATAL_FAILURE(StartProgramWith(mLayout));
        ASSERT_EQ(Elements().size(), 2u);
    }

    void TearDown() override
    {
        EventLoop::Get().PlayScript(nullptr);
        CProgramMenusFixture::TearDown();
    }

    struct SAction
    {
        const char* name;
        std::function<void()> run;
    };

    // What may run inside the loop and take the handler's objects away.
    std::vector<SAction> LayoutActions()
    {
        return {{"New", [this] { EXPECT_TRUE(Choose(cmd_New)); }},
                {"Open", [this] { mApp->HandleAppleEvent(ae_OpenDoc, SAppleEvent{{mOther}}); }},
                {"Close", [this] { EXPECT_TRUE(Choose(cmd_Close)); }}};
    }
    std::vector<SAction> PaletteActions()
    {
        std::vector<SAction> actions = LayoutActions();
        actions.push_back({"another scale's library", [] { ChooseScale("N"); }});
        actions.push_back({"the library reloaded", [this] { mApp->HandlePaletteAction(CRSPalette::kActionReload); }});
        actions.push_back(
            {"the palette remade upright", [this] { mApp->HandlePaletteAction(CRSPalette::kActionVertical); }});
        return actions;
    }

    static const std::vector<CDDItem*>& Elements() { return OpenWorksheet().GetElements(); }
    static LWindow& Window(std::int32_t id)
    {
        LWindow* window = CQVWindows::Instance().GetWindow(id);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static LWindow& Palette() { return Window(CQVWindows::kRailsetPalette); }
    static LWindow& Sheet() { return Window(CQVWindows::kWorksheetWindow); }

    // Another scale in the palette's scale menu: its first library comes.
    static void ChooseScale(const std::string& name)
    {
        auto* popup = dynamic_cast<LPopupButton*>(Palette().FindPaneByID(CRSPalette::kScalePopup));
        ASSERT_NE(popup, nullptr);
        for (std::int32_t item = 1; item <= std::int32_t(popup->GetMenuItems().size()); ++item) {
            if (popup->GetMenuItemText(item).rfind(name + " ", 0) == 0) {
                popup->SetCurrentMenuItem(item);
                return;
            }
        }
        ADD_FAILURE() << "the palette offers no scale " << name;
    }

    // The middle of an element's track, where a click hits it.
    static SPoint32 ElementPoint(CDDItem& pane) { return SheetPoint(Centre(&pane)); }

    // A move and the release, sent at once to the window there is now: the one pressed may
    // have gone.
    static void MoveAndRelease(LWindow& window, const SPoint32& at)
    {
        CQtEventScript gesture;
        gesture.QtMouseMove(window, at);
        gesture.QtMouseRelease(window, at);
        while (gesture.PlayNext()) {
        }
    }

    static void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
        // What waited for the loops (the old palette, closed windows) goes now.
        StNestedLoop::RunDeferred();
    }

    // The program answers after the action: a new layout is usable, the palette offers pieces.
    void ExpectUsable(const char* action)
    {
        SCOPED_TRACE(action);
        EXPECT_FALSE(StNestedLoop::IsRunning());
        EXPECT_EQ(EData.edDragTask, nullptr);
        EXPECT_EQ(CDDItem::CountDetachedItems(), 0u);
        if (std::string(action) == "Close") {
            EXPECT_EQ(EData.edWorksheet, nullptr);
            EXPECT_TRUE(Choose(cmd_New));
        }
        ASSERT_NE(EData.edWorksheet, nullptr);
        EXPECT_NE(Palette().FindPaneByID(CRSPalette::kFirstControl), nullptr) << "the palette offers pieces";
        EXPECT_TRUE(Palette().IsShown());
    }

    // Back to the first layout, for the next row.
    void Reopen()
    {
        // What the row changed is not kept.
        EData.edModified = false;
        mApp->HandleAppleEvent(ae_OpenDoc, SAppleEvent{{mLayout}});
        ASSERT_NE(EData.edWorksheet, nullptr);
        ASSERT_EQ(Elements().size(), 2u);
    }

    CTempFolder mFolder;
    const fs::path mLayout = mFolder / "Layout.wkst";
    const fs::path mOther = mFolder / "Other.wkst";
};

// A click on a piece of the palette waits for the mouse to move (a drag) or come up; the
// palette is rebuilt meanwhile. The click then ends, dragging no piece that went.
TEST_F(NestedLoopsProgramTest, APiecesClickEndsWhenThePaletteIsRebuiltWhileItWaits)
{
    for (const SAction& action : PaletteActions()) {
        SCOPED_TRACE(action.name);
        const SPoint32 piece = CEventScript::PanePoint(Palette(), CRSPalette::kFirstControl);
        LWindow& palette = Palette();
        CQtEventScript script;
        script.QtMousePress(palette, piece);
        script.Then(action.run);
        // Moved past the slop: a drag of the piece would begin.
        script.Then([piece] { MoveAndRelease(Palette(), SPoint32{piece.h + 10, piece.v - 10}); });
        Play(script);
        ExpectUsable(action.name);
        EXPECT_TRUE(Elements().empty() || Elements().size() == 2u) << "nothing added by the click";
        Reopen();
    }
}

// The same while a piece is dragged from the palette: the drag goes on with its own copy of
// the piece and ends where it is let go.
TEST_F(NestedLoopsProgramTest, APiecesDragEndsWhenThePaletteIsRebuiltMeanwhile)
{
    for (const SAction& action : PaletteActions()) {
        SCOPED_TRACE(action.name);
        LWindow& palette = Palette();
        const SPoint32 piece = CEventScript::PanePoint(palette, CRSPalette::kFirstControl);
        CQtEventScript script;
        script.QtMousePress(palette, piece);
        script.QtMouseMove(palette, SPoint32{piece.h + 8, piece.v - 8});
        script.QtMouseMove(palette, SPoint32{piece.h + 20, piece.v - 60});
        script.Then(action.run);
        script.Then([piece] { MoveAndRelease(Palette(), SPoint32{piece.h + 30, piece.v - 80}); });
        Play(script);
        ExpectUsable(action.name);
        Reopen();
    }
}

// The palette's action menu is up while the palette is remade (upright): the item chosen then
// does nothing, the new palette stays as it is.
TEST_F(NestedLoopsProgramTest, AnActionChosenInTheMenuOfAPaletteRemadeMeanwhileDoesNothing)
{
    LWindow& palette = Palette();
    CQtEventScript script;
    script.QtClickPane(palette, CRSPalette::kActionMenuButton);
    script.Then([this] { mApp->HandlePaletteAction(CRSPalette::kActionVertical); });
    script.Then([] {
        QMenu* menu = CQtContextMenu::GetOpenMenu();
        ASSERT_NE(menu, nullptr);
        for (QAction* item : menu->actions()) {
            // Back to the palette across the window, were the choice still taken.
            if (item->text() == QStringLiteral("Horizontal Palette")) {
                item->trigger();
                return;
            }
        }
        ADD_FAILURE() << "the action menu offers no horizontal palette";
    });
    Play(script);
    ExpectUsable("the palette remade");
    LWindow* shown = CQVWindows::Instance().GetWindow(CQVWindows::kRailsetPalette);
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->GetFrameSize().height, shown->GetFrameSize().width) << "the palette stays upright";
}

// A click on an element waits for the mouse to move; its layout goes meanwhile.
TEST_F(NestedLoopsProgramTest, AnElementsClickEndsWhenItsLayoutGoesWhileItWaits)
{
    std::vector<SAction> actions = LayoutActions();
    actions.push_back({"the element deleted", [this] {
                           for (CDDItem* pane : Elements()) {
                               pane->Select(1);
                           }
                           EXPECT_TRUE(Choose(cmd_Clear));
                       }});
    for (const SAction& action : actions) {
        SCOPED_TRACE(action.name);
        LWindow& sheet = Sheet();
        const SPoint32 at = ElementPoint(*Elements()[0]);
        CQtEventScript script;
        script.QtMousePress(sheet, at);
        script.Then(action.run);
        script.QtMouseRelease(sheet, at);
        Play(script);
        if (std::string(action.name) == "the element deleted") {
            EXPECT_TRUE(Elements().empty());
        } else {
            ExpectUsable(action.name);
        }
        Reopen();
    }
}

// An element being dragged leaves its layout for the drag; the layout goes meanwhile. The drag
// ends there, and the dragged panes go with their layout, dropped into none.
TEST_F(NestedLoopsProgramTest, AnElementsDragEndsWhenItsLayoutGoesMeanwhile)
{
    for (const SAction& action : LayoutActions()) {
        SCOPED_TRACE(action.name);
        LWindow& sheet = Sheet();
        const SPoint32 at = ElementPoint(*Elements()[0]);
        CQtEventScript script;
        script.QtMousePress(sheet, at);
        script.QtMouseMove(sheet, SPoint32{at.h + 10, at.v + 10});
        script.QtMouseMove(sheet, SPoint32{at.h + 30, at.v + 30});
        script.Then(action.run);
        script.QtMouseMove(sheet, SPoint32{at.h + 40, at.v + 40});
        script.QtMouseRelease(sheet, SPoint32{at.h + 40, at.v + 40});
        Play(script);
        ExpectUsable(action.name);
        if (EData.edWorksheet != nullptr && std::string(action.name) != "Open") {
            EXPECT_TRUE(Elements().empty()) << "nothing of the old layout dropped into the new one";
        }
        Reopen();
    }
}

// A marquee drawn on the canvas while its layout goes.
TEST_F(NestedLoopsProgramTest, AMarqueeEndsWhenItsLayoutGoesMeanwhile)
{
    for (const SAction& action : LayoutActions()) {
        SCOPED_TRACE(action.name);
        LWindow& sheet = Sheet();
        const SPoint32 at = SheetPoint(5.0, 5.0);
        CQtEventScript script;
        script.QtMousePress(sheet, at);
        script.QtMouseMove(sheet, SPoint32{at.h + 20, at.v + 20});
        script.Then(action.run);
        script.QtMouseMove(sheet, SPoint32{at.h + 200, at.v + 200});
        script.QtMouseRelease(sheet, SPoint32{at.h + 200, at.v + 200});
        Play(script);
        ExpectUsable(action.name);
        Reopen();
    }
}

// The contextual menu of an element is up while the element's layout goes: the command chosen
// then finds no element and does nothing.
TEST_F(NestedLoopsProgramTest, AContextualMenusCommandFindsNoElementWhenItsLayoutWentMeanwhile)
{
    for (const SAction& action : LayoutActions()) {
        SCOPED_TRACE(action.name);
        LWindow& sheet = Sheet();
        const SPoint32 at = ElementPoint(*Elements()[0]);
        CQtEventScript script;
        script.QtMousePress(sheet, at, Qt::MetaModifier);
        script.Then(action.run);
        script.Then([] {
            QMenu* menu = CQtContextMenu::GetOpenMenu();
            ASSERT_NE(menu, nullptr);
            for (QAction* item : menu->actions()) {
                if (item->text() == QStringLiteral("Delete")) {
                    item->trigger();
                    return;
                }
            }
            // Without the item, the menu closes without a choice.
            menu->hide();
        });
        Play(script);
        ExpectUsable(action.name);
        Reopen();
    }
}
} // namespace
