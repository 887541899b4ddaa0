#include "Source/Stock/CStock.h"

#include "StockTestSupport.h"
#include "foundation/VKUFiles/CSafeFileWriter.h"
#include "platform/system/MacRoman.h"

namespace fs = std::filesystem;

TEST_F(StockTest, FileNamesResolveIntoTheSupportFolder)
{
    CStock& stock = *CStock::Instance();
    EXPECT_FALSE(stock.Load(std::string()));
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Failed to Load:\rNo filename supplied for stock."});
    EXPECT_FALSE(stock.Save());
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Failed to Save:\rNo filename supplied for stock."});

    // A bare name lies in the support folder (missing: an empty stock, no message).
    EXPECT_FALSE(stock.Load(std::string("Stock.xml")));
    EXPECT_EQ(stock.GetAbsoluteFilename(), (Program::ApplicationSupportFolder() / "Stock.xml").string());
    EXPECT_TRUE(TakeAlerts().empty());
    AddEntry(stock, "Lib", "G1", 2);
    EXPECT_TRUE(stock.Save());
    EXPECT_TRUE(fs::exists(Program::ApplicationSupportFolder() / "Stock.xml"));

    // An absolute path is taken as it is.
    const fs::path elsewhere = mFolder / "Mine.xml";
    EXPECT_FALSE(stock.Load(elsewhere.string()));
    EXPECT_EQ(stock.GetAbsoluteFilename(), elsewhere.string());
    EXPECT_EQ(stock.GetSumOfElementTypes(), 0);
}

TEST_F(StockTest, KeysOfLibraryAndProductNumberNeverCollide)
{
    CStock stock;
    // Joined with '#', both would be "A#B#C".
    AddEntry(stock, "A#B", "C", 1);
    AddEntry(stock, "A", "B#C", 2);
    AddEntry(stock, "B", "G1", 3);
    AddEntry(stock, "A", "G2", 4);
    AddEntry(stock, "A", "B#C", 5);
    EXPECT_EQ(Items(stock), (tItems{{"A", "B#C", 7}, {"A", "G2", 4}, {"A#B", "C", 1}, {"B", "G1", 3}}));
    EXPECT_EQ(stock.GetSumOfElementTypes(), 4);
    EXPECT_EQ(stock.GetSumOfAllElements(), 15);
    ASSERT_NE(stock.FindElement("A#B", "C"), nullptr);
    EXPECT_EQ(stock.FindElement("A#B", "C")->GetCount(), 1);
    EXPECT_EQ(stock.FindElement("A", "B"), nullptr);

    // Written in key order: library by library, product numbers in byte order.
    const fs::path file = mFolder / "Stock.xml";
    ASSERT_TRUE(stock.SaveToFile(file));
    const std::string xml = Contents(file);
    EXPECT_LT(xml.find("<ProductNr>B#C</ProductNr><Railset>A</Railset><Count>7</Count>"),
              xml.find("<ProductNr>G2</ProductNr>"));
    EXPECT_LT(xml.find("<ProductNr>G2</ProductNr>"), xml.find("<Railset>A#B</Railset>"));
    EXPECT_LT(xml.find("<Railset>A#B</Railset>"), xml.find("<Railset>B</Railset>"));

    // Removing hands the entry over; zero counts go.
    auto e = ElementBuilders::StraightElement(188, "C");
    e->SetRailsetName("A#B");
    std::unique_ptr<CCountedCIG> removed = stock.RemoveElement(e.get());
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->GetCount(), 1);
    EXPECT_EQ(stock.RemoveElement(e.get()), nullptr);
    stock.FindElement("B", "G1")->SetCount(0);
    stock.FindElement("A", "G2")->SetCount(-2);
    EXPECT_EQ(stock.RemoveZeroCountElements(), 2);
    EXPECT_EQ(Items(stock), (tItems{{"A", "B#C", 7}}));
}

TEST_F(StockTest, AFailedSaveLeavesTheFileAndTells)
{
    const fs::path file = mFolder / "Stock.xml";
    const std::string before = StockXml({{"Gone Lib", "G1", "3"}});
    WriteFile(file, before);
    CStock stock;
    stock.Load(file.string());
    AddEntry(stock, "Lib", "G2", 1);

    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    EXPECT_FALSE(stock.Save());
    CSafeFileWriter::RedirectWritesForTesting({});
    EXPECT_EQ(Contents(file), before);
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("could not be saved to \"" + file.string() + "\""), std::string::npos);

    EXPECT_TRUE(stock.Save());
    EXPECT_TRUE(TakeAlerts().empty());
}
