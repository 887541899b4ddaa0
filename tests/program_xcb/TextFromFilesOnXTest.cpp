// Texts from files in the running program's boxes and help tags, with names, titles and
// descriptions that look like markup naming a picture: a named pipe of that name stands for the
// picture, so that reading it would hold the program for ever. The program shows the texts as
// typed, never opens the pipe, and answers.
#include "program_driver/ProgramDriver.h"

#include "Source/TrackLibraries/LibraryTestSupport.h"
#include "support/NamedPipe.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace TextFromFilesTests
{
// One S230 of the bundled H0 library, shown with the railset palette.
constexpr const char* kFixture = "free_end_v5.wkst";
constexpr const char* kLibrary = "H0 Sectional Track.rset";
// The first piece of the palette: the middle of its button, from the palette window's top-left.
const QPoint kFirstPiece(244, 40);
const fs::path kPreferences = "config/Quorvel/org.quorvel.Quorvel.conf";

// A copy of the program's bundle (its folders linked) whose Railsets folder holds the H0
// library alone, every piece of it described by the text.
fs::path BundleDescribingEveryPiece(const fs::path& folder, const std::string& description)
{
    const fs::path real = CProgramDriver::ProgramPath().parent_path().parent_path();
    const fs::path bundle = folder / "bundle";
    fs::create_directories(bundle / "Railsets");
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() != "Railsets") {
            fs::create_symlink(entry.path(), bundle / entry.path().filename());
        }
    }
    const fs::path library = bundle / "Railsets" / kLibrary;
    fs::copy_file(real / "Railsets" / kLibrary, library);
    LibraryTest::COneLayer layers;
    CRailSet railset(library);
    EXPECT_EQ(railset.Load(), CRailSet::kLoadOK);
    for (const auto& piece : railset.GetElements()) {
        piece->SetDescription(description);
    }
    EXPECT_TRUE(railset.Save());
    return bundle;
}

// A file named "<img src=picture>.wkst" that is no layout, given on the command line, with
// the pipe in the program's working folder: the box that says it is no layout names it as
// typed.
TEST(TextFromFilesOnXTest, AFileNamedLikeAPictureIsRefusedByItsNameAsTyped)
{
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    CTempFolder folder;
    CNamedPipe pipe(folder / "picture");
    ASSERT_TRUE(pipe.Made());
    const fs::path file = folder / "<img src=picture>.wkst";
    std::ofstream(file) << "no layout";
    CProgramDriver driver;
    driver.SetWorkingFolder(folder.Path());
    std::optional<SXWindow> box;
    bool answered = false;
    const bool read = pipe.Blocked([&] {
        // The program starts on a new layout; the box carries the program's name.
        if (driver.StartWithArgument(file.string(), "Untitled Layout")) {
            box = driver.WaitForWindow("Quorvel");
            answered = driver.Responds();
        }
    });
    EXPECT_FALSE(read) << driver.Report("the program read the picture the file's name names");
    ASSERT_TRUE(box.has_value()) << driver.Report("nothing said that the file is no layout");
    EXPECT_TRUE(answered) << driver.Report("the program stopped answering under the box");
    driver.KeyOn(*box, "Return");
    EXPECT_TRUE(driver.WaitForNoWindow("Quorvel")) << driver.Report("the box stayed");
    EXPECT_TRUE(driver.Responds()) << driver.Report("the program stopped answering");
    EXPECT_PROGRAM_WELL(driver);
    driver.Kill();
}

// A library piece described as "<img src=PIPE>": the palette's help tag over it, shown
// always, shows the description as typed.
TEST(TextFromFilesOnXTest, APieceDescribedLikeAPictureShowsItsDescriptionAsTypedInThePalettesHelpTag)
{
    ASSERT_TRUE(fs::exists(CProgramDriver::ProgramPath())) << CProgramDriver::ProgramPath();
    CTempFolder folder;
    CNamedPipe pipe(folder / "picture");
    ASSERT_TRUE(pipe.Made());
    const std::string description = "<img src=" + pipe.Path().string() + ">";
    ASSERT_LT(description.size(), std::size_t(CCompositeItemGeometry::kDescriptionSize)) << description;
    const fs::path bundle = BundleDescribingEveryPiece(folder.Path(), description);
    CProgramDriver driver;
    driver.SetEnvironment("QV_BUNDLE_DIR", bundle.string());
    // Help tags over the palette always, not only with Alt held.
    driver.AddHomeFile(kPreferences, "QVRSPaletteTooltipMode=int:2\n");
    ASSERT_TRUE(driver.Start(kFixture).has_value()) << driver.Report("no window names the layout");
    const std::optional<SXWindow> palette = driver.WaitForWindow("Railsets");
    ASSERT_TRUE(palette.has_value()) << driver.Report("no railset palette");
    driver.WaitForWindowsToSettle();
    const auto tags = [&driver] {
        int count = 0;
        for (const SXWindow& window : driver.Windows()) {
            count += window.overrideRedirect ? 1 : 0;
        }
        return count;
    };
    ASSERT_EQ(tags(), 0) << driver.Report("a tag or menu is up already");
    bool tagShown = false;
    bool answered = false;
    const bool read = pipe.Blocked([&] {
        driver.GlideTo(palette->frame.topLeft() + kFirstPiece);
        tagShown = driver.WaitUntil([&] { return tags() > 0; }, 10s, 30ms);
        answered = driver.Responds();
    });
    EXPECT_FALSE(read) << driver.Report("the program read the picture the description names");
    EXPECT_TRUE(tagShown) << driver.Report("no help tag over the piece");
    EXPECT_TRUE(answered) << driver.Report("the program stopped answering under the tag");
    EXPECT_PROGRAM_WELL(driver);
    driver.Kill();
}
} // namespace TextFromFilesTests
