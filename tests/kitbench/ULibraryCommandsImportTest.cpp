// Elements from SVG files and descriptions from the bundle's templates, through their
// commands.
#include "LibraryDialogFixture.h"

#include "editor/dialogs/Library/ULibraryCommands.h"
#include "editor/model/SVGImport/CSVGConverter.h"
#include "editor/model/SVGImport/CSVGElementParser.h"
#include "editor/model/UKBEClipboard.h"
#include "support/TestHome.h"

#include <fstream>

using namespace ElementBuilders;

namespace
{
using ULibraryCommandsImportTest = CLibraryDialogFixture;

// The commands run without a person: the recorder answers the file chooser and keeps the alerts,
// and the tests then look at the open library, the active element and the modified mark. A chosen
// file has to be queued before the command that asks for it.
TEST_F(ULibraryCommandsImportTest, AnSVGFileBecomesTheActiveElementNamedAfterIt)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(100.0, "Bridge"));
    CRailSet& library = OpenLibrary("Scenery.rset", std::move(pieces));
    ChooseFile(TestDataPath("kitbench/Bridge.svg"));
    EXPECT_TRUE(ULibraryCommands::ImportElementFromSVG());
    ASSERT_EQ(library.GetNumberOfElements(), 2);
    // The import adds its element at the end, after the one already there.
    CCompositeItemGeometry& imported = *library.GetElements()[1];
    // The name was taken: a star is added, with its alert.
    EXPECT_EQ(imported.GetName(), "Bridge*");
    EXPECT_EQ(imported.GetDescription(), "Girder bridge outline");
    EXPECT_EQ(imported.GetNumberOfBIGs(), 3);
    EXPECT_EQ(imported.GetRailsetName(), "Scenery.rset");
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, &imported);
    EXPECT_TRUE(CGlobalEdData::gdModified);
    DRect box;
    imported.CalcBoundingBox(box, 1.0);
    // The imported shape lies with its top left corner at the origin. The tolerance allows for
    // rounding in the coordinates.
    EXPECT_NEAR(box.left, 0.0, 1e-9);
    EXPECT_NEAR(box.top, 0.0, 1e-9);
    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 2u);
    // Only the title is compared: the recorded "title|text" is cut to the title's length.
    EXPECT_EQ(alerts[0].substr(0, Text(300, 128).size()), Text(300, 128));
    EXPECT_EQ(alerts[1], Text(300, 160, "Bridge*") + "|" + Text(300, 159, 0, 1, 1, 1, 0, 0, 2, 3));
    // The dialog starts in the open library's folder.
    const auto choosers = CServiceRecorder::Instance().EntriesOf("chooser");
    // One import leaves two entries, first the folder the chooser starts in and then the chooser
    // with its title.
    ASSERT_EQ(choosers.size(), 2u);
    EXPECT_EQ(choosers[0].kind, "folder");
    EXPECT_EQ(std::filesystem::path(choosers[0].text), library.GetFile().parent_path());
    EXPECT_EQ(choosers[1].title, Text(300, 148));
}

TEST_F(ULibraryCommandsImportTest, AFileThatGivesNoElementIsToldAndChangesNothing)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(100.0, "G1"));
    CRailSet& library = OpenLibrary("Scenery.rset", std::move(pieces));
    // Taken before the first import, so that each refusal can be compared with the untouched
    // library byte for byte.
    const auto before = LibraryBytes(library);
    struct SCase
    {
        std::filesystem::path file;
        int text;
    } cases[] = {{TestDataPath("kitbench/missing.svg"), 150},
                 {TestDataPath("kitbench/broken.svg"), 151},
                 {TestDataPath("kitbench/notsvg.svg"), 152},
                 {TestDataPath("kitbench/words.svg"), 153}};
    for (const SCase& c : cases) {
        // Alerts() lists everything recorded so far; clearing leaves just the one alert of this
        // case.
        CServiceRecorder::Instance().Clear();
        ChooseFile(c.file);
        EXPECT_FALSE(ULibraryCommands::ImportElementFromSVG()) << c.file;
        EXPECT_EQ(Alerts(), (std::vector<std::string>{Alert(149, c.text)})) << c.file;
        EXPECT_EQ(LibraryBytes(library), before) << c.file;
        EXPECT_FALSE(CGlobalEdData::gdModified) << c.file;
    }
    // Points farther out than a piece can lie (relative steps adding up), more points than
    // an element takes: refused whole, with the import's message.
    CTempFolder folder;
    std::string steps;
    for (int i = 0; i < 900; ++i) {
        // Small letter l is a step relative to the last point, so 900 of them end at 900 × 1e6 =
        // 9e8 in both directions.
        steps += " l 1e6 1e6";
    }
    // The stream is a temporary that is closed at the end of the statement, so the file is
    // complete before the import reads it.
    std::ofstream(folder / "far.svg") << "<svg><path d='M 0 0" << steps << "'/></svg>";
    std::ofstream(folder / "many.svg") << "<svg><polyline points='" << [] {
        std::string points;
        // Counting from 0 up to and including the limit makes one point too many: a limit of 10
        // would give 11.
        for (int i = 0; i <= int(CSVGElementParser::kMaxPoints); ++i) {
            points += "1 2 ";
        }
        return points;
    }() << "'/></svg>";
    // The blanks alone fill the allowed size and the tags go beyond it. The rectangle is a proper
    // shape, so size is the only reason to refuse the file.
    std::ofstream(folder / "large.svg") << "<svg><rect width='1' height='1'/>"
                                        << std::string(CSVGConverter::kMaxFileSize, ' ') << "</svg>";
    // These messages carry values, so the whole alert is prepared here, unlike the plain text
    // numbers of the cases above.
    const std::pair<std::filesystem::path, std::string> refused[] = {
        {folder / "far.svg", Text(300, 149) + "|" + Text(300, 481, 1000)},
        {folder / "many.svg", Text(300, 149) + "|" + Text(300, 482, int(CSVGElementParser::kMaxPoints))},
        {folder / "large.svg", Text(300, 149) + "|" + Text(300, 483, 16)},
    };
    for (const auto& [file, alert] : refused) {
        CServiceRecorder::Instance().Clear();
        ChooseFile(file);
        EXPECT_FALSE(ULibraryCommands::ImportElementFromSVG()) << file;
        EXPECT_EQ(Alerts(), std::vector<std::string>{alert}) << file;
        EXPECT_EQ(LibraryBytes(library), before) << file;
        EXPECT_FALSE(CGlobalEdData::gdModified) << file;
    }
    // Cancelled: nothing at all.
    CServiceRecorder::Instance().Clear();
    // With no file queued, the chooser comes back without one.
    EXPECT_FALSE(ULibraryCommands::ImportElementFromSVG());
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(ULibraryCommandsImportTest, TheBundlesTemplatesDescribeSingleTracks)
{
    // Checked first, so that a bundle without its template shows up as that and not as wrong
    // descriptions.
    ASSERT_TRUE(std::filesystem::exists(ULibraryCommands::DescriptionTemplateFile()));
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(188.0, "G1"));
    auto curve = ElementBuilders::Library("R1");
    Append(*curve, Curve(0, 0, 360.0, 30.0));
    pieces.push_back(std::move(curve));
    pieces.push_back(Turnout("W1"));
    CRailSet& library = OpenLibrary("Tracks.rset", std::move(pieces));

    // Nothing active: nothing happens.
    EXPECT_FALSE(ULibraryCommands::ApplyDescriptionTemplate());
    CGlobalEdData::gdActiveCIG = library.GetElements()[0].get();
    EXPECT_TRUE(ULibraryCommands::ApplyDescriptionTemplate());
    EXPECT_EQ(library.GetElements()[0]->GetDescription(), "Straight track, 188.0 mm");
    EXPECT_TRUE(CGlobalEdData::gdModified);
    CGlobalEdData::gdActiveCIG = library.GetElements()[1].get();
    EXPECT_TRUE(ULibraryCommands::ApplyDescriptionTemplate());
    // Descriptions are kept in MacRoman, so the degree sign has to be converted before it can
    // equal its two UTF-8 bytes. The straight's text is plain ASCII and needs no conversion.
    EXPECT_EQ(MacRoman::ToUtf8(library.GetElements()[1]->GetDescription()),
              "Curved track, radius 360.0 mm, 30.0\xC2\xB0");

    // Two components: told, and the description stays.
    CGlobalEdData::gdModified = false;
    CGlobalEdData::gdActiveCIG = library.GetElements()[2].get();
    EXPECT_FALSE(ULibraryCommands::ApplyDescriptionTemplate());
    EXPECT_EQ(library.GetElements()[2]->GetDescription(), "W1");
    EXPECT_FALSE(CGlobalEdData::gdModified);
    // The recorder was not cleared during the test, so this also shows that the three calls
    // before, the one with nothing active included, raised no alert.
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"Unsupported Element|Composite elements not yet supported."}));
}
} // namespace
