/*
 * Checks how pieces on a worksheet, and counted rows of pieces, take over data from track library
 * files. Each test writes its libraries to a temporary bundle folder and then places pieces that
 * refer to them by library name and product number. The synchronisation looks these up through the
 * CRailsetFolder singleton, which has to be reset whenever the folder or its files change. Price
 * synchronisation also reports through an alert and a log file, so both are compared with the
 * expected text.
 */
#include "Source/Layouts/Utilities/USyncWSElements.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "support/FileBytes.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"
#include "support/WorksheetFixture.h"

#include <gtest/gtest.h>

using namespace ElementBuilders;
namespace fs = std::filesystem;

namespace
{
// The defaults let a test name only what it needs: {"G1"} is a piece with the description "-" and
// a price of 0.
struct SPiece
{
    std::string productNr;
    std::string description = "-";
    SInt32 price = 0;
};

class USyncWSElementsTest : public WorksheetFixture
{
protected:
    void SetUp() override
    {
        WorksheetFixture::SetUp();
        // The folder and the environment variable must be in place before the singleton is reset,
        // so that its next use finds this test's libraries.
        fs::create_directories(mBundle / "Railsets");
        mBundleEnv = std::make_unique<CScopedEnv>("QV_BUNDLE_DIR", mBundle.Path().c_str());
        CRailsetFolder::ResetInstance();
        // A log left by an earlier test would spoil the check that none is written. Removing a
        // file that does not exist is no error.
        fs::remove(LogFile());
    }
    void TearDown() override
    {
        CRailsetFolder::ResetInstance();
        mBundleEnv.reset();
        // The preference outlives the test, and the price test leaves it at false, so it is set
        // back to true here.
        VKUPrefsValue::WriteValue("QVSkipEmptyForRSSync", Program::Identity().identifier, true);
        WorksheetFixture::TearDown();
    }

    // A library of straights in the Railsets folder; its name.
    std::string WriteLibrary(const std::string& fileName, const std::vector<SPiece>& pieces,
                             const std::string& prefix = "", double trackbed = 33.0)
    {
        CRailSet library(mBundle / "Railsets" / fileName);
        library.SetPrefix(prefix);
        library.SetTrackbedWidth(trackbed);
        for (const SPiece& piece : pieces) {
            auto e = StraightElement(188.0, piece.productNr);
            e->SetDescription(piece.description);
            e->SetManufacturer("Maker");
            e->SetAvailability(3);
            e->SetPrice(piece.price);
            library.GetElements().push_back(std::move(e));
        }
        EXPECT_TRUE(library.Save());
        // A list of libraries that was read before this save would not include the new file, so
        // the next lookup has to start afresh.
        CRailsetFolder::ResetInstance();
        // Pieces refer to a library by this name, so tests pass it on and do not derive it from
        // the file name.
        return library.GetName();
    }

    // A catalogue straight of the library on the open worksheet.
    static CDDItem* AddPiece(const std::string& library, const std::string& productNr, double x, double y)
    {
        auto e = StraightElement(188.0, productNr);
        e->SetRailsetName(library);
        return Add(*e, x, y);
    }

    static fs::path LogFile() { return Program::ApplicationSupportFolder() / USyncWSElements::kErrorLogName; }

    static std::string Text(const fs::path& file) { return ReadFileText(file); }

    // Rows the test owns.
    struct SRows
    {
        // Owns the rows, while the second vector holds the bare pointers that the synchronisation
        // takes. Those stay valid when this vector grows, because only the unique_ptrs move.
        std::vector<std::unique_ptr<CCountedCIG>> owned;
        std::vector<CCountedCIG*> rows;
        CCountedCIG* Add(const std::string& library, const std::string& productNr, SInt32 price)
        {
            auto e = StraightElement(188.0, productNr);
            e->SetRailsetName(library);
            e->SetPrice(price);
            owned.push_back(std::make_unique<CCountedCIG>(e.get(), 1));
            rows.push_back(owned.back().get());
            return rows.back();
        }
    };

    CTempFolder mBundle;
    std::unique_ptr<CScopedEnv> mBundleEnv;
};

CPoint FirstJoint(CDDItem* pane)
{
    std::vector<CJoint*> joints;
    pane->GetElement()->GetJoints(joints, true, true);
    // at() throws for an element without joints, so the test fails instead of reading past the
    // end.
    return joints.at(0)->GetAbsolutePos();
}

TEST_F(USyncWSElementsTest, PiecesTakeTheirLibrarysTextsAndTrackbedWithoutMoving)
{
    // Eight characters longer than the 62 that a description keeps, so that the cut shows.
    const std::string longText(70, 'd');
    const std::string lib = WriteLibrary("Tracks.rset", {{"G1", longText}}, "", 45.0);
    CDDItem* piece = AddPiece(lib, "G1", 100.0, 100.0);
    // This piece names a library that does not exist, and the next one a number its library lacks.
    // Both must stay as they are, as must the circle.
    CDDItem* missing = AddPiece("Gone", "G1", 100.0, 400.0);
    CDDItem* unknown = AddPiece(lib, "G9", 100.0, 700.0);
    CDDItem* shape = Add(*Circle(10.0), 500.0, 100.0);
    const CPoint joint = FirstJoint(piece);
    const double trackbed = piece->GetElement()->GetBIGAtIndex(0)->GetTrackbedWidth();
    // If the bed were 45 already, the checks below would pass without any synchronisation.
    ASSERT_NE(trackbed, 45.0);

    USyncWSElements::SyncWSElementsWithLib(&Worksheet());

    const CCompositeItemGeometry& e = *piece->GetElement();
    EXPECT_EQ(e.GetDescription(), longText.substr(0, 62));
    EXPECT_EQ(e.GetManufacturer(), "Maker");
    EXPECT_EQ(e.GetAvailability(), 3);
    EXPECT_EQ(e.GetBIGAtIndex(0)->GetTrackbedWidth(), 45.0);
    // The wider bed grew the box: the element moved so that the track stayed in place.
    const CPoint after = FirstJoint(piece);
    EXPECT_NEAR(after.x, joint.x, 1e-9);
    EXPECT_NEAR(after.y, joint.y, 1e-9);
    for (CDDItem* unchanged : {missing, unknown}) {
        // A piece that was not found keeps the description it was built with, which is its own
        // number: G1 for the missing library, G9 for the unknown number.
        EXPECT_EQ(unchanged->GetElement()->GetDescription(), "G1" == unchanged->GetElement()->GetName() ? "G1" : "G9");
        EXPECT_EQ(unchanged->GetElement()->GetBIGAtIndex(0)->GetTrackbedWidth(), trackbed);
    }
    EXPECT_EQ(shape->GetElement()->GetDescription(), "Circle");
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(USyncWSElementsTest, APieceOfTwoLibrariesTakesTheFirstRowsPrefix)
{
    const std::string a = WriteLibrary("A.rset", {{"G1"}}, "AA");
    const std::string b = WriteLibrary("B.rset", {{"G1"}, {"G2"}}, "BB");
    // G1 exists in both libraries and G2 only in the second, so only the middle pane can get a
    // prefix from a library other than its own.
    const std::vector<CDDItem*> panes{AddPiece(a, "G1", 100, 100), AddPiece(b, "G1", 100, 300),
                                      AddPiece(b, "G2", 100, 500)};
    USyncWSElements::SyncPrefixesWithLib(&Worksheet());
    EXPECT_EQ(panes[0]->GetElement()->GetPrefix(), "AA");
    // Library B has the prefix BB, yet this pane gets AA, because the G1 of library A comes first.
    EXPECT_EQ(panes[1]->GetElement()->GetPrefix(), "AA");
    EXPECT_EQ(panes[2]->GetElement()->GetPrefix(), "BB");
    // The pane's displayed name has to follow the new prefix, joined to the number with a hyphen.
    EXPECT_EQ(panes[1]->GetNameBuffer(), "AA-G1");
    EXPECT_EQ(panes[2]->GetNameBuffer(), "BB-G2");
}

TEST_F(USyncWSElementsTest, PricesComeFromTheLibrariesAndWhatIsMissingIsLogged)
{
    const std::string lib = WriteLibrary("Tracks.rset", {{"G1", "-", 250}, {"G2", "-", 0}, {"G3", "-", 400}});
    // G1 rises from 100 to 250 in both cases, and G3 is at 400 already and so is not counted. The
    // library has 0 for G2: when empty prices are skipped it stays at 120 and one row changes,
    // otherwise it becomes 0 and two rows change.
    const struct
    {
        bool skipEmpty;
        SInt32 g1, g2, g3;
        int updated;
    } cases[] = {{true, 250, 120, 400, 1}, {false, 250, 0, 400, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skipEmpty);
        VKUPrefsValue::WriteValue("QVSkipEmptyForRSSync", Program::Identity().identifier, c.skipEmpty);
        // The rows are built anew for each case because the synchronisation overwrites their
        // prices.
        SRows rows;
        CCountedCIG* g1 = rows.Add(lib, "G1", 100);
        CCountedCIG* g2 = rows.Add(lib, "G2", 120);
        CCountedCIG* g3 = rows.Add(lib, "G3", 400);
        // The percent signs here and in the next row would garble the log if names were used as a
        // format string.
        rows.Add("Gone 100%", "G1", 100);
        rows.Add(lib, "50% off", 100);
        CServiceRecorder::Instance().Clear();

        EXPECT_EQ(USyncWSElements::SyncPricesWithLib(rows.rows), c.updated);
        EXPECT_EQ(g1->GetPrice(), c.g1);
        EXPECT_EQ(g2->GetPrice(), c.g2);
        EXPECT_EQ(g3->GetPrice(), c.g3);
        // Several missing pieces still lead to one alert. The log is compared whole in both
        // passes, so the second also shows that it is written anew and not appended to.
        const auto alerts = Alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, "Prices From Track Libraries");
        const std::string taken = c.updated == 1 ? "1 price was taken" : std::to_string(c.updated) + " prices were taken";
        // Searching backwards from position 0 can only match at the very start, so this tests how
        // the text begins.
        EXPECT_EQ(alerts[0].text.rfind(taken, 0), 0u) << alerts[0].text;
        EXPECT_NE(alerts[0].text.find("\"Price Synchronization Errors.log\" !"), std::string::npos);
        // One line per piece not found; names are written as they are.
        EXPECT_EQ(Text(LogFile()), "Track library \"Gone 100%\" not found (product number G1)\n"
                                   "Track library \"" +
                                       lib + "\" has no product number 50% off\n");
    }
}

TEST_F(USyncWSElementsTest, NothingMissingWritesNoLog)
{
    const std::string lib = WriteLibrary("Tracks.rset", {{"G1", "-", 250}});
    SRows rows;
    // The row already has the library's price, so it is found but does not count as updated.
    rows.Add(lib, "G1", 250);
    EXPECT_EQ(USyncWSElements::SyncPricesWithLib(rows.rows), 0);
    EXPECT_FALSE(fs::exists(LogFile()));
    const auto alerts = Alerts();
    ASSERT_EQ(alerts.size(), 1u);
    // With nothing missing, the alert ends after the count and does not mention the log.
    EXPECT_EQ(alerts[0].text, "0 prices were taken from the track libraries.");
}
} // namespace
