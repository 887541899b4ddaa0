#include "Source/Stock/CPartlist.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IClipboard.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace ElementBuilders;
namespace fs = std::filesystem;

namespace
{
class CPartlistTest : public WorksheetFixture
{
protected:
    // Two pieces G1 and one G2 of library "H0 Test" at 2.50 and 1.10, and a circle.
    void AddPieces()
    {
        for (const auto& [name, price, y] : {std::tuple{"G1", 250, 100.0}, {"G2", 110, 300.0}, {"G1", 250, 500.0}}) {
            auto e = StraightElement(188.0, name);
            e->SetDescription(std::string("Straight ") + name);
            e->SetManufacturer("Maker");
            e->SetPrice(price);
            e->SetCurrency(131);
            Add(*e, 100.0, y);
        }
        Add(*Circle(10.0), 500.0, 100.0);
    }

    static void AddToStock(CStock& stock, const std::string& productNr, SInt32 count)
    {
        auto e = StraightElement(188.0, productNr);
        auto entry = std::make_unique<CCountedCIG>(e.get(), count);
        stock.AddElement(entry);
    }

    static std::vector<std::string> Split(const std::string& line, char separator)
    {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, separator);) {
            fields.push_back(field);
        }
        return fields;
    }

    CStock mStock;
    CTempFolder mFolder;
};

TEST_F(CPartlistTest, OnlyWhatTheStockLacksOrEveryPiece)
{
    AddPieces();
    AddToStock(mStock, "G1", 5);
    CPartlist list(&Worksheet(), &mStock);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetRows()[0]->GetName(), "G2");
    list.SetMode(CPartlist::kAllParts);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetSumOfAllElements(), 3);
    EXPECT_EQ(list.GetTotalPrice(), 2 * 250 + 110);
}

TEST_F(CPartlistTest, TextIsNumberedOrNot)
{
    AddPieces();
    CPartlist list(&Worksheet(), &mStock);
    list.SetMode(CPartlist::kAllParts);
    const struct
    {
        bool numbered;
        std::string header;
        std::vector<std::string> rows;
    } cases[] = {
        {true,
         "No.\tProduct No.\tDescription\tManufacturer\tPrice (?)\tCount\n",
         {"000\tG1\tStraight G1\tMaker\t", "001\tG2\tStraight G2\tMaker\t"}},
        {false,
         "Product No.\tDescription\tManufacturer\tPrice (?)\tCount\n",
         {"G1\tStraight G1\tMaker\t", "G2\tStraight G2\tMaker\t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbered);
        std::vector<std::string> lines;
        list.GetAsStringList(lines, c.numbered);
        ASSERT_EQ(lines.size(), 5u);
        // The header in the currency of the first row.
        std::string header = c.header;
        header.replace(header.find('?'), 1, GetCurrencySymbol(131));
        EXPECT_EQ(lines[0], header);
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(lines[1 + i].rfind(c.rows[i], 0), 0u) << lines[1 + i];
            EXPECT_EQ(Split(lines[1 + i], '\t').size(), c.numbered ? 6u : 5u);
        }
        EXPECT_EQ(lines[1], (c.numbered ? "000\t" : "") + std::string("G1\tStraight G1\tMaker\t") +
                                FormatPrice(250, 131) + "\t2\n");
        EXPECT_EQ(lines[3], "Total\t3 pieces\t\t\t" + FormatPrice(610, 131) + "\n");
        EXPECT_EQ(lines[4].rfind("Made with Quorvel " + Program::Identity().version + " on ", 0), 0u) << lines[4];
    }
}

TEST_F(CPartlistTest, ExportsGoToTheClipboardAndSafelyToAFile)
{
    CPartlist empty(&Worksheet(), &mStock);
    EXPECT_FALSE(empty.ExportToClipboard(true));
    EXPECT_FALSE(empty.ExportToFile(true));
    ASSERT_EQ(Alerts().size(), 2u);
    EXPECT_EQ(Alerts()[0].title, "Export Part List");

    AddPieces();
    auto e = StraightElement(188.0, "100% G3");
    e->SetDescription("50% off");
    Add(*e, 800.0, 800.0);
    CPartlist list(&Worksheet(), &mStock);
    list.SetMode(CPartlist::kAllParts);
    std::vector<std::string> lines;
    list.GetAsStringList(lines, false);
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    EXPECT_NE(text.find("100% G3\t50% off\t"), std::string::npos);

    Clipboard::Get().PutText("old");
    EXPECT_TRUE(list.ExportToClipboard(false));
    text = MacRoman::ToUtf8(text);
    EXPECT_EQ(Clipboard::Get().GetText(), text);

    const fs::path file = mFolder / "parts.txt";
    CServiceRecorder::Instance().QueueChosenFile(file);
    EXPECT_TRUE(list.ExportToFile(false));
    EXPECT_EQ(ReadFileText(file), text);

    // A failed write reports and leaves the earlier file as it was.
    CServiceRecorder::Instance().Clear();
    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    EXPECT_FALSE(list.WriteToFile(file, true));
    CSafeFileWriter::RedirectWritesForTesting({});
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(ReadFileText(file), text);
}

// A library made in Kitbench names its maker in its header, while its pieces keep "-", no
// maker of their own. The list names the library's maker for such a piece, and a piece's own
// maker where it has one.
TEST_F(CPartlistTest, APieceWithoutAMakerOfItsOwnIsListedWithItsLibrarysMaker)
{
    CTempFolder bundle;
    fs::create_directories(bundle / "Railsets");
    fs::copy_file(TestDataPath("libraries/maker_v2.rset"), bundle / "Railsets" / "MyTracks.rset");
    const CScopedEnv bundleEnv("QV_BUNDLE_DIR", bundle.Path().c_str());
    CRailsetFolder::ResetInstance();
    CRailSet library(bundle / "Railsets" / "MyTracks.rset");
    ASSERT_EQ(library.Load(), CRailSet::kLoadOK);
    ASSERT_EQ(library.GetElements().size(), 1u);
    const CCompositeItemGeometry& piece = *library.GetElements()[0];
    ASSERT_EQ(piece.GetManufacturer(), "-");

    const struct
    {
        const char* productNr;
        const char* maker;
        const char* library;
        const char* listed;
    } cases[] = {
        {"S1", "-", "MyTracks.rset", "MyTracks"},
        {"S2", "", "MyTracks.rset", "MyTracks"},
        {"S3", "Other Maker", "MyTracks.rset", "Other Maker"},
        {"S4", "-", "Gone.rset", "-"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        CCompositeItemGeometry copy(&piece);
        copy.SetName(cases[i].productNr);
        copy.SetManufacturer(cases[i].maker);
        copy.SetRailsetName(cases[i].library);
        Add(copy, 100.0, 100.0 + 100.0 * double(i));
    }
    CPartlist list(&Worksheet(), &mStock);
    list.SetMode(CPartlist::kAllParts);
    std::vector<std::string> lines;
    list.GetAsStringList(lines, false);
    ASSERT_EQ(list.GetCount(), int(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].productNr);
        EXPECT_EQ(list.GetRows()[i]->GetManufacturer(), cases[i].listed);
        EXPECT_EQ(Split(lines[1 + i], '\t').at(2), cases[i].listed);
    }
    // The layout's pieces keep what they hold.
    EXPECT_EQ(Worksheet().GetElements()[0]->GetElement()->GetManufacturer(), "-");
    CRailsetFolder::ResetInstance();
}

TEST_F(CPartlistTest, TheDialogProposesTheLayoutsNameAndTheWord)
{
    CPartlist list(&Worksheet(), &mStock);
    EXPECT_EQ(list.DefaultExportFileName(), "Partlist.txt");
    const fs::path file = mFolder / "Main Line.wkst";
    ASSERT_TRUE(Worksheet().Save(&file));
    EXPECT_EQ(list.DefaultExportFileName(), "Main Line_Partlist.txt");
}
} // namespace
