#pragma once

#include "support/ProgramState.h"

#include "app/AppQuorvel.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/CPreferencesStore.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// The program's application object run in-process, as main runs it: services answer through
// the recorder, the preferences live in the test's temporary home, and the program's state
// is forgotten before and after.
class CProgramFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ForgetPreferences();
        ForgetProgramState();
        mQtAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        mApp.reset();
        ForgetProgramState();
        AlertService::Install(mQtAlerts);
        AppQuorvel::SetSystemCheck({});
        ForgetPreferences();
        // Later tests read the English texts of the bundle.
        VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / "en.qv");
    }

    static void ForgetPreferences()
    {
        std::filesystem::remove(CPreferencesStore::DomainFile(Program::Identity().identifier, false));
        CPreferencesStore::DiscardPendingWrites();
    }

    std::unique_ptr<AppQuorvel> mApp;
    IAlertService* mQtAlerts = nullptr;
};
