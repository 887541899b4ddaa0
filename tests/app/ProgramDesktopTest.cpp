// The desktop's view of the program: its entry passes the validator, and with the file-type
// package installed a layout without an extension is recognised by its magic.
#include "support/ChildProcess.h"
#include "support/TestHome.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <tuple>

namespace fs = std::filesystem;

namespace
{
fs::path DesktopFolder()
{
    return TestDataPath().parent_path().parent_path() / "resources" / "desktop";
}

// Runs a tool of the system; its exit status and what it wrote, or nothing when it is not
// installed.
std::optional<std::pair<int, std::string>> RunTool(const QString& tool, const QStringList& arguments)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return std::make_pair(-1, std::string("timed out"));
    }
    return std::make_pair(process.exitCode(), process.readAll().toStdString());
}

// The MIME type the shared database gives a file when the data folder holds our package.
std::string MimeTypeWithPackage(const fs::path& dataHome, const fs::path& file)
{
    const auto type = ChildProcess::Run([&] {
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        return QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string())).name().toStdString();
    });
    return type.value_or("(the child failed)");
}
} // namespace

TEST(ProgramDesktopTest, TheDesktopEntriesPassTheValidatorAndOpenTheirFileArgument)
{
    // Each program's entry: its file, the program it runs, the file type it opens.
    const std::tuple<const char*, const char*, const char*> entries[] = {
        {"quorvel.desktop", "quorvel", "application/x-quorvel-layout"},
        {"kitbench.desktop", "kitbench", "application/x-quorvel-railset"}};
    for (const auto& [name, program, type] : entries) {
        const fs::path entry = DesktopFolder() / name;
        const auto result = RunTool("desktop-file-validate", {QString::fromStdString(entry.string())});
        ASSERT_TRUE(result.has_value()) << "desktop-file-validate is not installed (scripts/install-deps.sh)";
        EXPECT_EQ(result->first, 0) << result->second;
        EXPECT_EQ(result->second, "") << name;

        std::ifstream in(entry);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("\nExec=" + std::string(program) + " %f\n"), std::string::npos) << name;
        EXPECT_NE(text.find("\nMimeType=" + std::string(type) + ";\n"), std::string::npos) << name;
        EXPECT_NE(text.find("\nIcon=quorvel\n"), std::string::npos) << name;
    }
    EXPECT_TRUE(fs::exists(DesktopFolder() / "quorvel.svg"));
}

TEST(ProgramDesktopTest, TheFileTypesRecogniseLayoutsAndLibrariesByTheirMagic)
{
    CTempFolder data;
    fs::create_directories(data / "mime" / "packages");
    fs::copy_file(DesktopFolder() / "quorvel-mime.xml", data / "mime" / "packages" / "quorvel.xml");
    const auto update = RunTool("update-mime-database", {QString::fromStdString((data / "mime").string())});
    ASSERT_TRUE(update.has_value()) << "update-mime-database is not installed (scripts/install-deps.sh)";
    ASSERT_EQ(update->first, 0) << update->second;

    CTempFolder files;
    const struct
    {
        const char* name;
        const char* bytes;
        const char* type;
    } cases[] = {
        {"layout", "WkSt\0\0\0\5", "application/x-quorvel-layout"},
        {"plan.wkst", "WkSt\0\0\0\5", "application/x-quorvel-layout"},
        {"library", "RSet\0\0\0\2", "application/x-quorvel-railset"},
        {"tracks.rset", "RSet\0\0\0\2", "application/x-quorvel-railset"},
    };
    for (const auto& c : cases) {
        std::ofstream(files / c.name, std::ios::binary).write(c.bytes, 8);
        EXPECT_EQ(MimeTypeWithPackage(data.Path(), files / c.name), c.type) << c.name;
    }
    // Other bytes under no known name are not taken for ours.
    std::ofstream(files / "notes", std::ios::binary).write("Wk St...", 8);
    EXPECT_NE(MimeTypeWithPackage(data.Path(), files / "notes"), "application/x-quorvel-layout");
}
