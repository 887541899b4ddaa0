#include "support/TestHome.h"

#include "platform/system/Program.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// An X client's answer, its first line.
QString FirstLineOf(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n').value(0).trimmed();
}

bool PreferencesWrittenBelow(const fs::path& folder)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".conf" && fs::file_size(it->path(), error) > 0) {
            return true;
        }
    }
    return false;
}
} // namespace

// The program as the user starts it, on this binary's X server: it opens the layout named on
// its command line in its worksheet window, and Ctrl+Q there ends it with status 0 and its
// preferences written.
TEST(ProgramOnXTest, OpensTheLayoutItIsGivenAndCtrlQEndsItWithThePreferencesWritten)
{
    const fs::path program = Program::BundleDir() / "bin" / "quorvel";
    ASSERT_TRUE(fs::exists(program)) << program;
    CTempFolder folder;
    const fs::path layout = folder / "shown.wkst";
    fs::copy_file(TestDataPath("layouts/golden_v5.wkst"), layout);
    const fs::path config = qEnvironmentVariable("XDG_CONFIG_HOME").toStdString();
    ASSERT_FALSE(config.empty());
    ASSERT_FALSE(PreferencesWrittenBelow(config));

    QProcess quorvel;
    quorvel.setProcessChannelMode(QProcess::ForwardedChannels);
    quorvel.start(QString::fromStdString(program.string()), {QString::fromStdString(layout.string())});
    ASSERT_TRUE(quorvel.waitForStarted(10000));

    const QString window =
        FirstLineOf("xdotool", {"search", "--sync", "--onlyvisible", "--name", "shown\\.wkst"});
    ASSERT_FALSE(window.isEmpty()) << "no window names the layout";
    QProcess::execute("xdotool", {"windowfocus", "--sync", window});
    QProcess::execute("xdotool", {"key", "--clearmodifiers", "ctrl+q"});

    ASSERT_TRUE(quorvel.waitForFinished(30000)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(quorvel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(quorvel.exitCode(), 0);
    EXPECT_TRUE(PreferencesWrittenBelow(config));
}
