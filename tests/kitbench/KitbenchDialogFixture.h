#pragma once

// The editor's dialogs as the program shows them: the windows of Kitbench's layout file
// with the English texts, real widgets (offscreen), an open H0 library and the editor's
// preferences, and a scripted user of the modal dialog that is up. Alerts go to the
// service recorder.
#include "kitbench/KitbenchClasses.h"
#include "support/DialogScripting.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/app/UKBEClasses.h"
#include "editor/dialogs/Generators/CGeneratorDialog.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "foundation/VKUResources/VKUResources.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/framework/UTickCount.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"
#include "ui/toolkit/dialogs/UModalDialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CKitbenchDialogTest : public TKitbenchIdentity<TDialogScripting<testing::Test>>
{
protected:
    void SetUp() override
    {
        TKitbenchIdentity::SetUp();
        UTickCount::SetTestTicks(1000);
        WindowSystem::DefaultInstance().Reset();
        EventLoop::DefaultInstance().Reset();
        LCommander::SwitchTarget(nullptr);
        LCommander::SetDefaultCommander(nullptr);
        CGlobalEdData::Reset();
        ASSERT_TRUE(UseKitbenchLayouts());
        mQtAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
        CServiceRecorder::Instance().Clear();

        mLibrary = std::make_unique<CRailSet>(std::filesystem::path("Test.rset"));
        mLibrary->SetTrackGauge(16.5);
        mLibrary->SetTrackbedWidth(33.0);
        mPrefs = std::make_unique<CKBEPrefs>();
        mPrefs->rememberGeneratorValues = false;
        CGlobalEdData::gdRailSet = mLibrary.get();
        CGlobalEdData::gdPrefs = mPrefs.get();
        mApplication = std::make_unique<LApplication>();
        LCommander::SwitchTarget(mApplication.get());
        Script([] { return UModalDialog::Current(); });
        StartScript();
    }

    void TearDown() override
    {
        EndScript();
        AlertService::Install(mQtAlerts);
        UDesktop::DeleteAdoptedWindows();
        LCommander::SwitchTarget(nullptr);
        mApplication.reset();
        CGlobalEdData::Reset();
        UReanimator::SetResources(nullptr);
        UReanimator::SetReporter({});
        URegistrar::Reset();
        CLanguageResources::SetCurrent(nullptr);
        UTickCount::UseSystemClock();
        WindowSystem::DefaultInstance().Reset();
        TKitbenchIdentity::TearDown();
    }

    // The classes the editor registers, its English texts and its layout file.
    static testing::AssertionResult UseKitbenchLayouts()
    {
        URegistrar::Reset();
        UKBEClasses::RegisterClasses();
        const auto folder = Program::BundleDir() / "Language Support";
        if (!VKUStr::LoadLanguageResources(folder / "en.kbe")) {
            return testing::AssertionFailure() << "en.kbe was not read";
        }
        CLayoutResources::SError error;
        auto file = CLayoutResources::ReadFile(folder / VKUResources::kEditorLayoutFile, *CLanguageResources::Current(),
                                               &error);
        if (!file) {
            return testing::AssertionFailure() << CLayoutResources::Describe("layouts.kbe", error);
        }
        UReanimator::SetResources(file);
        return testing::AssertionSuccess();
    }

    LCommander* App() { return mApplication.get(); }

    // "title|text" of every alert so far.
    static std::vector<std::string> Alerts()
    {
        std::vector<std::string> out;
        for (const auto& e : CServiceRecorder::Instance().EntriesOf("alert")) {
            out.push_back(e.title + "|" + e.text);
        }
        return out;
    }

    // A value message as the control sends it when the user sets it.
    void Choose(PaneIDT popup, SInt32 item)
    {
        Do([popup, item](LWindow& dialog) { VKUPP::SetPopupItem(&dialog, popup, item, false); });
    }
    // Runs the check on the dialog while it is up.
    void Check(std::function<void(LWindow&)> check) { Do(std::move(check)); }

    // What an element is made of, to compare two: per component its type, both joints
    // (position, angle, allowed) and its box, to a thousandth.
    static std::string Shape(CCompositeItemGeometry& element)
    {
        std::string out;
        char buffer[200];
        for (int i = 0; i < element.GetNumberOfBIGs(); ++i) {
            CBasicItemGeometry* c = element.GetBIGAtIndex(i);
            DRect box;
            c->CalcBoundingBox(box, 1.0, 0.0);
            std::snprintf(buffer, sizeof buffer, "[%d box %.3f %.3f %.3f %.3f", int(c->GetType()), box.left + 0.0,
                          box.top + 0.0, box.right + 0.0, box.bottom + 0.0);
            out += buffer;
            std::vector<CJoint*> joints;
            c->GetJoints(element.GetPosition(), element.GetAngle(), CGradeVector::ZeroGrade, joints, true);
            for (std::size_t n = 0; n < joints.size() && n < 2; ++n) {
                const CPoint p = joints[n]->GetAbsolutePos();
                std::snprintf(buffer, sizeof buffer, " j%zu %.3f %.3f %.3f %d", n, p.x + 0.0, p.y + 0.0,
                              joints[n]->GetAngle() + 0.0, c->IsJointAllowed(int(n)) ? 1 : 0);
                out += buffer;
            }
            out += "]";
        }
        return out;
    }

    std::unique_ptr<CRailSet> mLibrary;
    std::unique_ptr<CKBEPrefs> mPrefs;
    std::unique_ptr<LApplication> mApplication;

private:
    IAlertService* mQtAlerts = nullptr;
};
