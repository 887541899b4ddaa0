#pragma once

// What the benchmarks of the program's windows share: an offscreen Qt application on the
// bundle of the build tree, with folders of its own rather than the user's, the Qt services
// and text measurer, the English texts, the toolkit's and canvas's classes and the program's
// window layouts; all undone again when it goes.
#include "bench/BenchSupport.h"

#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "ui/canvas/UCanvasClasses.h"

#include <QApplication>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

class CBenchWindows
{
public:
    // name: the benchmark's, for its temporary folder.
    CBenchWindows(int& argc, char** argv, const std::string& name)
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

        mApplication.emplace(argc, argv);
        UQtStartup::AfterApplicationCreated();
        TextMeasurer::Install(&mMeasurer);
        mServices.emplace(true);
        auto texts = std::make_shared<CLanguageResources>();
        BenchSupport::Require(texts->Load(Program::BundleDir() / "Language Support" / "en.qv"));
        CLanguageResources::SetCurrent(texts);
        URegistrar::RegisterStandardClasses();
        UCanvasClasses::RegisterClasses();
        CLayoutResources::SError error;
        auto layouts =
            CLayoutResources::ReadFile(Program::BundleDir() / "Language Support" / "layouts.qv", *texts, &error);
        BenchSupport::Require(layouts != nullptr);
        UReanimator::SetResources(layouts);
    }

    ~CBenchWindows()
    {
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CLanguageResources::SetCurrent(nullptr);
        mServices.reset();
        TextMeasurer::Install(nullptr);
        mApplication.reset();
        std::filesystem::remove_all(mHome);
    }

    CBenchWindows(const CBenchWindows&) = delete;
    CBenchWindows& operator=(const CBenchWindows&) = delete;

    // A folder the benchmark may fill; removed at the end.
    const std::filesystem::path& Home() const { return mHome; }

private:
    std::filesystem::path mHome;
    std::optional<QApplication> mApplication;
    CQtTextMeasurer mMeasurer;
    std::optional<CQtServices> mServices;
};
