#include "TestHome.h"
#include "XvfbServer.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

// A test binary that needs a real window system names its platform plug-in here (it runs
// under Xvfb); the others run offscreen.
extern const char* QVTestWindowSystem() __attribute__((weak));
// What a test binary sets up before the application object exists (the OpenGL format of
// the binary of the 3D view), when it defines this.
extern void QVTestBeforeApplication() __attribute__((weak));

namespace
{
// X's keyboard library reads atom names with strndup from buffers without a terminator,
// which AddressSanitizer's strict string checks take for overflows: a binary on a real X
// server runs again without them.
void RunWithoutStrictStringChecks(char** argv)
{
    const char* options = std::getenv("ASAN_OPTIONS");
    if (options == nullptr || std::strstr(options, "strict_string_checks=1") == nullptr ||
        std::strstr(options, "strict_string_checks=0") != nullptr) {
        return;
    }
    std::string relaxed = std::string(options) + ":strict_string_checks=0";
    setenv("ASAN_OPTIONS", relaxed.c_str(), 1);
    execv("/proc/self/exe", argv);
}
} // namespace

int main(int argc, char** argv)
{
    if (QVTestWindowSystem != nullptr) {
        RunWithoutStrictStringChecks(argv);
    }
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestHome::SetUp();
    CXvfbServer xvfb;
    if (QVTestWindowSystem != nullptr) {
        qputenv("QT_QPA_PLATFORM", QVTestWindowSystem());
        if (qEnvironmentVariableIsEmpty("DISPLAY") && !xvfb.Start()) {
            return 1;
        }
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // ctest lists a binary's tests without the tests' environment: stay headless then too.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (QVTestBeforeApplication != nullptr) {
        QVTestBeforeApplication();
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        UQtStartup::AfterApplicationCreated();
        // GUI tests measure text with the fonts they draw with, as the programs do.
        CQtTextMeasurer measurer;
        TextMeasurer::Install(&measurer);
        // Windows and controls are Qt widgets; modal loops play the tests' scripts.
        CQtServices services(true);
        result = RUN_ALL_TESTS();
        TextMeasurer::Install(nullptr);
    }
    TestHome::TearDown();
    return result;
}
