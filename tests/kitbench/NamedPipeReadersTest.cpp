// Every reader of a file whose name comes from the person or from disk, given a named pipe
// that a program waits to write into: none waits for it, none reads it, and the writer still
// waits for the reader it meant, afterwards. Opening a pipe only to see what it is would let
// the writer go on, and its first write would then find no reader ("Broken pipe").
#include "kitbench/KitbenchProgramFixture.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Preferences/CQVLegacyPrefsImporter.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/CStockImporter.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/model/SVGImport/CSVGConverter.h"
#include "editor/model/Templates/CDescriptionTemplate.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CErr/CErrorLogManager.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "platform/framework/LDragTask.h"
#include "platform/system/CPreferencesStore.h"
#include "support/NamedPipe.h"
#include "support/TestHome.h"

#include <functional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

// POSIX leaves the declaration of this variable to the program. It is passed on below so that the
// spawned tool runs in the test's own environment.
extern char** environ;

namespace
{
// The exit status of the bundle's qvmdimport run on the file; -1 when it did not exit.
int RunQvmdimport(const fs::path& file)
{
    // Named strings, because argv wants writable character pointers that stay valid until the
    // spawn has returned.
    std::string program = (Program::BundleDir() / "bin" / "qvmdimport").string();
    std::string argument = file.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself. When it is not 0 there is no child to wait for.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status. It gives -1, which no real status (0 to 255)
    // can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class NamedPipeReadersTest : public CKitbenchProgramFixture
{
};
} // namespace

// Each row of the table names a path and the code that reads it. The loop puts a pipe with a
// waiting writer at that path, runs the reader, and then asks the writer whether anything opened
// the pipe in the meantime.
TEST_F(NamedPipeReadersTest, EveryReaderOfANamedFileLeavesAWriterWaitingOnAPipeWaiting)
{
    CTempFolder folder;
    ASSERT_FALSE(Program::LogsFolder(true).empty());
    fs::path errorLog;
    // Asked for before the table is built, because the error log's row copies the path.
    ASSERT_TRUE(CErr::GetPathToErrorLog(errorLog));
    struct SReader
    {
        const char* what;
        // Where the reader looks: the pipe is made there.
        fs::path file;
        // Gets the row's own path. Readers that find their file by themselves, such as the
        // preferences, ignore it.
        std::function<void(const fs::path&)> read;
    };
    const SReader readers[] = {
        {"a layout opened", folder / "Layout.wkst",
         [](const fs::path& file) {
             CWorksheet worksheet;
             EXPECT_NE(worksheet.Load(file), CWorksheet::ELoadResult::kLoaded);
         }},
        {"a layout indexed for file search", folder / "Indexed.wkst",
         [](const fs::path& file) { EXPECT_EQ(RunQvmdimport(file), 0); }},
        {"a library looked at", folder / "Peek.rset",
         [](const fs::path& file) { EXPECT_FALSE(CRailSet::IsLibraryFile(file)); }},
        {"a library's header read", folder / "Header.rset",
         [](const fs::path& file) { EXPECT_EQ(CRailSet(file).LoadHeader(), CRailSet::kLoadNotALibrary); }},
        {"a library opened in Kitbench", folder / "Open.rset",
         [this](const fs::path& file) {
             // The program is started with the pipe as the file to open. The library pointer is
             // checked before the program is taken down, and the program's state is forgotten so
             // that the rows after this one start without it.
             StartProgram(&file);
             EXPECT_EQ(CGlobalEdData::gdRailSet, nullptr);
             mApp.reset();
             ForgetProgramState();
         }},
        {"Kitbench's preferences, read at start and written at quit", CKBEPrefs::StandardFile(true),
         [](const fs::path&) {
             // The object is made and destroyed within the lambda, so whatever either step does
             // with the file happens while the pipe is being watched.
             CKBEPrefs prefs;
             EXPECT_EQ(prefs.language, 1);
         }},
        {"the preferences store, read at start and written at quit",
         CPreferencesStore::DomainFile(Program::Identity().identifier), [](const fs::path&) { CQVPrefs prefs; }},
        {"older preferences imported", CQVLegacyPrefsImporter::File(),
         [](const fs::path&) {
             CQVPrefs prefs;
             EXPECT_NE(CQVLegacyPrefsImporter(prefs).Import(), CQVLegacyPrefsImporter::kImported);
         }},
        {"the error log offered", errorLog,
         [](const fs::path&) {
             CErrorLogManager log;
             EXPECT_TRUE(CErrorLogManager::BuildReportBody().empty());
         }},
        {"the stock read", folder / "Stock.xml",
         [](const fs::path& file) { EXPECT_FALSE(CStock::Instance()->LoadFromFile(file)); }},
        {"a stock list imported", folder / "Stock.txt",
         [](const fs::path& file) {
             // Three ways into the same file are tried on one pipe: finding out its format, and
             // both imports, which must take in 0 entries.
             EXPECT_EQ(CStockImporter::SniffFormat(file), CStockImporter::kUnknownFormat);
             CStockImporter importer(CStock::Instance());
             EXPECT_EQ(importer.ImportTextLines(file), 0);
             EXPECT_EQ(importer.ImportFromMacMove(file), 0);
         }},
        {"an SVG file imported", folder / "Shape.svg",
         [](const fs::path& file) {
             CCompositeItemGeometry element;
             EXPECT_EQ(CSVGConverter(file, &element).GetResult(), CSVGConverter::kCannotRead);
         }},
        {"a description template", folder / "DescriptionTemplate.xml",
         [](const fs::path& file) { CDescriptionTemplate described(file); }},
        {"an XML document", folder / "Document.xml",
         [](const fs::path& file) {
             // Reading the whole document and reading only its children are separate entry points,
             // so both are tried.
             EXPECT_FALSE(CXMLDocument().Read(file));
             EXPECT_EQ(CXMLDocument::ReadChildren(file, "Quorvel_Stock", [](const CXMLNode&) { return true; }),
                       CXMLDocument::EChildren::kUnreadable);
         }},
        {"a file dropped", folder / "Dropped.wkst",
         [](const fs::path& file) { EXPECT_EQ(LDragTask::FileTypeOf(file.string()), kFileTypeUnknown); }},
    };
    for (const SReader& reader : readers) {
        // The checks below are shared by all rows; the trace adds to a failure which reader it
        // was.
        SCOPED_TRACE(reader.what);
        ASSERT_FALSE(reader.file.empty());
        // The folders for the preferences and the log may not exist yet in the test's home.
        // Existing ones are left as they are.
        fs::create_directories(reader.file.parent_path());
        CNamedPipe pipe(reader.file);
        ASSERT_TRUE(pipe.Made());
        CWaitingWriter writer(reader.file);
        // Opening a pipe for writing blocks until a reader opens it. Unless the writer is already
        // waiting there, a later "not let go" would prove nothing.
        ASSERT_TRUE(writer.WaitsInItsOpen());
        CServiceRecorder::Instance().Clear();
        EXPECT_FALSE(pipe.Blocked([&] { reader.read(reader.file); }));
        // Has to come before the next check, which opens the pipe as the intended reader and so
        // lets the writer go itself.
        EXPECT_FALSE(writer.WasLetGo()) << "the reader opened the pipe";
        EXPECT_EQ(writer.ReadAsItsReader(), "written");
        // Catches code that saves by putting a new regular file in the pipe's place, which would
        // not have disturbed the writer.
        EXPECT_TRUE(fs::is_fifo(reader.file)) << "the pipe was replaced";
    }
}
