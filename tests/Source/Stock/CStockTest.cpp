#include "Source/Stock/CStock.h"

#include "StockTestSupport.h"
#include "platform/framework/CSafeFileWriter.h"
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
    EXPECT_NE(alerts[0].find("could not be saved to \"" + file.string() + "\" (No space left on device)"),
              std::string::npos);

    EXPECT_TRUE(stock.Save());
    EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(StockTest, RoundTripOfNamesThatXmlMustEscape)
{
    const std::string library = WriteLibrary("Gleis & Co <H0> l'\xC3\xA9t\xC3\xA9.rset", {"A&1", "B<2", "C'3",
                                                                                          MacRoman::FromUtf8("\xC3\x9C"
                                                                                                             "4"),
                                                                                          "50%s"});
    EXPECT_EQ(library, MacRoman::FromUtf8("Gleis & Co <H0> l'\xC3\xA9t\xC3\xA9.rset"));
    CStock stock;
    SInt32 count = 0;
    for (const char* productNr : {"A&1", "B<2", "C'3",
                                  "\x86"
                                  "4",
                                  "50%s"}) {
        std::unique_ptr<CCountedCIG> entry = CStock::CreateCountedCIG(library, productNr, ++count);
        ASSERT_NE(entry, nullptr) << productNr;
        EXPECT_EQ(stock.AddElement(entry), 1);
    }
    const fs::path file = mFolder / "Stock.xml";
    ASSERT_TRUE(stock.SaveToFile(file));
    const std::string xml = Contents(file);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?><Quorvel_Stock><StockItem>", 0), 0u);
    const std::string railset = "<Railset>Gleis &amp; Co &lt;H0&gt; l&apos;\xC3\xA9t\xC3\xA9.rset</Railset>";
    for (const std::string& item : {"<ProductNr>A&amp;1</ProductNr>" + railset + "<Count>1</Count>",
                                    "<ProductNr>B&lt;2</ProductNr>" + railset + "<Count>2</Count>",
                                    "<ProductNr>C&apos;3</ProductNr>" + railset + "<Count>3</Count>",
                                    "<ProductNr>\xC3\x9C"
                                    "4</ProductNr>" +
                                        railset + "<Count>4</Count>",
                                    "<ProductNr>50%s</ProductNr>" + railset + "<Count>5</Count>"}) {
        EXPECT_NE(xml.find("<StockItem>" + item + "</StockItem>"), std::string::npos) << item;
    }

    CStock loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file));
    EXPECT_EQ(Items(loaded), Items(stock));
    EXPECT_EQ(loaded.FindElement(library, "C'3")->GetDescription(), "Straight C'3");
    EXPECT_TRUE(TakeAlerts().empty());
    ASSERT_TRUE(loaded.SaveToFile(mFolder / "Again.xml"));
    EXPECT_EQ(Contents(mFolder / "Again.xml"), xml);
}

namespace
{
std::string Item(const char* library, const char* productNr, const char* count)
{
    std::string item =
        std::string("<StockItem><ProductNr>") + productNr + "</ProductNr><Railset>" + library + "</Railset>";
    return item + (count ? std::string("<Count>") + count + "</Count>" : std::string()) + "</StockItem>";
}

std::string Stock(const std::string& items)
{
    return "<?xml version=\"1.0\"?><Quorvel_Stock>" + items + "</Quorvel_Stock>";
}
} // namespace

// What loading each stock file gives, and that saving it loses nothing that was read or kept:
// a damaged file is copied aside first.
TEST_F(StockTest, DamagedStockFilesAndItemsOfMissingLibraries)
{
    const char* A = "Lib A.rset";
    const char* F = "Future.rset"; // a library of a version this program cannot read
    const char* C = "Cut.rset";    // a library cut off within its third piece
    WriteLibrary(A, {"G1", "G2"});
    WriteLibrary(C, {"G1", "G2", "G3"});
    fs::resize_file(mBundle / "Railsets" / C, fs::file_size(mBundle / "Railsets" / C) - 20);
    WriteFile(mBundle / "Railsets" / F, std::string("RSet\0\0\0\x09", 8));
    CRailsetFolder::ResetInstance();

    struct Case
    {
        const char* name;
        std::optional<std::string> file;
        bool result;
        tItems items;
        tItems kept;
        size_t alerts;
        bool damaged;
    };
    const std::string g1 = Item(A, "G1", "2");
    const std::string g2 = Item(A, "G2", "1");
    const Case cases[] = {
        {"missing", std::nullopt, false, {}, {}, 0, false},
        {"empty file", "", false, {}, {}, 0, false},
        {"not XML", "<Quorvel_Stock><StockItem>", false, {}, {}, 1, true},
        {"another root", "<?xml version=\"1.0\"?><Inventory/>", false, {}, {}, 1, true},
        {"no items", Stock(""), false, {}, {}, 0, false},
        {"foreign node", Stock(g1 + "<Other/>" + g2), false, {{A, "G1", 2}}, {}, 2, true},
        {"no product number",
         Stock(g1 + "<StockItem><Railset>x</Railset></StockItem>" + g2),
         false,
         {{A, "G1", 2}},
         {},
         2,
         true},
        {"no library",
         Stock(g1 + "<StockItem><ProductNr>G2</ProductNr></StockItem>"),
         false,
         {{A, "G1", 2}},
         {},
         2,
         true},
        {"no count", Stock(Item(A, "G1", nullptr)), true, {{A, "G1", 0}}, {}, 0, false},
        {"twice", Stock(g1 + g2 + Item(A, "G1", "3")), true, {{A, "G1", 5}, {A, "G2", 1}}, {}, 0, false},
        {"counts at the ends of the range",
         Stock(Item(A, "G1", "2147483647") + Item(A, "G1", "5") + Item("Gone", "X", "-2147483648") +
               Item("Gone", "X", "-1")),
         true,
         {{A, "G1", 2147483647}},
         {{"Gone", "X", -2147483647 - 1}},
         0,
         false},
        {"unknown product number", Stock(g1 + Item(A, "G9", "4")), true, {{A, "G1", 2}}, {}, 1, false},
        {"library not listed", Stock(g1 + Item("Gone", "X", "4")), true, {{A, "G1", 2}}, {{"Gone", "X", 4}}, 0, false},
        {"unreadable library",
         Stock(Item(F, "G1", "1") + Item(F, "G2", "2")),
         true,
         {},
         {{F, "G1", 1}, {F, "G2", 2}},
         1,
         false},
        // The library tells of its damage once, with what the element reader found; pieces
        // after the damage are kept.
        {"damaged library",
         Stock(Item(C, "G1", "1") + Item(C, "G3", "3")),
         true,
         {{C, "G1", 1}},
         {{C, "G3", 3}},
         1,
         false},
    };
    for (const Case& c : cases) {
        CTempFolder folder;
        const fs::path file = folder / "Stock.xml";
        if (c.file) {
            WriteFile(file, *c.file);
        }
        CStock stock;
        EXPECT_EQ(stock.Load(file.string()), c.result) << c.name;
        EXPECT_EQ(Items(stock), c.items) << c.name;
        EXPECT_EQ(Kept(stock), c.kept) << c.name;
        const std::vector<std::string> alerts = TakeAlerts();
        EXPECT_EQ(alerts.size(), c.alerts) << c.name;
        if (c.damaged) {
            EXPECT_NE(alerts.back().find("will be kept as a backup"), std::string::npos) << c.name;
        }

        ASSERT_TRUE(stock.Save()) << c.name;
        EXPECT_EQ(fs::exists(folder / "Stock.xml.damaged"), c.damaged) << c.name;
        if (c.damaged) {
            EXPECT_EQ(Contents(folder / "Stock.xml.damaged"), *c.file) << c.name;
            EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"The stock file that could not be read was kept as \"" +
                                                             (folder / "Stock.xml.damaged").string() + "\"."});
            // Only before the first overwrite.
            ASSERT_TRUE(stock.Save());
            EXPECT_FALSE(fs::exists(folder / "Stock.xml.damaged-2")) << c.name;
        }
        CStock reloaded;
        reloaded.Load(file.string());
        EXPECT_EQ(Items(reloaded), c.items) << c.name;
        EXPECT_EQ(Kept(reloaded), c.kept) << c.name;
        TakeAlerts();
    }
}

TEST_F(StockTest, KeptItemsJoinTheirLibraryPieceAndABackupNeverReplacesAnother)
{
    const fs::path file = mFolder / "Stock.xml";
    WriteFile(file, Stock(Item("Gone", "X", "4")) + "<");
    WriteFile(mFolder / "Stock.xml.damaged", "older backup");
    CStock stock;
    stock.Load(file.string());
    EXPECT_EQ(Kept(stock), (tItems{}));
    TakeAlerts();

    // The library comes back and its piece is added.
    WriteFile(file, Stock(Item("Gone", "X", "4")));
    stock.Load(file.string());
    EXPECT_EQ(Kept(stock), (tItems{{"Gone", "X", 4}}));
    const std::string library = WriteLibrary("Gone", {"X"});
    std::unique_ptr<CCountedCIG> entry = CStock::CreateCountedCIG(library, "X", 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(stock.AddElement(entry), 1);
    EXPECT_EQ(Items(stock), (tItems{{"Gone", "X", 5}}));
    EXPECT_EQ(Kept(stock), (tItems{}));

    // A second damaged file is kept beside the first backup.
    WriteFile(file, "damaged");
    stock.Load(file.string());
    ASSERT_TRUE(stock.Save());
    EXPECT_EQ(Contents(mFolder / "Stock.xml.damaged"), "older backup");
    EXPECT_EQ(Contents(mFolder / "Stock.xml.damaged-2"), "damaged");

    // A backup that cannot be written stops the save.
    WriteFile(file, "damaged again");
    stock.Load(file.string());
    TakeAlerts();
    CSafeFileWriter::RedirectWritesForTesting("/dev/full");
    EXPECT_FALSE(stock.Save());
    CSafeFileWriter::RedirectWritesForTesting({});
    EXPECT_EQ(Contents(file), "damaged again");
    EXPECT_FALSE(fs::exists(mFolder / "Stock.xml.damaged-3"));
    const std::vector<std::string> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("could not be kept as a backup (No space left on device)"), std::string::npos);
}
