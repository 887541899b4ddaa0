// Saves of a layout, a track library and the stock that meet a full disk or are killed half
// way: the user learns why, and the folder holds the old or the new file and nothing else.
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Layouts/CLayoutFile.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"
#include "support/ChildProcess.h"
#include "support/WorksheetFixture.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace
{
// One kind of document the program saves.
struct SDocument
{
    const char* name;
    const char* fileName;
    // Makes the document anew with the number of pieces.
    std::function<void(int pieces)> make;
    std::function<bool(const fs::path&)> save;
    // The pieces the file holds when it reads whole; nothing otherwise.
    std::function<std::optional<int>(const fs::path&)> piecesIn;
};

std::size_t CountItems(const fs::path& folder)
{
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

class SafeSavesTest : public WorksheetFixture
{
protected:
    // Circles on a grid inside the worksheet.
    static void MakeLayout(int pieces)
    {
        EData.ResetForTesting();
        CWSJointsManager::ResetForTesting();
        EData.edWorksheet = std::make_unique<CWorksheet>();
        const auto circle = ElementBuilders::Circle(10.0);
        for (int i = 0; i < pieces; ++i) {
            Add(*circle, 50.0 + 60.0 * (i % 40), 50.0 + 60.0 * (i / 40));
        }
    }

    static std::optional<int> PiecesInLayout(const fs::path& file)
    {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) {
            return std::nullopt;
        }
        CWorksheet read;
        CLayoutFile::SReadReport report;
        CLayoutFile::Read(in, read, report);
        std::fclose(in);
        return report.outcome == CLayoutFile::EOutcome::kRead ? std::optional(report.read) : std::nullopt;
    }

    void MakeLibrary(int pieces)
    {
        mLibrary = std::make_unique<CRailSet>(fs::path());
        for (int i = 0; i < pieces; ++i) {
            mLibrary->GetElements().push_back(ElementBuilders::StraightElement(188, "G" + std::to_string(i)));
        }
    }

    static std::optional<int> PiecesInLibrary(const fs::path& file)
    {
        CRailSet read(file);
        return read.Load() == CRailSet::kLoadOK ? std::optional(read.GetNumberOfElements()) : std::nullopt;
    }

    void MakeStock(int pieces)
    {
        mStock = std::make_unique<CStock>();
        for (int i = 0; i < pieces; ++i) {
            auto e = ElementBuilders::StraightElement(188, "G" + std::to_string(i));
            e->SetRailsetName("Lib");
            auto entry = std::make_unique<CCountedCIG>(e.get(), 2);
            mStock->AddElement(entry);
        }
    }

    static std::optional<int> PiecesInStock(const fs::path& file)
    {
        CXMLDocument read;
        if (!read.Read(file)) {
            return std::nullopt;
        }
        const std::string text = ReadFileText(file);
        int items = 0;
        for (std::size_t at = text.find("<StockItem>"); at != std::string::npos;
             at = text.find("<StockItem>", at + 1)) {
            ++items;
        }
        return items;
    }

    std::vector<SDocument> Documents()
    {
        return {
            {"layout", "Layout.wkst", MakeLayout, [](const fs::path& file) { return Worksheet().Save(&file); },
             PiecesInLayout},
            {"library", "Library.rset", [this](int pieces) { MakeLibrary(pieces); },
             [this](const fs::path& file) {
                 // Only the library editor saves libraries: its texts, while it does.
                 const auto planner = CLanguageResources::Current();
                 VKUStr::LoadLanguageResources(Program::BundleDir() / "Language Support" / "en.kbe");
                 mLibrary->SetFile(file);
                 const bool saved = mLibrary->Save();
                 CLanguageResources::SetCurrent(planner);
                 return saved;
             },
             PiecesInLibrary},
            {"stock", "Stock.xml", [this](int pieces) { MakeStock(pieces); },
             [this](const fs::path& file) { return mStock->SaveToFile(file); }, PiecesInStock},
        };
    }

    // The bytes of the document with the pieces, saved elsewhere.
    Bytes SavedBytes(const SDocument& document, int pieces)
    {
        document.make(pieces);
        const fs::path scratch = mFolder / "scratch" / document.fileName;
        fs::create_directories(scratch.parent_path());
        EXPECT_TRUE(document.save(scratch));
        Bytes bytes = FileBytes(scratch);
        fs::remove_all(scratch.parent_path());
        return bytes;
    }

    enum class EDisk
    {
        kFileSizeLimit,  // a quota: writes past it fail with "File too large"
        kSmallFileSystem // "No space left on device"
    };

    // Saves a large document over a small one on a disk that cannot take it, in a child
    // process; what the child saw, line by line: a line for each fault, then the alerts.
    std::string SaveOnFullDisk(const SDocument& document, EDisk disk)
    {
        const Bytes old = SavedBytes(document, 3);
        document.make(400);
        const fs::path folder = mFolder / "disk";
        const fs::path file = folder / document.fileName;
        fs::create_directories(folder);
        const std::optional<std::string> seen = ChildProcess::Run([&]() -> std::string {
            if (disk == EDisk::kSmallFileSystem) {
                // In a mount namespace of the child's own, gone with it. Room for the old file
                // and two pages more.
                const std::string size = "size=" + std::to_string((old.size() / 4096 + 3) * 4096);
                if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
                    return "no file system of our own\n";
                }
            }
            WriteBytes(file, old);
            if (disk == EDisk::kFileSizeLimit) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{old.size() + 4096, old.size() + 4096};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            CServiceRecorder::Instance().Clear();
            std::string lines;
            if (document.save(file)) {
                lines += "saved\n";
            }
            if (FileBytes(file) != old) {
                lines += "old file changed\n";
            }
            if (CountItems(folder) != 1) {
                lines += "files left beside it\n";
            }
            for (const auto& alert : Alerts()) {
                lines += "alert: " + alert.text + "\n";
            }
            return lines;
        });
        if (disk == EDisk::kFileSizeLimit) {
            EXPECT_EQ(FileBytes(file), old); // on the test's own disk
        }
        return seen.value_or("the child failed\n");
    }

    void ExpectTheCauseIsNamed(EDisk disk, std::errc cause)
    {
        const std::string named = std::make_error_code(cause).message();
        for (const SDocument& document : Documents()) {
            SCOPED_TRACE(document.name);
            const std::string seen = SaveOnFullDisk(document, disk);
            if (seen == "no file system of our own\n") {
                GTEST_SKIP() << "a small file system cannot be mounted here";
            }
            // One alert, naming the cause; the old file as it was, and nothing beside it.
            EXPECT_EQ(seen.find("alert: "), seen.rfind("alert: ")) << seen;
            EXPECT_EQ(seen.rfind("alert: ", 0), 0u) << seen;
            EXPECT_NE(seen.find(named), std::string::npos) << seen;
            fs::remove_all(mFolder / "disk");
        }
    }

    CTempFolder mFolder;
    std::unique_ptr<CRailSet> mLibrary;
    std::unique_ptr<CStock> mStock;
};
} // namespace

TEST_F(SafeSavesTest, AFileSizeLimitIsNamedAndTheOldFileStays)
{
    ExpectTheCauseIsNamed(EDisk::kFileSizeLimit, std::errc::file_too_large);
}

TEST_F(SafeSavesTest, AFullFileSystemIsNamedAndTheOldFileStays)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "mounting a small file system needs root";
    }
    ExpectTheCauseIsNamed(EDisk::kSmallFileSystem, std::errc::no_space_on_device);
}

// Killed at points spread over its writes, and after its last write (while it syncs and puts
// the file in place).
TEST_F(SafeSavesTest, AKilledSaveLeavesTheOldOrTheNewFileAndNothingElse)
{
    constexpr int kPieces = 400;
    constexpr int kSteps = 8;
    for (const SDocument& document : Documents()) {
        SCOPED_TRACE(document.name);
        const Bytes old = SavedBytes(document, 3);
        const std::uint64_t size = SavedBytes(document, kPieces).size();
        const fs::path folder = mFolder / document.name;
        const fs::path file = folder / document.fileName;
        fs::create_directories(folder);
        int interrupted = 0;
        for (int step = 0; step <= kSteps + 2; ++step) {
            SCOPED_TRACE(step);
            WriteBytes(file, old);
            const auto result =
                ChildProcess::KillAfterWriting([&] { document.save(file); }, size * std::min(step, kSteps) / kSteps);
            if (result == ChildProcess::EKill::kUnobservable) {
                GTEST_SKIP() << "the writes of a child cannot be counted here";
            }
            EXPECT_EQ(CountItems(folder), 1u) << "nothing but the file";
            if (FileBytes(file) == old) {
                ++interrupted;
            } else {
                EXPECT_EQ(document.piecesIn(file), kPieces);
            }
        }
        EXPECT_GT(interrupted, 0) << "no save was interrupted";
    }
}
