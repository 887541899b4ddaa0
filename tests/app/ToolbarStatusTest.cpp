// The toolbar's buttons follow the command status as the user works, without a menu being
// opened: the program started in-process with a layout, driven through its windows' entry
// points as the window system drives them.
#include "app/ProgramFixture.h"

#include "support/TestHome.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "app/QuorvelCommands.h"
#include "app/Toolbar/CToolbarBuilder.h"
#include "platform/framework/CEventScript.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace
{
// The toolbar's buttons by their labels.
constexpr PaneIDT kUndoButton = pane_UndoButton;
constexpr PaneIDT kRedoButton = pane_RedoButton;
constexpr PaneIDT kCutButton = CommandButtonPane(txt_TBCut);
constexpr PaneIDT kClearButton = CommandButtonPane(txt_TBClear);
constexpr PaneIDT kCanvas = CBackgroundView::kPaneID;

class ToolbarStatusTest : public CProgramFixture
{
protected:
    void SetUp() override
    {
        CProgramFixture::SetUp();
        fs::copy_file(TestDataPath("layouts/golden_v5.wkst"), mLayout);
        mApp = std::make_unique<AppQuorvel>();
        mApp->ConstructProgram();
        mApp->HandleAppleEvent(ae_OpenDoc, SAppleEvent{{mLayout}});
        mWorksheetWindow = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
        mToolbar = CQVWindows::Instance().GetWindow(CQVWindows::kToolbar);
        ASSERT_NE(mWorksheetWindow, nullptr);
        ASSERT_NE(mToolbar, nullptr);
        ASSERT_TRUE(mToolbar->IsVisible());
    }

    // The steps, one a turn of the event loop, and the turns the loop has with nothing to
    // do afterwards.
    static void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    }

    // Undo, redo, cut and clear as the toolbar shows them, "+" enabled, "-" disabled.
    std::string Buttons() const
    {
        std::string shown;
        for (PaneIDT id : {kUndoButton, kRedoButton, kCutButton, kClearButton}) {
            const auto* button = dynamic_cast<const LControl*>(mToolbar->FindPaneByID(id));
            shown += button == nullptr ? '?' : button->IsEnabled() ? '+' : '-';
        }
        return shown;
    }

    // A click on an empty spot of the canvas: the arrow tool places the palette's piece there.
    void ClickEmptyCanvas(CEventScript& script) const
    {
        script.Click(*mWorksheetWindow, CEventScript::PanePoint(*mWorksheetWindow, kCanvas));
    }

    CTempFolder mFolder;
    const fs::path mLayout = mFolder / "layout.wkst";
    LWindow* mWorksheetWindow = nullptr;
    LWindow* mToolbar = nullptr;
};

TEST_F(ToolbarStatusTest, ButtonsFollowEachChangeWithoutAMenuBeingOpened)
{
    const struct
    {
        const char* step;
        std::function<void(CEventScript&)> act;
        // Undo, redo, cut, clear.
        const char* buttons;
    } cases[] = {
        {"opened", [](CEventScript&) {}, "----"},
        {"a piece placed", [this](CEventScript& script) { ClickEmptyCanvas(script); }, "+-++"},
        {"undone with the toolbar's button", [this](CEventScript& script) { script.ClickPane(*mToolbar, kUndoButton); },
         "-+--"},
        {"redone with the toolbar's button", [this](CEventScript& script) { script.ClickPane(*mToolbar, kRedoButton); },
         "+-++"},
        {"everything selected with the key",
         [this](CEventScript& script) { script.Key(*mWorksheetWindow, 0, 'a', cmdKey); }, "+-++"},
        {"deselected from the menu",
         [](CEventScript& script) {
             script.Then([] {
                 LMenuBar* menus = LMenuBar::GetCurrentMenuBar();
                 ASSERT_NE(menus, nullptr);
                 for (LMenu* menu : menus->GetBarMenus()) {
                     for (std::int16_t index = 1; index <= menu->CountItems(); ++index) {
                         if (menu->CommandFromIndex(index) == cmd_UnselectAll) {
                             ASSERT_TRUE(menus->ChooseItem(menu->GetMenuID(), index));
                             return;
                         }
                     }
                 }
                 FAIL() << "no menu item unselects all";
             });
         },
         "+---"},
        {"the selection cleared with the toolbar's button",
         [this](CEventScript& script) {
             script.Key(*mWorksheetWindow, 0, 'a', cmdKey);
             script.ClickPane(*mToolbar, kClearButton);
         },
         "+---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        CEventScript script;
        c.act(script);
        Play(script);
        EXPECT_EQ(Buttons(), c.buttons);
    }
    EXPECT_TRUE(EData.edWorksheet != nullptr && EData.edWorksheet->GetElements().empty());
}
} // namespace
