#pragma once

// What the benchmarks of the planner's windows share: an offscreen Qt application with the
// programs' services and text measurer, preferences in a temporary home of the run's own
// rather than the user's, and the bundle's English texts, classes and window layouts.
#include "bench/BenchSupport.h"

#include "platform/framework/ITextMeasurer.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "tests/support/PlannerClassStandIns.h"
#include "ui/canvas/UCanvasClasses.h"

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

class CBenchPlanner
{
public:
    // The bundle of the build tree unless QV_BUNDLE_DIR names one.
    CBenchPlanner(int& argc, char** argv, const std::string& name)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("QV_BUNDLE_DIR")) {
            const auto exe = std::filesystem::read_symlink("/proc/self/exe");
            qputenv("QV_BUNDLE_DIR", (exe.parent_path().parent_path() / "bundle").string().c_str());
        }
        mHome = std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()));
        for (const char* dir : {"config", "data", "state"}) {
            std::filesystem::create_directories(mHome / dir);
        }
        qputenv("XDG_CONFIG_HOME", (mHome / "config").string().c_str());
        qputenv("XDG_DATA_HOME", (mHome / "data").string().c_str());
        qputenv("XDG_STATE_HOME", (mHome / "state").string().c_str());
        mApplication = std::make_unique<QApplication>(argc, argv);
        UQtStartup::AfterApplicationCreated();
        mMeasurer = std::make_unique<CQtTextMeasurer>();
        TextMeasurer::Install(mMeasurer.get());
        mServices = std::make_unique<CQtServices>(true);
        auto texts = std::make_shared<CLanguageResources>();
        BenchSupport::Require(texts->Load(Program::BundleDir() / "Language Support" / "en.qv"));
        CLanguageResources::SetCurrent(texts);
        URegistrar::RegisterStandardClasses();
        UCanvasClasses::RegisterClasses();
        // The program's own panes as plain stand-ins; a benchmark that needs one registers it.
        RegisterPlannerDialogStandIns();
        CLayoutResources::SError error;
        auto layouts =
            CLayoutResources::ReadFile(Program::BundleDir() / "Language Support" / "layouts.qv", *texts, &error);
        BenchSupport::Require(layouts != nullptr);
        UReanimator::SetResources(layouts);
    }

    ~CBenchPlanner()
    {
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CLanguageResources::SetCurrent(nullptr);
        mServices.reset();
        TextMeasurer::Install(nullptr);
        mMeasurer.reset();
        mApplication.reset();
        std::filesystem::remove_all(mHome);
    }

    CBenchPlanner(const CBenchPlanner&) = delete;
    CBenchPlanner& operator=(const CBenchPlanner&) = delete;

    // The run's own folder, removed at the end.
    const std::filesystem::path& Home() const { return mHome; }

private:
    std::filesystem::path mHome;
    std::unique_ptr<QApplication> mApplication;
    std::unique_ptr<CQtTextMeasurer> mMeasurer;
    std::unique_ptr<CQtServices> mServices;
};
