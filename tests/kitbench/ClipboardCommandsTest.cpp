// Cut, copy and paste of the library editor, over the in-process clipboard and over the
// window system's (the flavours the planner writes there).
#include "LibraryDialogFixture.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "editor/app/ClipboardCommands.h"
#include "editor/model/UKBEClipboard.h"
#include "platform/qt/CQtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace ElementBuilders;

namespace
{
using ClipboardCommandsTest = CLibraryDialogFixture;

// Copies, cuts and pastes through UClipboardCommands and checks the library, the active pieces and
// the alerts afterwards. CutCopy takes what CGlobalEdData marks as active and writes a record to
// the installed clipboard; PasteOperation reads that record, adds the piece and makes it the
// active one. The active pointers lead into the open library, so each test sets them after
// OpenLibrary. A refused paste is recognised by the library's bytes, which have to be the same
// before and after.
TEST_F(ClipboardCommandsTest, ACopiedElementPastesAsANewElementAtTheOriginUnturned)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(Turnout("W1"));
    // Given a position and an angle that are not zero, so that the reset on pasting can be seen.
    pieces.back()->SetPosition({50.0, 60.0, 0.0});
    pieces.back()->SetAngle(30.0);
    CRailSet& library = OpenLibrary("H0.rset", std::move(pieces));
    EXPECT_FALSE(UClipboardCommands::HasAppropriateClipboardContents());
    CGlobalEdData::gdActiveCIG = library.GetElements()[0].get();
    // The second component is active, which lets the change to the first one after pasting show.
    CGlobalEdData::gdActiveBIG = CGlobalEdData::gdActiveCIG->GetBIGAtIndex(1);
    UClipboardCommands::CutCopy(UClipboardCommands::kCopy);
    EXPECT_TRUE(mClipboard.HasData(UKBEClipboard::kElementFlavour));
    EXPECT_FALSE(mClipboard.HasData(UKBEClipboard::kComponentFlavour));
    EXPECT_FALSE(CGlobalEdData::gdModified);

    UClipboardCommands::PasteOperation();
    ASSERT_EQ(library.GetNumberOfElements(), 2);
    CCompositeItemGeometry& pasted = *library.GetElements()[1];
    // W1 is already taken in this library, so the copy gets an asterisk and an alert tells of the
    // new name. Where the name is free, as in the tests below, neither happens.
    EXPECT_EQ(pasted.GetName(), "W1*");
    EXPECT_EQ(pasted.GetPosition().x, 0.0);
    EXPECT_EQ(pasted.GetPosition().y, 0.0);
    EXPECT_EQ(pasted.GetAngle(), 0.0);
    EXPECT_EQ(pasted.GetRailsetName(), "H0.rset");
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, &pasted);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, pasted.GetBIGAtIndex(0));
    EXPECT_TRUE(CGlobalEdData::gdModified);
    EXPECT_EQ(mHost.selections, 1);
    ASSERT_EQ(Alerts().size(), 1u);
    // Only the opening of the alert is compared, up to the length of the resource text.
    EXPECT_EQ(Alerts()[0].substr(0, Text(300, 128).size()), Text(300, 128));
}

TEST_F(ClipboardCommandsTest, TheComponentGoesWhenTheViewHasTheKeysAndAnotherGaugesComponentIsRefused)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(188.0, "G1"));
    CRailSet& h0 = OpenLibrary("H0.rset", std::move(pieces));
    h0.SetTrackGauge(16.5);
    CGlobalEdData::gdActiveCIG = h0.GetElements()[0].get();
    CGlobalEdData::gdActiveBIG = CGlobalEdData::gdActiveCIG->GetBIGAtIndex(0);
    // This switch decides what CutCopy takes: set, it is the active component, otherwise the whole
    // element.
    mHost.componentTarget = true;
    UClipboardCommands::CutCopy(UClipboardCommands::kCopy);
    EXPECT_TRUE(mClipboard.HasData(UKBEClipboard::kComponentFlavour));
    EXPECT_FALSE(mClipboard.HasData(UKBEClipboard::kElementFlavour));

    // The same gauge: the component joins the active element.
    UClipboardCommands::PasteOperation();
    EXPECT_EQ(CGlobalEdData::gdActiveCIG->GetNumberOfBIGs(), 2);
    EXPECT_EQ(CGlobalEdData::gdActiveBIG, CGlobalEdData::gdActiveCIG->GetBIGAtIndex(1));
    EXPECT_TRUE(CGlobalEdData::gdModified);

    // A library of gauge 9 refuses it and stays as it was.
    std::vector<std::unique_ptr<CCompositeItemGeometry>> nPieces;
    auto n = ElementBuilders::Library("N1");
    auto straight = std::make_unique<CStraightBIG>();
    // Built by hand so that the track has gauge 9.0 and fits the library it is put in, while the
    // component still on the clipboard comes from 16.5.
    straight->SpecifyStraightGeometry(0, 0, 111.0, 0.0, 9.0, 20.0, true, true);
    Append(*n, std::move(straight));
    n->AlignComponentsLeftTop(nullptr);
    nPieces.push_back(std::move(n));
    CRailSet& nLibrary = OpenLibrary("N.rset", std::move(nPieces));
    nLibrary.SetTrackGauge(9.0);
    CGlobalEdData::gdActiveCIG = nLibrary.GetElements()[0].get();
    CGlobalEdData::gdActiveBIG = nullptr;
    // The first paste set the flag and may have left entries in the recorder; both are reset so
    // that the checks below speak of the refused paste alone.
    CGlobalEdData::gdModified = false;
    CServiceRecorder::Instance().Clear();
    const auto before = LibraryBytes(nLibrary);
    // The gauge plays no part in this answer: the clipboard counts as suitable, and the refusal
    // comes during the paste.
    EXPECT_TRUE(UClipboardCommands::HasAppropriateClipboardContents());
    UClipboardCommands::PasteOperation();
    EXPECT_EQ(LibraryBytes(nLibrary), before);
    EXPECT_FALSE(CGlobalEdData::gdModified);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{Alert(139, 140)}));
    // Without an active element a component cannot be pasted at all.
    CGlobalEdData::gdActiveCIG = nullptr;
    // A component needs an element to join, so the same clipboard contents no longer count.
    EXPECT_FALSE(UClipboardCommands::HasAppropriateClipboardContents());
}

TEST_F(ClipboardCommandsTest, APieceThePlannerCopiedPastesIntoAnEmptyLibrary)
{
    // The planner's copy, on the window system's clipboard.
    CQtClipboard qtClipboard;
    // Replaces the fixture's clipboard for this test; the object is local, so the old one has to
    // be installed again before it goes out of scope.
    Clipboard::Install(&qtClipboard);
    CDDItem pane(Turnout("WR 15"));
    UItemVecOperations::ItemVectorToClipboard({&pane}, true);
    const QMimeData* clipping = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(clipping, nullptr);
    ASSERT_TRUE(clipping->hasFormat("application/x-quorvel-rcig"));
    // The sizes agree when the planner writes the bare element record with nothing around it.
    EXPECT_EQ(std::size_t(clipping->data("application/x-quorvel-rcig").size()),
              UKBEClipboard::ElementRecord(*pane.GetElement()).size());

    CRailSet& library = OpenLibrary("Empty.rset");
    EXPECT_TRUE(UClipboardCommands::HasAppropriateClipboardContents());
    UClipboardCommands::PasteOperation();
    ASSERT_EQ(library.GetNumberOfElements(), 1);
    EXPECT_EQ(library.GetElements()[0]->GetName(), "WR 15");
    EXPECT_EQ(library.GetElements()[0]->GetNumberOfBIGs(), 2);
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, library.GetElements()[0].get());
    EXPECT_TRUE(CGlobalEdData::gdModified);
    EXPECT_TRUE(Alerts().empty());

    // What the editor copies reads back in the planner.
    UClipboardCommands::CutCopy(UClipboardCommands::kCopy);
    std::vector<std::unique_ptr<CDDItem>> read;
    EXPECT_TRUE(UItemVecOperations::ItemVectorFromClipboard(read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetElement()->GetName(), "WR 15");
    // The system clipboard outlives the test, so its contents are removed to keep them from the
    // next one.
    QGuiApplication::clipboard()->clear();
    Clipboard::Install(&mClipboard);
}

TEST_F(ClipboardCommandsTest, GarbageUnderOurFlavourIsRefusedWithAnAlertAndChangesNothing)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(188.0, "G1"));
    CRailSet& library = OpenLibrary("H0.rset", std::move(pieces));
    CGlobalEdData::gdActiveCIG = library.GetElements()[0].get();
    const auto before = LibraryBytes(library);
    for (FourCharCode flavour : {UKBEClipboard::kElementFlavour, UKBEClipboard::kComponentFlavour}) {
        CServiceRecorder::Instance().Clear();
        // Emptied for each flavour, so that the second round cannot find the bytes of the first.
        mClipboard.Clear();
        // The same bytes go under both flavours; they start like a tagged record but do not form a
        // readable piece.
        mClipboard.PutData(flavour, {'R', 'C', 'i', 'g', 0, 0, 0, 9, 1, 2, 3});
        UClipboardCommands::PasteOperation();
        EXPECT_EQ(LibraryBytes(library), before);
        EXPECT_FALSE(CGlobalEdData::gdModified);
        ASSERT_EQ(Alerts().size(), 1u);
        // A search backwards from position 0 can only match at the start, so this asks whether the
        // alert begins with these words.
        EXPECT_EQ(Alerts()[0].rfind("Internal Error", 0), 0u) << Alerts()[0];
    }
}

TEST_F(ClipboardCommandsTest, CuttingAnElementTakesItOutAndLeavesItOnTheClipboard)
{
    std::vector<std::unique_ptr<CCompositeItemGeometry>> pieces;
    pieces.push_back(StraightElement(188.0, "G1"));
    pieces.push_back(StraightElement(64.0, "G2"));
    CRailSet& library = OpenLibrary("H0.rset", std::move(pieces));
    CGlobalEdData::gdActiveCIG = library.GetElements()[0].get();
    UClipboardCommands::CutCopy(UClipboardCommands::kCut);
    ASSERT_EQ(library.GetNumberOfElements(), 1);
    EXPECT_EQ(library.GetElements()[0]->GetName(), "G2");
    // G2 moves up to index 0 and becomes active, so the pointer does not stay on the piece taken
    // out.
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, library.GetElements()[0].get());
    EXPECT_TRUE(CGlobalEdData::gdModified);
    UClipboardCommands::PasteOperation();
    ASSERT_EQ(library.GetNumberOfElements(), 2);
    // The pasted piece goes to the end, turning the order into G2, G1. It keeps its plain name
    // because the original has left the library.
    EXPECT_EQ(library.GetElements()[1]->GetName(), "G1");
    EXPECT_TRUE(Alerts().empty());
}
} // namespace
