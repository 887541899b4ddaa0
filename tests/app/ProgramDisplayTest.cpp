#include "support/TestHome.h"

#include "platform/system/Program.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

// The program itself on a machine without a display: one line that says what it needs, and a
// failure status, not Qt's abort.
TEST(ProgramDisplayTest, WithoutADisplayTheProgramSaysItNeedsADesktopAndFails)
{
    const fs::path program = Program::BundleDir() / "bin" / "quorvel";
    ASSERT_TRUE(fs::exists(program)) << program;
    CTempFolder runtime;
    fs::permissions(runtime.Path(), fs::perms::owner_all, fs::perm_options::replace);
    const struct
    {
        const char* what;
        const char* display;
        const char* platform;
        QStringList arguments;
    } cases[] = {
        {"no display set", nullptr, nullptr, {}},
        {"a display nobody serves", ":4093", nullptr, {}},
        {"the window system asked for by argument", nullptr, "offscreen", {"-platform", "xcb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
            environment.remove(variable);
        }
        if (c.display) {
            environment.insert("DISPLAY", c.display);
        }
        if (c.platform) {
            environment.insert("QT_QPA_PLATFORM", c.platform);
        }
        // No other running program may take the start over.
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.Path().string()));
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(program.string()), c.arguments);
        ASSERT_TRUE(process.waitForStarted());
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            FAIL() << "the program went on running";
        }
        const std::string output = process.readAll().toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(process.exitCode(), EXIT_FAILURE) << output;
        EXPECT_NE(output.find("needs a graphical desktop"), std::string::npos) << output;
        EXPECT_NE(output.find("xvfb-run"), std::string::npos) << output;
        EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line:\n" << output;
    }
}
