#pragma once

#include "app/ProgramFixture.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "app/AppQuorvel.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/qt/CQtWindowHost.h"
#include "support/MenuChoice.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

// The program started as main starts it with a layout on its command line, used through the
// menus of its menu bar as a click on an item uses them.
class CProgramMenusFixture : public CProgramFixture
{
protected:
    void TearDown() override
    {
        CProgramFixture::TearDown();
        CWSJointsManager::ResetForTesting();
        CLayer::ConfigureLayerNameResolver(nullptr);
    }

    // As main does it with a file argument: construct, the program's steps, then the file's
    // open-documents event, which starts the program first.
    void StartProgramWith(const std::filesystem::path& file)
    {
        mApp = std::make_unique<AppQuorvel>();
        mApp->ConstructProgram();
        mApp->HandleAppleEvent(ae_OpenDoc, SAppleEvent{{file}});
        LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
        ASSERT_NE(window, nullptr);
        auto* host = dynamic_cast<CQtWindowHost*>(&window->GetHost());
        ASSERT_NE(host, nullptr);
        mQMenuBar = host->GetWidget()->window()->findChild<QMenuBar*>();
        ASSERT_NE(mQMenuBar, nullptr) << "the worksheet window carries the menu bar";
    }

    // A click on the menu item that sends the command: the first item with it, in the menus
    // of the bar from left to right, then in the submenus. False when it is not there or
    // disabled.
    testing::AssertionResult Choose(CommandT command)
    {
        if (LMenuBar::GetCurrentMenuBar() == nullptr || mQMenuBar == nullptr) {
            return testing::AssertionFailure() << "no menu bar";
        }
        QAction* item = MenuChoice::ShownItem(*mQMenuBar, command);
        if (item == nullptr) {
            return testing::AssertionFailure() << "no menu item sends command " << command << ", or it is not shown";
        }
        if (!item->isEnabled()) {
            return testing::AssertionFailure() << "command " << command << " is disabled";
        }
        item->trigger();
        return testing::AssertionSuccess();
    }

    static CWorksheet& OpenWorksheet()
    {
        EXPECT_NE(EData.edWorksheet, nullptr);
        return *EData.edWorksheet;
    }

    QMenuBar* mQMenuBar = nullptr;
};
