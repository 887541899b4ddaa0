#include "Source/Stock/CStockExporter.h"
#include "Source/Stock/CStockImporter.h"

#include "StockTestSupport.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/framework/CSafeFileWriter.h"
#include "support/NamedPipe.h"

namespace fs = std::filesystem;

namespace
{
class StockExchangeTest : public StockTest
{
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        mA = WriteLibrary("Lib A.rset", {"G1", "G2", "W&<1"}, "Maker A");
        mB = WriteLibrary("Lib B.rset", {"G1", "N5"}, "Maker B", kModelScaleN);
        SetImportAction(1);
    }
    void TearDown() override
    {
        SetImportAction(1);
        StockTest::TearDown();
    }

    static void SetImportAction(int action)
    {
        VKUPrefsValue::WriteValue("QVStockImportAction", Program::Identity().identifier, action);
    }

    // Fills the stock from the libraries.
    void Fill(CStock& stock, const tItems& items)
    {
        for (const auto& [library, productNr, count] : items) {
            std::unique_ptr<CCountedCIG> entry = CStock::CreateCountedCIG(library, productNr, count);
            ASSERT_NE(entry, nullptr) << productNr;
            stock.AddElement(entry);
        }
    }

    std::string mA;
    std::string mB;
};
} // namespace

TEST_F(StockExchangeTest, TextExportReimportsWithEitherAction)
{
    CStock stock;
    const tItems exported{{mA, "G1", 2}, {mA, "W&<1", 1}, {mB, "N5", 7}};
    Fill(stock, exported);
    fs::path file = mFolder / "My Stock";
    ASSERT_TRUE(CStockExporter(&stock).ExportToTextFile(file));
    EXPECT_EQ(file, mFolder / "My Stock.csv");
    EXPECT_EQ(Contents(file), "Product Number\tTrack Library\tCount\n"
                              "G1\tLib A.rset\t2\n"
                              "W&<1\tLib A.rset\t1\n"
                              "N5\tLib B.rset\t7\n");

    CStock other;
    Fill(other, {{mA, "G2", 3}, {mA, "G1", 1}});
    // Replacing: the stock as it was exported.
    EXPECT_EQ(CStockImporter(&other).ImportTextLines(file), 3);
    EXPECT_EQ(Items(other), exported);
    // Adding: every count again.
    SetImportAction(2);
    EXPECT_EQ(CStockImporter(&other).ImportTextLines(file), 3);
    EXPECT_EQ(Items(other), (tItems{{mA, "G1", 4}, {mA, "W&<1", 2}, {mB, "N5", 14}}));
    EXPECT_TRUE(TakeAlerts().empty());
    EXPECT_EQ(CStockImporter::SniffFormat(file), CStockImporter::kTextFormat);
}

TEST_F(StockExchangeTest, RejectedTextLinesAreSummedUpOnce)
{
    const std::string longLine = "G2\tLib A.rset\t4" + std::string(3000, ' ') + "\n";
    const fs::path file = mFolder / "Stock.csv";
    WriteFile(file, "Product Number\tTrack Library\tCount\n"
                    "G1\tLib A.rset\t2\n"
                    "G1\tLib A.rset\t1\textra\n" // four fields
                    "50%s%n\tLib A.rset\t1\n"    // no such product number
                    "\n" +
                        longLine +
                        "N5\t\tLib B.rset\t\t3\r\n" // runs of tabs separate as one
                        "G1\tNo Lib\t1");
    CStock stock;
    EXPECT_EQ(CStockImporter(&stock).ImportTextLines(file), 3);
    EXPECT_EQ(Items(stock), (tItems{{mA, "G1", 2}, {mA, "G2", 4}, {mB, "N5", 3}}));
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "3 lines of \"Stock.csv\" could not be imported:\r"
                         "3: not a product number, a track library and a count separated by tabs\r"
                         "4: Failed to locate stock item with product number 50%s%n in railset Lib A.rset.\r"
                         "8: Failed to load railset 'No Lib' for stock item with product number G1 (-1).\r");

    // Nothing to import: the stock stays as it was.
    WriteFile(file, "just\ttwo\n");
    EXPECT_EQ(CStockImporter(&stock).ImportTextLines(file), 0);
    EXPECT_EQ(stock.GetSumOfAllElements(), 9);
}

TEST_F(StockExchangeTest, AHugeFieldIsQuotedCutInTheSummary)
{
    const std::string huge(8 << 20, 'X');
    const fs::path file = mFolder / "Stock.csv";
    WriteFile(file, huge + "\tLib A.rset\t1\n" + "G1\t" + huge + "\t2\n");
    CStock stock;
    EXPECT_EQ(CStockImporter(&stock).ImportTextLines(file), 0);
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    const std::string cut = std::string(64, 'X') + "...";
    EXPECT_EQ(alerts[0], "2 lines of \"Stock.csv\" could not be imported:\r"
                         "1: Failed to locate stock item with product number " +
                             cut +
                             " in railset Lib A.rset.\r"
                             "2: Failed to load railset '" +
                             cut + "' for stock item with product number G1 (-1).\r");
}

TEST_F(StockExchangeTest, AnImportOfNoUsableLineKeepsTheStock)
{
    const fs::path file = mFolder / "Stock.csv";
    for (const char* lines : {"G1\tNo Lib\t3\n", "G7\tLib A.rset\t3\n",
                              "Product Number\tTrack Library\tCount\nG1\tNo Lib\t3\nG1\tLib A.rset\t1\textra\n"}) {
        SCOPED_TRACE(lines);
        CStock stock;
        Fill(stock, {{mA, "G2", 3}, {mB, "N5", 1}});
        WriteFile(file, lines);
        EXPECT_EQ(CStockImporter(&stock).ImportTextLines(file), 0);
        EXPECT_EQ(Items(stock), (tItems{{mA, "G2", 3}, {mB, "N5", 1}}));
        // The rejected lines are named.
        EXPECT_EQ(TakeAlerts().size(), 1u);
    }
}

TEST_F(StockExchangeTest, MacMoveExportAndBothElementNameVariants)
{
    CStock stock;
    Fill(stock, {{mA, "G1", 2}, {mB, "N5", 7}});
    const fs::path file = mFolder / "Stock.xml";
    ASSERT_TRUE(CStockExporter(&stock).ExportToMacMove(file));
    EXPECT_EQ(Contents(file),
              "<?xml version=\"1.0\"?><Mac-MoVe><Liste>"
              "<Zeile><Kategorie1>Eigentum</Kategorie1><Kategorie2>H0</Kategorie2>"
              "<Kategorie3>Gleise</Kategorie3><Hersteller>Maker A</Hersteller>"
              "<Artikelnummer>G1</Artikelnummer><Anzahl>2</Anzahl><TextModell>Straight G1</TextModell></Zeile>"
              "<Zeile><Kategorie1>Eigentum</Kategorie1><Kategorie2>N</Kategorie2>"
              "<Kategorie3>Gleise</Kategorie3><Hersteller>Maker B</Hersteller>"
              "<Artikelnummer>N5</Artikelnummer><Anzahl>7</Anzahl><TextModell>Straight N5</TextModell></Zeile>"
              "</Liste></Mac-MoVe>");
    EXPECT_EQ(CStockImporter::SniffFormat(file), CStockImporter::kMacMoveFormat);
    CStock german;
    EXPECT_EQ(CStockImporter(&german).ImportFromMacMove(file), 2);
    EXPECT_EQ(Items(german), Items(stock));

    // The English names, with line breaks, rows the import passes over, and the library
    // found by manufacturer first, else by product number alone.
    const fs::path english = mFolder / "English.xml";
    WriteFile(english,
              "<?xml version=\"1.0\"?><Mac-MoVe>\n<Liste>\n"
              "<Zeile><Maker>Maker B</Maker><Itemnumber>G1</Itemnumber><Number>3</Number></Zeile>\n"
              "<Zeile><Maker>Nobody</Maker><Itemnumber>G1</Itemnumber><Anzahl>0</Anzahl><Number>2</Number></Zeile>\n"
              "<Zeile><Maker>Maker A</Maker><Itemnumber>G9</Itemnumber><Number>1</Number></Zeile>\n"
              "<Zeile><Itemnumber>G2</Itemnumber><Number>1</Number></Zeile>\n"
              "<Other><Maker>Maker A</Maker><Itemnumber>G2</Itemnumber><Number>1</Number></Other>\n"
              "<Zeile><Hersteller>Maker A</Hersteller><Artikelnummer>W&amp;&lt;1</Artikelnummer></Zeile>\n"
              "</Liste>\n</Mac-MoVe>\n");
    EXPECT_EQ(CStockImporter::SniffFormat(english), CStockImporter::kMacMoveFormat);
    SetImportAction(2);
    EXPECT_EQ(CStockImporter(&german).ImportFromMacMove(english), 3);
    EXPECT_EQ(Items(german), (tItems{{mA, "G1", 2 + 2}, {mA, "W&<1", 0}, {mB, "G1", 3}, {mB, "N5", 7}}));
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(StockExchangeTest, RemainingStockAndFailedExports)
{
    CStock stock;
    Fill(stock, {{mA, "G1", 5}, {mA, "G2", 2}, {mB, "N5", 1}});
    auto used = ElementBuilders::StraightElement(188, "G1");
    CCountedCIG usedG1(used.get(), 3);
    used->SetName("G2");
    CCountedCIG usedG2(used.get(), 4);
    CStockExporter exporter(&stock);
    exporter.SetRemainingAfter({&usedG1, &usedG2});
    std::vector<std::string> lines;
    exporter.StockToStringList(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"Product Number\tTrack Library\tCount\n", "G1\tLib A.rset\t2\n",
                                               "N5\tLib B.rset\t1\n"}));

    // A failed export leaves an older file as it was.
    fs::path text = mFolder / "Stock.csv";
    const fs::path xml = mFolder / "Stock.xml";
    WriteFile(text, "older");
    WriteFile(xml, "older");
    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    EXPECT_FALSE(exporter.ExportToTextFile(text));
    EXPECT_FALSE(exporter.ExportToMacMove(xml));
    CSafeFileWriter::RedirectWritesForTesting({});
    EXPECT_EQ(Contents(text), "older");
    EXPECT_EQ(Contents(xml), "older");
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>(2, "The file could not be written. Please check that the disk "
                                                        "is not full and that you may write to its folder."));
}

TEST_F(StockExchangeTest, FormatsAreToldByTheirFirstLine)
{
    const std::pair<std::string, CStockImporter::EFormat> cases[] = {
        {"a\tb\t1\n", CStockImporter::kTextFormat},
        {"<?xml version=\"1.0\"?><Mac-MoVe><Liste><Zeile><TextModell>a\tb</TextModell></Zeile></Liste></Mac-MoVe>",
         CStockImporter::kMacMoveFormat},
        {std::string(2000, 'x') + "\t\n", CStockImporter::kTextFormat},
        {"<?xml version=\"1.0\"?>\n<Other/>", CStockImporter::kUnknownFormat},
        {"", CStockImporter::kUnknownFormat},
    };
    for (const auto& [bytes, format] : cases) {
        WriteFile(mFolder / "file", bytes);
        EXPECT_EQ(CStockImporter::SniffFormat(mFolder / "file"), format) << bytes.substr(0, 40);
    }
    EXPECT_EQ(CStockImporter::SniffFormat(mFolder / "missing"), CStockImporter::kUnknownFormat);
    EXPECT_EQ(CStockImporter::SniffFormat(mFolder.Path()), CStockImporter::kUnknownFormat);
    // A pipe chosen in the import dialog is no stock file, told at once, not after a writer came.
    CNamedPipe pipe(mFolder / "stock.txt");
    ASSERT_TRUE(pipe.Made());
    CStockImporter::EFormat format = CStockImporter::kTextFormat;
    EXPECT_FALSE(pipe.Blocked([&] { format = CStockImporter::SniffFormat(pipe.Path()); }));
    EXPECT_EQ(format, CStockImporter::kUnknownFormat);
}
