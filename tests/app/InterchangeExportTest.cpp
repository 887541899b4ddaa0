/*
 * Checks the two interchange exporters by running them on worksheets built in code and comparing
 * the text, files and messages they give. The document tests build the XML straight into a string
 * and hold it against golden files or values worked out here. The export tests run the whole path
 * from file chooser to written file, with choices and answers queued in the service recorder
 * beforehand and the messages read back from it afterwards. The alert service and the write
 * redirection are shared by the whole process, so a test that changes them has to set them back.
 */
#include "support/WorksheetFixture.h"
#include "support/WorksheetWindowFixture.h"

#include "output/Interchange/CWorksheetToSLIFExporter.h"
#include "output/Interchange/CWorksheetToTPExporter.h"
#include "output/Interchange/InterchangeIds.h"
#include "output/Interchange/UInterchangeFile.h"

#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGenerator.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "foundation/CXMLDocument/CXMLStreamWriter.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IAlertService.h"
#include "support/TestHome.h"

#include <QImage>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A file that can't be opened gives an empty string, not an error, so comparing the result with
// known text fails for a missing file too.
std::string ReadFile(const fs::path& file)
{
    // Binary mode keeps the bytes as they are on disk, since the exports are compared byte for
    // byte.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A golden file as the exporter writes it: its line breaks, each with the indentation after
// it, are there for reading only.
std::string Golden(const char* name)
{
    // Turns "<A>\n  <B>" into "<A><B>". Only spaces that directly follow a line break are dropped;
    // spaces inside a text stay, and so would a tab used as indentation.
    const std::string text = ReadFile(TestDataPath("interchange") / name);
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            while (i + 1 < text.size() && text[i + 1] == ' ') {
                ++i;
            }
            // The break itself is dropped here as well; the loop's own step then moves on to the
            // first character after the indentation.
            continue;
        }
        joined += text[i];
    }
    return joined;
}

// The text between the first "<name>" and its "</name>", or empty.
std::string Between(const std::string& text, const std::string& open, const std::string& close, std::size_t from = 0)
{
    // The closing text is searched only behind the opening one. An empty result can mean that
    // either text is missing or that nothing stands between them, so a caller that needs the
    // difference must test for it separately.
    const std::size_t start = text.find(open, from);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = text.find(close, start + open.size());
    return end == std::string::npos ? std::string() : text.substr(start + open.size(), end - start - open.size());
}

// Puts the recorded messages one to a line as service|kind|title|text, to be printed when a count
// of messages is wrong.
std::string Entries(const std::vector<CServiceRecorder::Entry>& entries)
{
    std::string text;
    for (const auto& entry : entries) {
        text += entry.service + "|" + entry.kind + "|" + entry.title + "|" + entry.text + "\n";
    }
    return text;
}

// Lists the bare names of the folder's direct entries, subfolders included. They are sorted
// because directory_iterator gives no fixed order.
std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The string resources are Mac Roman while the recorded messages are compared as UTF-8, so a
// resource text is converted before it is used as an expected value.
std::string Text(STextKey key)
{
    return MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(key));
}
} // namespace

// The documents of both versions, built from a small layout that holds one of every kind of
// track entity.
class InterchangeFileTest : public WorksheetFixture
{
protected:
    // The current alert service is remembered before the default one takes its place, so that
    // TearDown can put it back.
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        mFolder = mTemp.Path();
        // The questions are answered from the recorder's queue.
        mAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
    }

    // Undoes SetUp in reverse: the earlier alert service returns first, then the base fixture is
    // taken down.
    void TearDown() override
    {
        AlertService::Install(mAlerts);
        WorksheetFixture::TearDown();
    }

    // Puts an element on the worksheet at x, y with its base height z, ready to be joined and
    // exported. The element passed in is destroyed on return, so callers must go on with the
    // returned pane.
    static CDDItem* Place(std::unique_ptr<CCompositeItemGeometry> element, double x, double y, double z = 0.0)
    {
        // Only the height is set here; x and y go in through Add.
        element->SetPosition({0.0, 0.0, z});
        CDDItem* pane = Add(*element, x, y);
        pane->GetElement()->DefineAllJoints();
        std::vector<CJoint*> joints;
        // Owners for the connection look-ups.
        pane->GetJoints(joints, true);
        // Leaves the new item unselected, so a layout built from several calls doesn't end with
        // selected items.
        pane->Deselect(1);
        return pane;
    }

    // Joint n of one component of the pane's element, both counted from 0. Neither index is
    // checked, so the caller must know how the element was built.
    static CJoint* JointOf(CDDItem* pane, int component, int n)
    {
        return pane->GetElement()->GetBIGAtIndex(component)->GetJoint(n);
    }

    // 1200 x 900 mm in H0 with a crossing in N, in this order: a level straight (1) joined to a
    // graded one (2), a rectangle, a curve without fill (3), a 95 mm generic flex track (at
    // most 500 mm) whose end is joined to the rectangle (4), a turnout with three joints (5)
    // and a crossing (6).
    static void BuildFixture()
    {
        using namespace ElementBuilders;
        // The golden files depend on the values and the order used here. A change to either needs
        // new golden files, and the terrain test repeats the size and the terrain codes in its own
        // generator call.
        CWorksheet& worksheet = Worksheet();
        worksheet.SetWidthHeight(1200, 900);
        SWorksheetSettings& settings = worksheet.Settings();
        // The ampersand and the angle brackets make the golden files show that texts are escaped.
        settings.description = "Test & <layout>";
        settings.revision = "3";
        settings.author = "Tester";
        settings.terrainCode = 2;
        settings.terrainCode2 = 0;
        // With half size off, the terrain cells take the full 9 mm that the terrain test counts
        // with.
        settings.halfSizeTerrainGrid = false;

        auto level = StraightElement(200.0, "G200");
        level->SetManufacturer("Maker");
        level->SetFillColor({65535, 32768, 0});
        CDDItem* first = Place(std::move(level), 100.0, 100.0);

        auto graded = StraightElement(200.0, "G200");
        graded->SetManufacturer("Maker");
        graded->SetGrade(CGradeVector({0.0, 16.5, 0.0}, {200.0, 16.5, 0.0}, 20.0));
        // Placed at x 300, where the 200 mm straight that starts at x 100 ends, so the two joints
        // connected next meet.
        CDDItem* second = Place(std::move(graded), 300.0, 100.0, 10.0);
        JointOf(first, 0, 1)->ConnectToJoint(JointOf(second, 0, 0));

        CDDItem* rectangle = Place(Rectangle(50.0, 30.0), 900.0, 100.0);

        auto curve = Library("R1");
        Append(*curve, Curve(0.0, 0.0, 360.0, 30.0));
        curve->AlignComponentsLeftTop(nullptr);
        curve->SetFillMode(false);
        Place(std::move(curve), 100.0, 300.0);

        auto flex = Flex({{0.0, 0.0, 0.0}, {47.5, 0.0, 0.0}, {95.0, 0.0, 0.0}});
        // The name the German program in centimetres gives it; the file names it the same
        // in every language and unit.
        flex->SetName("Flexgleis, max. 50.0 cm");
        CDDItem* flexPane = Place(std::move(flex), 600.0, 300.0);
        // The flex track ends at x 695 and the rectangle lies at x 900, so this connection exists
        // only because it is made explicitly, not because the two touch.
        JointOf(flexPane, 0, 1)->ConnectToJoint(JointOf(rectangle, 0, 0));

        auto turnout = Library("W15");
        Append(*turnout, Straight(0.0, 0.0, 188.0));
        auto branch = std::make_unique<CCurveBIG>();
        branch->SpecifyCurveGeometry(0.0, 0.0, 437.5, 15.0, 0.0, kGauge, kTrackbed, false, true);
        // The straight and the branch both begin at (0, 0), the common end of the turnout.
        Append(*turnout, std::move(branch));
        turnout->AlignComponentsLeftTop(nullptr);
        Place(std::move(turnout), 100.0, 500.0);

        auto crossing = Library("K90");
        Append(*crossing, Straight(0.0, 0.0, 200.0));
        Append(*crossing, Straight(0.0, 0.0, 200.0, 90.0));
        crossing->AlignComponentsLeftTop(nullptr);
        // The only element set to N. This smaller gauge decides the cell size of the terrain for
        // the whole layout.
        crossing->SetModelScale(kModelScaleN);
        Place(std::move(crossing), 700.0, 500.0);
    }

    // Builds the version 2 document in memory for the current worksheet. Export isn't called, so
    // there is no chooser, question or file.
    static std::string Version2()
    {
        std::string text;
        CXMLStreamWriter out(text);
        CWorksheetToSLIFExporter(&Worksheet(), nullptr).BuildDocument(out);
        return text;
    }

    // The same for version 1. The picture belongs to Export and plays no part here.
    static std::string Version1()
    {
        std::string text;
        CXMLStreamWriter out(text);
        CWorksheetToTPExporter(&Worksheet(), nullptr).BuildDocument(out);
        return text;
    }

    // The rows of the terrain taken out, its grid size and counts kept.
    static std::string WithoutTerrainRows(const std::string& text)
    {
        // Keeps what stands before the first row and from "</Terrain>" on. A text without rows
        // comes back unchanged, so a document that lost its terrain still differs from the golden
        // file instead of passing.
        const std::size_t first = text.find("<Row_1>");
        const std::size_t end = text.find("</Terrain>");
        if (first == std::string::npos || end == std::string::npos || end < first) {
            return text;
        }
        return text.substr(0, first) + text.substr(end);
    }

    CTempFolder mTemp;
    fs::path mFolder;
    // Not owned; only held between SetUp and TearDown.
    IAlertService* mAlerts = nullptr;
};

TEST_F(InterchangeFileTest, Version2OfTheFixtureIsTheGoldenFile)
{
    BuildFixture();
    const std::string written = Version2();
    EXPECT_EQ(WithoutTerrainRows(written), Golden("fixture-v2.slif"));
    // The comparison above leaves out the terrain rows, so this search over the full text is what
    // covers their numbers.
    EXPECT_EQ(written.find("nan"), std::string::npos);
}

// Builds the same terrain a second time with the generator and expects each row of the document to
// match it, character for character.
TEST_F(InterchangeFileTest, TheTerrainIsTheGeneratorsGridFromTheTopRowDownWithYUpwards)
{
    BuildFixture();
    const std::string written = Version2();
    // The crossing's scale N is the smallest: cells of its 9 mm gauge, 133 x 100 of them.
    const CTerrainGenerator terrain(1200.0, 900.0, Worksheet(), 9.0, 2, 0);
    const CTerrainGrid& grid = *terrain.GetGrid();
    // 1200 / 9 is 133.3, cut to 133 cells, and 900 / 9 is exactly 100. The points number one more
    // each way: 134 columns and 101 rows.
    ASSERT_EQ(grid.GetNX(), 133);
    ASSERT_EQ(grid.GetNY(), 100);

    // Starts right behind the column count, so the first row must stand at position 0 of this
    // text.
    const std::string rows = Between(written, "<ColumnCount>134</ColumnCount>", "</Terrain>");
    std::size_t at = 0;
    for (int k = 1; k <= 101; ++k) {
        const std::string open = "<Row_" + std::to_string(k) + ">";
        const std::string close = "</Row_" + std::to_string(k) + ">";
        // Comparing at the exact position, rather than searching, also catches a missing row, a
        // swapped row or stray text between two rows.
        ASSERT_EQ(rows.compare(at, open.size(), open), 0) << "row " << k << " in order";
        const std::size_t end = rows.find(close, at);
        ASSERT_NE(end, std::string::npos);
        const std::string row = rows.substr(at + open.size(), end - at - open.size());
        at = end + close.size();

        // The file counts rows from 1 while the grid counts j from 0 the other way: row 1 is j 100
        // and row 101 is j 0.
        const int j = 101 - k;
        std::string expected;
        for (int i = 0; i <= 133; ++i) {
            const CPoint p = grid.GetPoint(i, j);
            const std::string name = "Point_" + std::to_string(i + 1);
            // The grid's y runs downwards and the file's upwards, so y is taken from the height: a
            // grid point at y 900 is written with y 0.
            expected += "<" + name + ">" + UInterchangeFile::FormatPoint(p.x, 900.0 - p.y, p.z) + "</" + name + ">";
        }
        ASSERT_EQ(row, expected) << "row " << k;
        // The first and last rows are also held against fixed numbers, because the loop above
        // takes its positions from the grid itself. 133 cells of 9 mm would end at 1197, so
        // 1200.00 shows that the last column lies on the layout's edge.
        if (k == 1 || k == 101) {
            // The top row of the file is the layout's bottom edge, y 0 upwards.
            EXPECT_EQ(Between(row, "<Point_134>", ",", 0), "1200.00");
            EXPECT_EQ(Between(row, "<Point_1>0,", ",", 0), k == 1 ? "0" : "900.00");
        }
    }
    // Nothing may follow the last row.
    EXPECT_EQ(at, rows.size());
}

// Uses a grid small enough to write out in full: 20 x 10 mm in 10 mm cells gives 3 x 2 points.
TEST_F(InterchangeFileTest, AGivenGridIsWrittenPointByPoint)
{
    Worksheet().SetWidthHeight(20, 10);
    CTerrainGrid grid(20.0, 10.0, 10.0);
    for (int j = 0; j <= 1; ++j) {
        for (int i = 0; i <= 2; ++i) {
            // Gives each point its own height, so a swap of rows or columns shows: j 0 holds 0,
            // 1.5 and 3, and j 1 holds 10, 11.5 and 13.
            grid.SetZ(i, j, 1.5 * i + 10.0 * j);
        }
    }
    CWorksheetToSLIFExporter exporter(&Worksheet(), nullptr);
    // The exporter gets only a pointer, so the grid has to live until the document is built.
    exporter.UseTerrainGrid(&grid);
    std::string written;
    CXMLStreamWriter out(written);
    exporter.BuildDocument(out);
    // Between cuts off the enclosing tags, so they are put back for the comparison. Row_1 holds
    // the heights of j 1 with y 10 - 10 = 0, and Row_2 those of j 0 with y 10.
    EXPECT_EQ("<Terrain>" + Between(written, "<Terrain>", "</Terrain>") + "</Terrain>",
              "<Terrain><GridSize>10.00000</GridSize><RowCount>2</RowCount><ColumnCount>3</ColumnCount>"
              "<Row_1><Point_1>0,0,10.00</Point_1><Point_2>10.00,0,11.50</Point_2>"
              "<Point_3>20.00,0,13.00</Point_3></Row_1>"
              "<Row_2><Point_1>0,10.00,0</Point_1><Point_2>10.00,10.00,1.50</Point_2>"
              "<Point_3>20.00,10.00,3.00</Point_3></Row_2></Terrain>");
}

TEST_F(InterchangeFileTest, Version1OfTheFixtureIsTheGoldenFile)
{
    BuildFixture();
    EXPECT_EQ(Version1(), Golden("fixture-v1.slif"));
}

// Builds both documents before and after switching to a locale with a decimal comma and expects
// identical text.
TEST_F(InterchangeFileTest, ACommaDecimalLocaleChangesNoByte)
{
    BuildFixture();
    const std::string v2 = Version2();
    const std::string v1 = Version1();
    // Copied into a string because the storage setlocale returns may be overwritten by the next
    // call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so the test can be skipped without restoring
    // anything.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    char check[16];
    // Shows that the new locale really affects number formatting; otherwise equal documents would
    // prove nothing.
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    const std::string v2German = Version2();
    const std::string v1German = Version1();
    // The locale counts for the whole process. It is restored before the first ASSERT, which would
    // leave the function on failure and pass the German locale on to later tests.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_STREQ(check, "1,5") << "the locale writes a decimal comma";
    EXPECT_EQ(v2German, v2);
    EXPECT_EQ(v1German, v1);
}

TEST_F(InterchangeFileTest, ModelTextsOfAnyBytesGiveAWellFormedDocument)
{
    using namespace ElementBuilders;
    // Mac Roman: 0x9F is u-umlaut; 0x01, 0x08 and 0x1F are not characters XML can hold.
    const std::string hostile = "a&b<c>d'e\"f\x01g\x08h\x1F\x9F";
    // An XML reader turns a plain carriage return into a line feed, so "\r" comes back unchanged
    // only if it was written as a character reference.
    Worksheet().Settings().description = hostile + "\r2";
    Worksheet().Settings().author = hostile;
    auto straight = StraightElement(100.0, hostile);
    straight->SetManufacturer(hostile);
    Place(std::move(straight), 100.0, 100.0);

    for (const std::string& written : {Version2(), Version1()}) {
        // Read back with an independent parser, which reports a document that isn't well formed as
        // an error and undoes the escaping.
        QXmlStreamReader reader(QByteArray::fromStdString(written));
        std::vector<std::pair<std::string, std::string>> texts;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            const std::string name = reader.name().toString().toStdString();
            if (name == "Manufacturer" || name == "ProductNumber" || name == "Author" || name == "Description") {
                texts.emplace_back(name, reader.readElementText().toStdString());
            }
        }
        ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << written;
        // The three control characters are gone, the Mac Roman byte has become UTF-8, and the
        // markup characters are back as they were.
        const std::string expected = "a&b<c>d'e\"fgh\u00FC";
        int seen = 0;
        for (const auto& [name, text] : texts) {
            EXPECT_EQ(text, name == "Description" ? expected + "\r2" : expected) << name;
            ++seen;
        }
        // The count keeps the loop above from passing with nothing to compare: version 2 holds all
        // four elements once, version 1 only one of them.
        EXPECT_EQ(seen, written.find("<FileVersion>2") != std::string::npos ? 4 : 1);
    }
}

TEST_F(InterchangeFileTest, AFlexTrackShorterThanOneStepWritesItsTwoEnds)
{
    Worksheet().SetWidthHeight(1000, 900);
    // The track is 6 mm long, below the 10 mm of one step, so it gets a single step and therefore
    // two points.
    Place(ElementBuilders::Flex({{0.0, 0.0, 0.0}, {3.0, 0.0, 0.0}, {6.0, 0.0, 0.0}}), 100.0, 100.0);
    for (const std::string& written : {Version2(), Version1()}) {
        const std::string curve = Between(written, "<BezierCurvePoints>", "</BezierCurvePoints>");
        EXPECT_EQ(Between(curve, "<PointCount>", "</PointCount>"), "2");
        if (written.find("<FileVersion>2") != std::string::npos) {
            // The track's line lies 16.5 mm below the y it was placed at. Version 2 counts y
            // upwards, 900 - 116.5 = 783.5; version 1 below keeps y downwards, 116.5, with five
            // decimals.
            EXPECT_EQ(Between(curve, "<Point_1>", "</Point_1>"), "100.00,783.50,0");
            EXPECT_EQ(Between(curve, "<Point_2>", "</Point_2>"), "106.00,783.50,0");
        } else {
            EXPECT_EQ(Between(curve, "<Point001>", "</Point001>"),
                      "<PointPosX>100.00000</PointPosX><PointPosY>116.50000</PointPosY>");
            EXPECT_EQ(Between(curve, "<Point002>", "</Point002>"),
                      "<PointPosX>106.00000</PointPosX><PointPosY>116.50000</PointPosY>");
        }
        EXPECT_EQ(written.find("nan"), std::string::npos);
    }
}

TEST_F(InterchangeFileTest, ALayoutWithoutTracksHasNoEntitiesButItsTerrain)
{
    Worksheet().SetWidthHeight(100, 50);
    // A circle is an element but no track, so it must not appear among the tracks or add a scale.
    // The terrain is written all the same.
    Place(ElementBuilders::Circle(10.0), 50.0, 25.0);
    const std::string written = Version2();
    EXPECT_NE(written.find("<TrackCount>0</TrackCount>"), std::string::npos);
    EXPECT_NE(written.find("<Modelscales></Modelscales>"), std::string::npos);
    EXPECT_NE(written.find("<RowCount>"), std::string::npos);
    EXPECT_EQ(written.find("<Track>"), std::string::npos);
    EXPECT_EQ(written.find("<Junction>"), std::string::npos);
}

// Checks the helper functions both documents are built from, each against a table of inputs and
// results; no worksheet is needed.
TEST(InterchangeValuesTest, ValueFormsAndTables)
{
    struct SCoordinate
    {
        double value;
        const char* text;
    };
    // A value that rounds to 0.00 is shortened to "0", as with 0.004. A negative one keeps its
    // sign and decimals, so -0.001 gives "-0.00".
    for (const SCoordinate& c : {SCoordinate{0.0, "0"}, SCoordinate{0.004, "0"}, SCoordinate{-0.001, "-0.00"},
                                 SCoordinate{12.3456, "12.35"}, SCoordinate{900.0, "900.00"}}) {
        std::string text;
        UInterchangeFile::AppendCoordinate(text, c.value);
        EXPECT_EQ(text, c.text) << c.value;
    }
    EXPECT_EQ(UInterchangeFile::FormatPoint(0.0, 125.5, 0.0), "0,125.50,0");
    // The coordinates of a terrain are written through whole hundredths where that gives the
    // same text: against the general conversion, on values around every half hundredth
    // (exact halves round to even), huge and tiny values and values that are no number.
    std::mt19937_64 random(7);
    // 0.125 and 0.375 are exact halves in binary and go to the even digit, 0.12 and 0.38. 2.675
    // and 1.005 are stored slightly below the half and round down. From 1e14 on, the hundredths
    // exceed 2^53, where a double no longer holds every whole number.
    std::vector<double> values = {0.125,
                                  0.375,
                                  -0.125,
                                  2.675,
                                  1.005,
                                  -0.005,
                                  0.0049999999999999,
                                  1e13,
                                  -1e14,
                                  1e15,
                                  1e300,
                                  -0.0,
                                  5e-324,
                                  std::nan(""),
                                  std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 200000; ++i) {
        // Whole numbers from -2000000 to 1999999, plus a half, divided by 100: 12 becomes 12.5 /
        // 100 = 0.125. The range is thus about -20000 to 20000.
        const double half = (double(std::int64_t(random() % 4000000)) - 2000000.0 + 0.5) / 100.0;
        values.push_back(half);
        // The nearest doubles on either side must round to different hundredths although they
        // differ only in the last bit.
        values.push_back(std::nextafter(half, 1e300));
        values.push_back(std::nextafter(half, -1e300));
        values.push_back(std::uniform_real_distribution<double>(-30000.0, 30000.0)(random));
    }
    for (const double value : values) {
        // Fixed notation of 1e300 takes 301 digits before the point, so a buffer of ordinary size
        // would be too small.
        char general[400];
        // std::to_chars doesn't depend on the locale and writes no terminating zero, so the string
        // is made from the returned end pointer.
        std::string expected(general, std::to_chars(general, general + 400, value, std::chars_format::fixed, 2).ptr);
        if (expected == "0.00") {
            expected = "0";
        }
        std::string text;
        UInterchangeFile::AppendCoordinate(text, value);
        // ASSERT stops at the first mismatch instead of printing one for each of some 800000
        // values; hexfloat shows the exact bits of the one that failed.
        ASSERT_EQ(text, expected) << std::hexfloat << value;
    }

    struct SJunction
    {
        int straights, curves, joints;
        const char* type;
    };
    // The number of joints decides as much as the parts do: one straight and one curve are complex
    // with 2 joints, plain with 3 and triple with 4.
    for (const SJunction& c : {SJunction{2, 0, 4, "TurnoutTypeCrossing"}, SJunction{2, 2, 4, "TurnoutTypeDoubleSlip"},
                               SJunction{1, 1, 3, "TurnoutTypePlain"}, SJunction{2, 1, 3, "TurnoutTypePlain"},
                               SJunction{0, 2, 3, "TurnoutTypeCurved"}, SJunction{1, 1, 4, "TurnoutTypeTriple"},
                               SJunction{3, 0, 4, "TurnoutTypeTriple"}, SJunction{1, 1, 2, "ComplexCompoundType"},
                               SJunction{3, 2, 5, "ComplexCompoundType"}}) {
        EXPECT_STREQ(UInterchangeFile::JunctionType(c.straights, c.curves, c.joints), c.type)
            << c.straights << " " << c.curves << " " << c.joints;
    }

    // Whole steps of 10 mm and at least one: 95 / 10 is 9.5 and gives 9. NaN and huge lengths need
    // their own limits, because converting them to an integer is undefined in C++.
    EXPECT_EQ(UInterchangeFile::CurveSteps(95.0), 9);
    EXPECT_EQ(UInterchangeFile::CurveSteps(10.0), 1);
    EXPECT_EQ(UInterchangeFile::CurveSteps(9.99), 1);
    EXPECT_EQ(UInterchangeFile::CurveSteps(0.0), 1);
    EXPECT_EQ(UInterchangeFile::CurveSteps(std::nan("")), 1);
    EXPECT_EQ(UInterchangeFile::CurveSteps(1e300), 100000) << "a damaged track stays a document of bounded size";

    // Several codes share a scale, such as 14, 15 and 16. Codes outside the table, here 0 and 99,
    // fall back to 1:1.
    const std::vector<std::pair<SInt32, const char*>> scales = {
        {11, "1:220"}, {12, "1:160"},  {13, "1:120"}, {14, "1:87"}, {15, "1:87"}, {16, "1:87"}, {17, "1:45"},
        {18, "1:32"},  {19, "1:22.5"}, {20, "1:1"},   {21, "1:64"}, {22, "1:76"}, {0, "1:1"},   {99, "1:1"}};
    for (const auto& [code, text] : scales) {
        EXPECT_EQ(UInterchangeFile::ScaleFactorText(code), text) << code;
    }

    // The suffix is appended unless the name already ends in exactly it, with case counting. It
    // never replaces an ending, so "Layout 1.5" keeps its ".5".
    EXPECT_EQ(UInterchangeFile::WithSuffix("/a/Layout TP", "slif"), fs::path("/a/Layout TP.slif"));
    EXPECT_EQ(UInterchangeFile::WithSuffix("/a/Layout.slif", "slif"), fs::path("/a/Layout.slif"));
    EXPECT_EQ(UInterchangeFile::WithSuffix("/a/Layout.SLIF", "slif"), fs::path("/a/Layout.SLIF.slif"));
    EXPECT_EQ(UInterchangeFile::WithSuffix("/a/Layout 1.5", "png"), fs::path("/a/Layout 1.5.png"));
}

// Each exporter runs once before and once after the layout is saved. No file is queued, so each
// chooser counts as cancelled and only the name it proposed is looked at.
TEST_F(InterchangeFileTest, TheDefaultNamesComeFromTheLayoutFile)
{
    CServiceRecorder::Instance().Clear();
    CWorksheetToSLIFExporter(&Worksheet(), nullptr).Export();
    CWorksheetToTPExporter(&Worksheet(), nullptr).Export();
    const fs::path layout = mFolder / "Bahnhof.wkst";
    // Saving gives the worksheet a file name, from which the next two proposals are taken.
    ASSERT_TRUE(Worksheet().Save(&layout));
    CWorksheetToSLIFExporter(&Worksheet(), nullptr).Export();
    CWorksheetToTPExporter(&Worksheet(), nullptr).Export();

    std::vector<std::string> names;
    for (const auto& entry : CServiceRecorder::Instance().EntriesOf("chooser")) {
        names.push_back(entry.text);
    }
    const std::string untitled = Text(kUntitledLayoutName);
    // An ASSERT, because the lines below index the four names.
    ASSERT_EQ(names.size(), 4u) << Entries(CServiceRecorder::Instance().Entries());
    EXPECT_NE(names[0].find(untitled + ".slif"), std::string::npos) << names[0];
    EXPECT_NE(names[1].find(untitled + " TP"), std::string::npos) << names[1];
    EXPECT_NE(names[2].find("Bahnhof.slif"), std::string::npos) << names[2];
    EXPECT_NE(names[3].find("Bahnhof TP"), std::string::npos) << names[3];
    EXPECT_EQ(names[3].find("wkst"), std::string::npos) << names[3];
}

// Takes one export through refusal, failed write, success, a name chosen with its suffix, and
// cancel. The recorder is cleared before each stage, so the counts belong to that stage alone.
TEST_F(InterchangeFileTest, Version2IsWrittenUnderTheDecidedNameAndToldOnlyAfterSuccess)
{
    BuildFixture();
    const fs::path chosen = mFolder / "Plan";
    const fs::path file = mFolder / "Plan.slif";
    // Asks the recorder anew on each call, since its entries change from stage to stage.
    auto statusTexts = [] { return CServiceRecorder::Instance().EntriesOf("status"); };

    // A file of the decided name exists: the user keeps it.
    {
        std::ofstream(file) << "old";
    }
    CServiceRecorder::Instance().Clear();
    // The chosen name has no suffix, so the file really written is Plan.slif. The chooser never
    // asked about that one, hence the exporter's own question.
    CServiceRecorder::Instance().QueueChosenFile(chosen);
    CServiceRecorder::Instance().QueueAnswer(false);
    EXPECT_FALSE(CWorksheetToSLIFExporter(&Worksheet(), nullptr).Export());
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_TRUE(statusTexts().empty());
    ASSERT_EQ(CServiceRecorder::Instance().EntriesOf("ask").size(), 1u)
        << Entries(CServiceRecorder::Instance().Entries());
    EXPECT_NE(CServiceRecorder::Instance().EntriesOf("ask")[0].text.find("Plan.slif"), std::string::npos);

    // The user agrees, but the write fails: the old file stays and the failure is told.
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile(chosen);
    CServiceRecorder::Instance().QueueAnswer(true);
    // On Linux, writing to /dev/full fails as if the disk were full, which gives a real write
    // error.
    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    EXPECT_FALSE(CWorksheetToSLIFExporter(&Worksheet(), nullptr).Export());
    // The redirection is static and would reach later tests. Only EXPECT checks stand between
    // setting and clearing it, so a failure can't skip this line.
    CSafeFileWriter::RedirectWritesForTesting({});
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_TRUE(statusTexts().empty());
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u) << Entries(CServiceRecorder::Instance().Entries());
    EXPECT_EQ(alerts[0].title, Text(InterchangeIds::kNotWrittenTitle));
    EXPECT_NE(alerts[0].text.find(file.string()), std::string::npos) << alerts[0].text;

    // Written: the golden bytes, then the status line with the path.
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile(chosen);
    CServiceRecorder::Instance().QueueAnswer(true);
    EXPECT_TRUE(CWorksheetToSLIFExporter(&Worksheet(), nullptr).Export());
    // The earlier stages left "old" in the file, so this also shows that its content was replaced
    // as a whole.
    EXPECT_EQ(WithoutTerrainRows(ReadFile(file)), Golden("fixture-v2.slif"));
    EXPECT_FALSE(fs::exists(chosen));
    ASSERT_EQ(statusTexts().size(), 1u);
    EXPECT_EQ(statusTexts()[0].text,
              MacRoman::ToUtf8(VKUStr::FormatIndString(InterchangeIds::kWrittenStatus, file.string().c_str())));
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());

    // Chosen with its suffix, the file is the one the dialog asked about: no second question.
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile(file);
    EXPECT_TRUE(CWorksheetToSLIFExporter(&Worksheet(), nullptr).Export());
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("ask").empty());

    // Cancel writes and tells nothing.
    CServiceRecorder::Instance().Clear();
    // Without a queued file the chooser acts as cancelled.
    EXPECT_FALSE(CWorksheetToSLIFExporter(&Worksheet(), nullptr).Export());
    EXPECT_TRUE(statusTexts().empty());
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());
}

// Version 1 with its picture, drawn by the worksheet window's canvas.
class InterchangePictureTest : public WorksheetWindowFixture
{
protected:
    // The same exchange of the alert service as in the file tests, on top of a fixture that has a
    // window to draw the picture with.
    void SetUp() override
    {
        WorksheetWindowFixture::SetUp();
        mAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
    }

    void TearDown() override
    {
        AlertService::Install(mAlerts);
        WorksheetWindowFixture::TearDown();
    }

    // Receives the files of the export; its own folder keeps the tests apart.
    CTempFolder mHome;
    IAlertService* mAlerts = nullptr;
};

TEST_F(InterchangePictureTest, LayoutTPGivesTheInterchangeFileAndThePictureBesideIt)
{
    const fs::path folder = mHome.Path();
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile(folder / "Layout TP");
    // Grid lines are turned off so that the empty corner checked below is plain white.
    Worksheet().Settings().showGrid = false;
    // Selects an element first, to see that drawing the picture leaves the user's selection as it
    // was.
    mElements[0]->Select(1);
    ASSERT_TRUE(CWorksheetToTPExporter(&Worksheet(), nullptr).Export());

    const std::string written = ReadFile(folder / "Layout TP.slif");
    // rfind with position 0 can match only at the start, so this tests what the document begins
    // with.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SimpleLayoutInterchangeFormat>"
                            "<FileVersion>1</FileVersion>",
                            0),
              0u);
    EXPECT_FALSE(fs::exists(folder / "Layout TP"));
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString((folder / "Layout TP.png").string()), "PNG"));
    // One pixel per millimetre of the 1000 x 800 mm worksheet; the 100 mm straight at
    // (100, 100) is drawn, the far corner is empty.
    EXPECT_EQ(picture.size(), QSize(kWorksheetWidth, kWorksheetHeight));
    // The straight runs from x 100 to 200 with its line at y 116.5, so (150, 116) lies in the
    // middle of the track. The mask drops the alpha byte and leaves the colour.
    EXPECT_NE(picture.pixel(150, 116) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(picture.pixel(900, 700) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(mElements[0]->IsSelected());

    // The closing alert, titled and nothing more, and no other.
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u) << Entries(CServiceRecorder::Instance().Entries());
    EXPECT_EQ(alerts[0].title, Text(InterchangeIds::kExportedTitle));
    EXPECT_TRUE(alerts[0].text.empty());
}

TEST_F(InterchangePictureTest, AnExistingPictureHasItsOwnQuestionAndNothingIsWrittenWithoutYes)
{
    const fs::path folder = mHome.Path();
    {
        // Only the picture exists, so a single question is due, and it must name the picture.
        std::ofstream(folder / "Layout TP.png") << "old picture";
    }
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile(folder / "Layout TP");
    CServiceRecorder::Instance().QueueAnswer(false);
    EXPECT_FALSE(CWorksheetToTPExporter(&Worksheet(), nullptr).Export());
    // A no to the picture also holds back the interchange file, although nothing stood in its way.
    EXPECT_FALSE(fs::exists(folder / "Layout TP.slif"));
    EXPECT_EQ(ReadFile(folder / "Layout TP.png"), "old picture");
    const auto asked = CServiceRecorder::Instance().EntriesOf("ask");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find("Layout TP.png"), std::string::npos) << asked[0].text;
    EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("alert").empty());

    // A chosen name with the interchange suffix keeps it, and the picture goes beside it.
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile(folder / "Plan.slif");
    ASSERT_TRUE(CWorksheetToTPExporter(&Worksheet(), nullptr).Export());
    EXPECT_TRUE(fs::exists(folder / "Plan.slif"));
    // The picture's suffix is added to the full chosen name, giving Plan.slif.png rather than
    // Plan.png.
    EXPECT_TRUE(fs::exists(folder / "Plan.slif.png"));
}

// A folder that has the name a file of the export would take is no file to replace: it is
// told as such, nothing is asked, and nothing is written.
TEST_F(InterchangePictureTest, AFolderOfTheNameOfAFileIsToldAndNothingIsExported)
{
    const fs::path folder = mHome.Path();
    const struct
    {
        bool withPicture;
        const char* inTheWay;
    } cases[] = {{false, "Plan.slif"}, {true, "Plan.slif"}, {true, "Plan.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inTheWay);
        // Clears what the previous case left, so that only the folder of the current case is in
        // the way.
        fs::remove_all(folder / "Plan.slif");
        fs::remove_all(folder / "Plan.png");
        fs::create_directory(folder / c.inTheWay);
        CServiceRecorder::Instance().Clear();
        CServiceRecorder::Instance().QueueChosenFile(folder / "Plan");
        // A yes is queued though no question is expected: if one were asked, the export would go
        // on and the checks below would notice.
        CServiceRecorder::Instance().QueueAnswer(true);
        EXPECT_FALSE(c.withPicture ? CWorksheetToTPExporter(&Worksheet(), nullptr).Export()
                                   : CWorksheetToSLIFExporter(&Worksheet(), nullptr).Export());
        EXPECT_TRUE(CServiceRecorder::Instance().EntriesOf("ask").empty());
        const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
        ASSERT_EQ(alerts.size(), 1u) << Entries(CServiceRecorder::Instance().Entries());
        EXPECT_EQ(alerts[0].title, "Export Failed");
        EXPECT_EQ(alerts[0].text, "The file \"" + (folder / c.inTheWay).string() +
                                      "\" cannot be written: a folder of that name is in its place. Nothing was "
                                      "exported.");
        EXPECT_TRUE(fs::is_directory(folder / c.inTheWay));
        // Only the folder made above may exist under the two names. In the third case the blocked
        // picture must also keep Plan.slif from being written.
        EXPECT_EQ(fs::exists(folder / "Plan.slif"), std::string(c.inTheWay) == "Plan.slif");
        EXPECT_EQ(fs::exists(folder / "Plan.png"), std::string(c.inTheWay) == "Plan.png");
    }
}

TEST_F(InterchangePictureTest, AFailedWriteLeavesBothFilesAndClosesWithoutTheClosingAlert)
{
    const fs::path folder = mHome.Path();
    {
        std::ofstream(folder / "Plan.slif") << "old file";
    }
    {
        std::ofstream(folder / "Plan.png") << "old picture";
    }
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile(folder / "Plan");
    // Two answers, since both files exist and each has its own question.
    CServiceRecorder::Instance().QueueAnswer(true);
    CServiceRecorder::Instance().QueueAnswer(true);
    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    EXPECT_FALSE(CWorksheetToTPExporter(&Worksheet(), nullptr).Export());
    CSafeFileWriter::RedirectWritesForTesting({});
    EXPECT_EQ(ReadFile(folder / "Plan.slif"), "old file");
    EXPECT_EQ(ReadFile(folder / "Plan.png"), "old picture");
    EXPECT_EQ(CServiceRecorder::Instance().EntriesOf("ask").size(), 2u);
    const auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    // One alert for the whole export, even though it concerns two files.
    ASSERT_EQ(alerts.size(), 1u) << Entries(CServiceRecorder::Instance().Entries());
    EXPECT_EQ(alerts[0].title, Text(InterchangeIds::kNotWrittenTitle));
}

TEST_F(InterchangePictureTest, APictureThatCannotBeMadeOrWrittenIsToldOnceAndNothingIsExported)
{
    const fs::path folder = mHome.Path();
    {
        std::ofstream(folder / "Plan.slif") << "old file";
    }
    // The disk is full for the picture only: the interchange file would be written whole.
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile(folder / "Plan");
    // Only Plan.slif exists at this point, so one answer is enough.
    CServiceRecorder::Instance().QueueAnswer(true);
    // The second argument limits the redirection to the file ending in .png.
    CSafeFileWriter::RedirectWritesForTesting("/dev/full", ".png");
    EXPECT_FALSE(CWorksheetToTPExporter(&Worksheet(), nullptr).Export());
    CSafeFileWriter::RedirectWritesForTesting({});
    // The interchange file could have been written, so finding the old content shows that a failed
    // picture keeps it from being replaced.
    EXPECT_EQ(ReadFile(folder / "Plan.slif"), "old file");
    EXPECT_FALSE(fs::exists(folder / "Plan.png"));
    auto alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u) << Entries(CServiceRecorder::Instance().Entries());
    EXPECT_EQ(alerts[0].title, Text(InterchangeIds::kNotWrittenTitle));
    EXPECT_NE(alerts[0].text.find((folder / "Plan.png").string()), std::string::npos) << alerts[0].text;
    // The alert has to give the system's own reason, the message for a full disk, and not only the
    // path.
    EXPECT_NE(alerts[0].text.find(std::make_error_code(std::errc::no_space_on_device).message()), std::string::npos)
        << alerts[0].text;

    // A layout 40000 mm wide has no picture of one pixel a millimetre: told before anything
    // is written.
    Worksheet().SetWidthHeight(40000, 800);
    CServiceRecorder::Instance().Clear();
    CServiceRecorder::Instance().QueueChosenFile(folder / "Wide");
    EXPECT_FALSE(CWorksheetToTPExporter(&Worksheet(), nullptr).Export());
    EXPECT_FALSE(fs::exists(folder / "Wide.slif"));
    EXPECT_FALSE(fs::exists(folder / "Wide.png"));
    alerts = CServiceRecorder::Instance().EntriesOf("alert");
    ASSERT_EQ(alerts.size(), 1u) << Entries(CServiceRecorder::Instance().Entries());
    EXPECT_EQ(alerts[0].title, Text(InterchangeIds::kNotWrittenTitle));
    EXPECT_NE(alerts[0].text.find("40000 x 800"), std::string::npos) << alerts[0].text;
    // Also shows that neither attempt left any other file behind in the folder.
    EXPECT_TRUE(FilesIn(folder) == std::vector<std::string>{"Plan.slif"});
}
