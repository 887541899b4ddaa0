#pragma once

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "Source/TrackLibraries/LibraryTestSupport.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/ElementBuilders.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

// A bundle of its own whose Railsets folder the test fills, the English texts, a fresh stock
// and an empty recorder.
class StockTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(mBundle / "Railsets");
        mBundleEnv = std::make_unique<CScopedEnv>("QV_BUNDLE_DIR", mBundle.Path().c_str());
        CRailsetFolder::ResetInstance();
        CStock::DeleteInstance();
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        CStock::DeleteInstance();
        CRailsetFolder::ResetInstance();
        mBundleEnv.reset();
        CServiceRecorder::Instance().Clear();
    }

    // Writes a library of straights of the product numbers (described "Straight <number>")
    // into the Railsets folder, lists it afresh and returns the library's name.
    std::string WriteLibrary(const std::string& fileName, const std::vector<std::string>& productNrs,
                             const std::string& manufacturer = "Maker", SInt32 scale = kModelScaleH0)
    {
        CRailSet library(mBundle / "Railsets" / fileName);
        library.SetManufacturer(manufacturer);
        library.SetModelScale(scale);
        for (const std::string& productNr : productNrs) {
            auto e = ElementBuilders::StraightElement(188, productNr);
            e->SetDescription("Straight " + productNr);
            e->SetManufacturer(manufacturer);
            library.GetElements().push_back(std::move(e));
        }
        EXPECT_TRUE(library.Save());
        CRailsetFolder::ResetInstance();
        return library.GetName();
    }

    // The texts of the alerts shown so far (UTF-8), and forgets them.
    static std::vector<std::string> TakeAlerts()
    {
        std::vector<std::string> texts;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("alert")) {
            texts.push_back(entry.text);
        }
        CServiceRecorder::Instance().Clear();
        return texts;
    }

    static std::string Contents(const std::filesystem::path& file) { return ReadFileText(file); }

    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) { WriteFileText(file, bytes); }

    // (library, product number, count) of the stock's entries, in key order.
    using tItems = std::vector<std::tuple<std::string, std::string, SInt32>>;
    static tItems Items(const CStock& stock)
    {
        tItems items;
        std::vector<CCountedCIG*> rows;
        stock.GetElements(rows);
        for (const CCountedCIG* row : rows) {
            items.emplace_back(row->GetRailsetName(), row->GetName(), row->GetCount());
        }
        return items;
    }
    static tItems Kept(const CStock& stock)
    {
        tItems items;
        for (const auto& [key, count] : stock.GetKeptItems()) {
            items.emplace_back(key.first, key.second, count);
        }
        return items;
    }

    // A stock entry made in code, without a library.
    static void AddEntry(CStock& stock, const std::string& library, const std::string& productNr, SInt32 count)
    {
        auto e = ElementBuilders::StraightElement(188, productNr);
        e->SetRailsetName(library);
        auto entry = std::make_unique<CCountedCIG>(e.get(), count);
        stock.AddElement(entry);
    }

    // A stock file of the items (library, product number, count text); a null count text
    // leaves the count out.
    static std::string StockXml(const std::vector<std::tuple<const char*, const char*, const char*>>& items)
    {
        std::string xml = "<?xml version=\"1.0\"?><Quorvel_Stock>";
        for (const auto& [library, productNr, count] : items) {
            xml += std::string("<StockItem><ProductNr>") + productNr + "</ProductNr><Railset>" + library + "</Railset>";
            if (count) {
                xml += std::string("<Count>") + count + "</Count>";
            }
            xml += "</StockItem>";
        }
        return xml + "</Quorvel_Stock>";
    }

    CEnglishTexts mTexts; // read from the program's bundle, before the test points elsewhere
    LibraryTest::COneLayer mLayers;
    CTempFolder mBundle;
    CTempFolder mFolder;
    std::unique_ptr<CScopedEnv> mBundleEnv;
};
