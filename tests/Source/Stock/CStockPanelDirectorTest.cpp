#include "Source/Stock/CStockPanelDirector.h"

#include "StockTestSupport.h"

namespace fs = std::filesystem;

TEST_F(StockTest, StockFilesAreToldByTheirRootElement)
{
    const std::pair<const char*, bool> cases[] = {
        {"<?xml version=\"1.0\"?><Quorvel_Stock><StockItem/></Quorvel_Stock>", true},
        {"<Quorvel_Stock/>", true},
        {"<Mac-MoVe><Liste/></Mac-MoVe>", false},
        {"<Quorvel_Stock>", false},
        {"", false},
    };
    for (const auto& [bytes, isStock] : cases) {
        WriteFile(mFolder / "file.xml", bytes);
        EXPECT_EQ(CStockPanelDirector::IsStockFile(mFolder / "file.xml"), isStock) << bytes;
    }
    EXPECT_FALSE(CStockPanelDirector::IsStockFile(mFolder / "missing.xml"));
    EXPECT_FALSE(CStockPanelDirector::IsStockFile(fs::path()));
}

TEST_F(StockTest, ThePanelChoosesTheStockFile)
{
    CStock::Instance()->Load(std::string("Stock.xml"));
    std::string preference = "Stock.xml";
    CStockPanelDirector director(preference);
    const std::string current = (Program::ApplicationSupportFolder() / "Stock.xml").string();
    EXPECT_EQ(director.GetShownFileName(), current);

    // A file that is no stock file is refused; Cancel changes nothing; other messages are not
    // the panel's.
    const fs::path other = mFolder / "50% other.xml";
    WriteFile(other, "<Inventory/>");
    const fs::path chosen = mFolder / "50% mine.xml";
    WriteFile(chosen, StockXml({}));
    CServiceRecorder::Instance().QueueChosenFile(other);
    director.ListenToMessage(CStockPanelDirector::kChooseButton, nullptr);
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"The file is not a stock file."});
    CServiceRecorder::Instance().QueueChosenFile(fs::path());
    director.ListenToMessage(CStockPanelDirector::kChooseButton, nullptr);
    CServiceRecorder::Instance().QueueChosenFile(chosen);
    director.ListenToMessage(CStockPanelDirector::kStockFileText, nullptr);
    EXPECT_EQ(preference, "Stock.xml");
    EXPECT_EQ(director.GetShownFileName(), current);

    // A stock file becomes the preference and is shown at once; the stock reads it later.
    director.ListenToMessage(CStockPanelDirector::kChooseButton, nullptr);
    EXPECT_EQ(preference, chosen.string());
    EXPECT_EQ(director.GetShownFileName(), chosen.string());
    EXPECT_EQ(CStock::Instance()->GetAbsoluteFilename(), current);
    EXPECT_TRUE(TakeAlerts().empty());
}
