#include "TestHome.h"
#include "platform/qt/CQtTextMeasurer.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestHome::SetUp();
    int result = 0;
    {
        QApplication app(argc, argv);
        // GUI tests measure text with the fonts they draw with, as the programs do.
        CQtTextMeasurer measurer;
        TextMeasurer::Install(&measurer);
        result = RUN_ALL_TESTS();
        TextMeasurer::Install(nullptr);
    }
    TestHome::TearDown();
    return result;
}
