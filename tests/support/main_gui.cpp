#include "TestHome.h"
#include "XvfbServer.h"
#include "platform/qt/CQtServices.h"
#include "platform/qt/CQtTextMeasurer.h"
#include "platform/qt/UQtStartup.h"

#include <QApplication>
#include <gtest/gtest.h>

// A test binary that needs a real window system names its platform plug-in here (it runs
// under Xvfb); the others run offscreen.
extern const char* QVTestWindowSystem() __attribute__((weak));

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestHome::SetUp();
    CXvfbServer xvfb;
    if (QVTestWindowSystem != nullptr) {
        qputenv("QT_QPA_PLATFORM", QVTestWindowSystem());
        if (qEnvironmentVariableIsEmpty("DISPLAY") && !xvfb.Start()) {
            return 1;
        }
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
