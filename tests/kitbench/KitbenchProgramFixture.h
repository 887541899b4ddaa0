#pragma once

#include "editor/app/App_QVE.h"
#include "editor/app/KitbenchIds.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "foundation/VKUStr/VKUStr.h"
#include "kitbench/KitbenchClasses.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtWindowHost.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"
#include "platform/system/services/IFileChooser.h"
#include "support/MenuChoice.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

// Kitbench's application object run in-process, as main runs it: its identity, services
// answering through the recorder, the preferences in the test's temporary home, and the
// editing state forgotten before and after.
class CKitbenchProgramFixture : public TKitbenchIdentity<testing::Test>
{
protected:
    void SetUp() override
    {
        TKitbenchIdentity::SetUp();
        ForgetPreferences();
        ForgetProgramState();
        mQtAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
        mQtChooser = &FileChooser::Get();
        FileChooser::Install(&FileChooser::DefaultInstance());
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        mApp.reset();
        ForgetProgramState();
        AlertService::Install(mQtAlerts);
        FileChooser::Install(mQtChooser);
        ForgetPreferences();
        VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / "en.kbe");
        TKitbenchIdentity::TearDown();
    }

    static void ForgetPreferences()
    {
        std::error_code ignored;
        std::filesystem::remove(CKBEPrefs::StandardFile(false), ignored);
    }

    static void ForgetProgramState()
    {
        UDesktop::DeleteAdoptedWindows();
        CGlobalEdData::Reset();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
    }

    // The application constructed with its preferences read, before its program steps; a
    // test may change the preferences in between.
    App_QVE& MakeProgram()
    {
        mApp = std::make_unique<App_QVE>();
        return *mApp;
    }

    // As main does it: construct (unless made already), the program's steps, then the
    // open-documents event of the file argument (when given) and the open-application event.
    void StartProgram(const std::filesystem::path* file = nullptr)
    {
        if (!mApp) {
            MakeProgram();
        }
        mApp->ConstructProgram();
        if (file != nullptr) {
            mApp->HandleAppleEvent(ae_OpenDoc, SAppleEvent{{*file}});
        }
        mApp->HandleAppleEvent(ae_OpenApp, SAppleEvent{});
        LWindow* window = mApp->MainWindow();
        ASSERT_NE(window, nullptr);
        auto* host = dynamic_cast<CQtWindowHost*>(&window->GetHost());
        ASSERT_NE(host, nullptr);
        mQMenuBar = host->GetWidget()->window()->findChild<QMenuBar*>();
        ASSERT_NE(mQMenuBar, nullptr) << "the main window carries the menu bar";
    }

    // The Qt item that sends the command, its menu opened as a click opens it; null when no
    // item sends it.
    QAction* ShownItem(CommandT command)
    {
        return mQMenuBar != nullptr ? MenuChoice::ShownItem(*mQMenuBar, command) : nullptr;
    }

    // A click on the item that sends the command; false when it is not there or disabled.
    testing::AssertionResult Choose(CommandT command)
    {
        QAction* item = ShownItem(command);
        if (item == nullptr) {
            return testing::AssertionFailure() << "no menu item sends command " << command;
        }
        if (!item->isEnabled()) {
            return testing::AssertionFailure() << "command " << command << " is disabled";
        }
        item->trigger();
        return testing::AssertionSuccess();
    }

    // Title and text of every alert shown so far, "title|text" (UTF-8 as the recorder has them).
    static std::vector<std::string> Alerts()
    {
        std::vector<std::string> out;
        for (const auto& e : CServiceRecorder::Instance().EntriesOf("alert")) {
            out.push_back(e.title + "|" + e.text);
        }
        return out;
    }

    // The texts of the Open Recent submenu's items, top down.
    std::vector<std::string> RecentMenuTexts() const
    {
        std::vector<std::string> texts;
        const LMenuBar* menus = LMenuBar::GetCurrentMenuBar();
        const LMenu* recent = menus != nullptr ? menus->FetchMenu(menu_OpenRecent) : nullptr;
        for (std::int16_t i = 1; recent != nullptr && i <= recent->CountItems(); ++i) {
            texts.push_back(recent->GetItem(i)->text);
        }
        return texts;
    }

    std::unique_ptr<App_QVE> mApp;
    QMenuBar* mQMenuBar = nullptr;

private:
    IAlertService* mQtAlerts = nullptr;
    IFileChooser* mQtChooser = nullptr;
};
