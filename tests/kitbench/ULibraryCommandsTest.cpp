// The library-level commands: synchronisation through its dialog, import, sorting,
// reordering and attributes for all elements.
#include "LibraryDialogFixture.h"

#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/dialogs/Library/CSyncDialog.h"
#include "editor/dialogs/Library/ULibraryCommands.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <fstream>

using namespace ElementBuilders;

namespace
{
std::unique_ptr<CCompositeItemGeometry> SyncPiece(const std::string& name, const std::string& description,
                                                  SInt32 price = 0)
{
    auto e = StraightElement(100.0, name);
    e->SetDescription(description);
    e->SetPrice(price);
    return e;
}

std::vector<std::string> ElementNames(const CRailSet& library)
{
    std::vector<std::string> names;
    for (const auto& e : library.GetElements()) {
        names.push_back(e->GetName());
    }
    return names;
}

class ULibraryCommandsTest : public CLibraryDialogFixture
{
protected:
    void SetUp() override
    {
        CLibraryDialogFixture::SetUp();
        Script([] { return CSyncDialog::Instance().GetDialog(); });
    }

    // This library: A, B, C with descriptions "a", "b", "c" and prices 100, 200, 300.
    CRailSet& OpenABC()
    {
        std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
        pieces.push_back(SyncPiece("A", "a", 100));
        pieces.push_back(SyncPiece("B", "b", 200));
        pieces.push_back(SyncPiece("C", "c", 300));
        return OpenLibrary("This.rset", std::move(pieces));
    }

    // Another library: A with other texts and prices, B as here, D.
    std::filesystem::path WriteOther(tModelScale scale = kModelScaleH0, double gauge = 16.5)
    {
        CRailSet other(mFolder / "Other.rset");
        other.SetModelScale(scale);
        other.SetTrackGauge(gauge);
        other.SetAuthor("Emil");
        other.GetElements().push_back(SyncPiece("A", "new a", 150));
        other.GetElements().push_back(SyncPiece("B", "b", 200));
        other.GetElements().push_back(SyncPiece("D", "d", 400));
        EXPECT_TRUE(other.Save());
        return mFolder / "Other.rset";
    }

    bool Sync(int mode) { return CSyncDialog::Instance().Execute(mApplication.get(), mode); }
};

TEST_F(ULibraryCommandsTest, SynchronisingShowsTheCountsAndOKTakesTheTexts)
{
    CRailSet& library = OpenABC();
    ChooseFile(WriteOther());
    Do([](LWindow& window) {
        EXPECT_EQ(MacRoman::ToUtf8(window.GetDescriptor()), Text(300, 48));
        EXPECT_EQ(VKUPP::GetPaneDesc(&window, pane_SyncOpenLibrary), "\"This.rset\"");
        EXPECT_EQ(VKUPP::GetPaneDesc(&window, pane_SyncOtherLibrary), "\"Other.rset\"");
        EXPECT_EQ(MacRoman::ToUtf8(VKUPP::GetPaneDesc(&window, pane_SyncOtherCount)), Text(300, 52, 3));
        EXPECT_EQ(MacRoman::ToUtf8(VKUPP::GetPaneDesc(&window, pane_SyncSyncableCount)), Text(300, 53, 2));
        // A count of 1 has a text of its own ("1 element", not "1 elements").
        EXPECT_EQ(MacRoman::ToUtf8(VKUPP::GetPaneDesc(&window, pane_SyncChangeCount)), Text(300, 473, 1));
    });
    ClickOn(900);
    EXPECT_TRUE(Sync(CSyncDialog::kSyncDescriptions));
    EXPECT_EQ(library.GetElements()[0]->GetDescription(), "new a");
    EXPECT_EQ(library.GetElements()[0]->GetPrice(), 100);
    EXPECT_TRUE(CGlobalEdData::gdModified);
}

TEST_F(ULibraryCommandsTest, CancelledPricesChangeNothing)
{
    CRailSet& library = OpenABC();
    ChooseFile(WriteOther());
    Do([](LWindow& window) {
        EXPECT_EQ(MacRoman::ToUtf8(window.GetDescriptor()), Text(300, 49));
        EXPECT_EQ(MacRoman::ToUtf8(VKUPP::GetPaneDesc(&window, pane_SyncChangeCount)), Text(300, 473, 1));
    });
    ClickOn(901);
    EXPECT_FALSE(Sync(CSyncDialog::kSyncPrices));
    EXPECT_EQ(library.GetElements()[0]->GetPrice(), 100);
    EXPECT_FALSE(CGlobalEdData::gdModified);
}

TEST_F(ULibraryCommandsTest, SynchronisationRefusesWhatCannotServe)
{
    // No library; a file that is no library; a library without a common piece.
    EXPECT_FALSE(Sync(CSyncDialog::kSyncDescriptions));
    OpenABC();
    const auto garbage = mFolder / "notes.rset";
    std::ofstream(garbage) << "plain text";
    ChooseFile(garbage);
    EXPECT_FALSE(Sync(CSyncDialog::kSyncDescriptions));
    CRailSet strangers(mFolder / "Strangers.rset");
    strangers.GetElements().push_back(SyncPiece("X", "x"));
    ASSERT_TRUE(strangers.Save());
    ChooseFile(strangers.GetFile());
    EXPECT_FALSE(Sync(CSyncDialog::kSyncDescriptions));
    EXPECT_EQ(Alerts(), (std::vector<std::string>{Alert(46, 47), Alert(130, 132), Alert(46, 51)}));
    EXPECT_FALSE(CGlobalEdData::gdModified);
}

TEST_F(ULibraryCommandsTest, ImportAppendsTheOtherLibrarysPiecesAndRefusesWhatDoesNotFit)
{
    CRailSet& library = OpenABC();
    ChooseFile(WriteOther());
    ULibraryCommands::ImportLibrary();
    EXPECT_EQ(ElementNames(library), (std::vector<std::string>{"A", "B", "C", "A", "B", "D"}));
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, library.GetElements()[0].get());
    EXPECT_TRUE(CGlobalEdData::gdModified);
    EXPECT_EQ(mHost.listZooms, 1);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0], Text(300, 45, "Other.rset") + "|" + Text(300, 44, 3, "Emil"));

    struct SCase
    {
        const char* what;
        std::function<std::filesystem::path()> file;
        std::string alert;
    } cases[] = {
        {"another scale", [this] { return WriteOther(kModelScaleN, 16.5); }, Alert(39, 42)},
        {"another gauge", [this] { return WriteOther(kModelScaleH0, 16.6); }, Alert(39, 43)},
        {"no library",
         [this] {
             std::ofstream(mFolder / "text.rset") << "plain text";
             return mFolder / "text.rset";
         },
         Alert(130, 132)},
        {"missing", [this] { return mFolder / "gone.rset"; }, Text(300, 130) + "|" + Text(300, 131, "gone.rset")},
    };
    for (const SCase& c : cases) {
        CServiceRecorder::Instance().Clear();
        CGlobalEdData::gdModified = false;
        ChooseFile(c.file());
        ULibraryCommands::ImportLibrary();
        EXPECT_EQ(library.GetNumberOfElements(), 6) << c.what;
        // (A missing file is also reported as a file that cannot be opened.)
        ASSERT_FALSE(Alerts().empty()) << c.what;
        EXPECT_EQ(Alerts().back(), c.alert) << c.what;
        EXPECT_FALSE(CGlobalEdData::gdModified) << c.what;
    }
}

TEST_F(ULibraryCommandsTest, SortingReordersAndSelects)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    for (const char* name : {"ccc", "a", "bb"}) {
        pieces.push_back(SyncPiece(name, ""));
    }
    CRailSet& library = OpenLibrary("Sort.rset", std::move(pieces));
    ULibraryCommands::SortElementsShortestNameFirst();
    EXPECT_EQ(ElementNames(library), (std::vector<std::string>{"a", "bb", "ccc"}));
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, library.GetElements()[0].get());
    EXPECT_TRUE(CGlobalEdData::gdModified);
    ULibraryCommands::SortElementsLongestNameFirst();
    EXPECT_EQ(ElementNames(library), (std::vector<std::string>{"ccc", "bb", "a"}));

    EXPECT_TRUE(Alerts().empty());
}

TEST_F(ULibraryCommandsTest, AttributesGoToEveryElementWithTheirAlert)
{
    CRailSet& library = OpenABC();
    ULibraryCommands::SetManufacturerToAll("Maker");
    ULibraryCommands::SetAvailabilityToAll(3);
    ULibraryCommands::SetMidRailFlagToAll(2);
    for (const auto& e : library.GetElements()) {
        EXPECT_EQ(e->GetManufacturer(), "Maker");
        EXPECT_EQ(e->GetAvailability(), 3);
        EXPECT_EQ(e->GetMidRailFlag(), 2);
    }
    const std::string text = Text(300, 164, 3);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{Text(300, 165) + "|" + text, Text(300, 167) + "|" + text,
                                                  Text(300, 166) + "|" + text}));
    EXPECT_TRUE(CGlobalEdData::gdModified);
}

} // namespace
