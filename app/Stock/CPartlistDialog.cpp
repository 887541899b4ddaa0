/*
 * Runs a modal session over one worksheet's part list. Execute builds a CPartlist on its stack,
 * publishes it through the member pointers and lets SetUp fill the list, the pop-ups and the
 * status line. User actions change the part list's rows, and Apply then carries the prices to the
 * worksheet, refreshes its statistics, rebuilds the part list and fills the list again. The list
 * shows rows that the part list owns, so it has to be emptied before those are rebuilt or
 * destroyed. When the dialog closes, Execute either puts the saved currency and prices back on the
 * rows and the worksheet, or compares prices to decide whether the worksheet is modified.
 */
#include "app/Stock/CPartlistDialog.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/UPriceManager.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/USyncWSElements.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/Stock/CPartlist.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "app/QuorvelCommands.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LDataBrowserItem.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IAlertService.h"
#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/TrackDialogs/StDialogRefs.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Currency codes 129 to 135 are items 1 to 7 of the currency pop-up.
constexpr int kCurrencyItemOffset = 128;
// A screen wider than this gives the dialog room for longer descriptions.
constexpr std::int32_t kWideScreen = 800;
constexpr std::int32_t kExtraWidth = 200;
constexpr std::int32_t kExtraHeight = 50;

// The preferences the dialog reads and writes (the mode); none before the start-up set them.
CQVPrefs* Prefs()
{
    return EData.edPrefs;
}

// Price and currency of every element, in the worksheet's order: what the dialog may change.
std::vector<std::pair<SInt32, SInt32>> PricesOf(const CWorksheet& worksheet)
{
    std::vector<std::pair<SInt32, SInt32>> prices;
    // A pane without an element still adds the pair (0, 0), so two snapshots of the same worksheet
    // line up position by position and can be compared with a plain !=.
    for (const CDDItem* pane : worksheet.GetElements()) {
        const CCompositeItemGeometry* element = pane->GetElement();
        prices.emplace_back(element != nullptr ? element->GetPrice() : 0,
                            element != nullptr ? element->GetCurrency() : 0);
    }
    return prices;
}
} // namespace

CPartlistDialog& CPartlistDialog::Instance()
{
    // Built on the first call and shared from then on, which is how mLastBounds lasts from one run
    // to the next.
    static TNeverDestroyed<CPartlistDialog> dialog;
    return *dialog;
}

void CPartlistDialog::FillList()
{
    mBrowser->AssignElements(mPartlist->GetRows());
    // The two stock notes belong to the mode that lists only what is lacking. SetUp, Apply and
    // ChangeMode all come through here, so the notes follow the mode.
    const bool onlyRequired = mPartlist->GetMode() == CPartlist::kOnlyRequired;
    for (PaneIDT note : {kStockNote1, kStockNote2}) {
        if (onlyRequired) {
            VKUPP::ShowPane(mDialog, note);
        } else {
            VKUPP::HidePane(mDialog, note);
        }
    }
}

void CPartlistDialog::UpdateStatus()
{
    // An empty part list clears the line instead of reporting zero pieces and a zero price.
    if (mPartlist->GetCount() == 0) {
        VKUPP::SetLStaticTextValue(mDialog, kStatus, std::string());
        return;
    }
    const std::string total = mPartlist->GetTotalPriceText();
    // Pieces add up the counts, products count the rows: three of one piece and two of another
    // give 5 pieces and 2 products. Both numbers go to ForCounts, which has separate texts for one
    // piece, one product, and one of each.
    const int pieces = int(mPartlist->GetSumOfAllElements());
    const int products = mPartlist->GetCount();
    VKUPP::SetPaneDescFromStrList(mDialog, kStatus,
                                  VKUStr::ForCounts(txt_PartlistStatusText, txt_PartlistStatusOnePiece,
                                                    txt_PartlistStatusOneProduct, txt_PartlistStatusOneEach, pieces,
                                                    products),
                                  pieces, products, total.c_str());
}

void CPartlistDialog::SetUp()
{
    // A worksheet without a file leaves the title the dialog came with. The file name is converted
    // to MacRoman before it goes into the title text.
    if (const std::filesystem::path* file = mWorksheet->GetFSSpec()) {
        mDialog->SetDescriptor(
            VKUStr::FormatIndString(txt_PartlistTitleWithFile, MacRoman::FromUtf8(file->filename().string()).c_str()));
    }
    // The cast gives null both for a missing pane and for a pane of another class, so the one
    // check below covers both.
    mBrowser = dynamic_cast<CCIGBrowser*>(mDialog->FindPaneByID(kList));
    CErr::CheckNull(mBrowser, __PRETTY_FUNCTION__, "Failed to fetch kPLCIGBrowser");
    std::vector<DataBrowserPropertyID> columns = {CCIGBrowser::kColumnProduct, CCIGBrowser::kColumnDescription,
                                                  CCIGBrowser::kColumnManufacturer, CCIGBrowser::kColumnPrice,
                                                  CCIGBrowser::kColumnCount};
    if (Prefs() != nullptr && Prefs()->plShowAvailability) {
        columns.push_back(CCIGBrowser::kColumnAvailability);
    }
    mBrowser->ShowColumns(columns);
    mBrowser->SetColumnEditable(CCIGBrowser::kColumnPrice, true);
    FillList();
    // Code 130 selects item 2 (130 - 128). The kCurrency case in Execute adds the same offset
    // back, so the two must change together.
    VKUPP::SetPopupItem(mDialog, kCurrency,
                        std::int32_t(UPriceManager::GetCurrency(mPartlist->GetRows())) - kCurrencyItemOffset, true);
    // Item 2 is the only-required mode and item 1 all parts; ChangeMode reads the pop-up by the
    // same numbering.
    VKUPP::SetPopupItem(mDialog, kMode, mPartlist->GetMode() == CPartlist::kOnlyRequired ? 2 : 1, true);
    UpdateStatus();
    Place();
}

void CPartlistDialog::Place()
{
    // Bounds left by an earlier run win. Otherwise the dialog keeps its own size, or grows at the
    // right and bottom edges on a screen wider than 800: a 600 by 400 dialog on a 1024 screen
    // becomes 800 by 450, while a screen of exactly 800 changes nothing.
    if (!mLastBounds.IsEmpty()) {
        mDialog->DoSetBounds(mLastBounds);
    } else {
        SRect32 screen;
        VKUWindowPositioning::GetBoundsForCurrentDevice(screen);
        if (screen.Width() > kWideScreen) {
            SRect32 bounds = mDialog->GetGlobalBounds();
            bounds.right += kExtraWidth;
            bounds.bottom += kExtraHeight;
            mDialog->DoSetBounds(bounds);
        }
    }
    // Needed on both paths: the screen may have changed since the bounds were remembered, and the
    // enlarged dialog may reach past the edge.
    VKUWindowPositioning::ConstrainWindowToScreen(*mDialog);
}

void CPartlistDialog::Apply()
{
    // A copy of the selected piece, since the row itself does not outlive Rebuild. The copy is
    // used further down to find the matching new row.
    std::unique_ptr<CCompositeItemGeometry> selected;
    if (const CCountedCIG* row = mBrowser->GetSelectedElement()) {
        selected = std::make_unique<CCompositeItemGeometry>(row);
    }
    // The rows' prices must reach the worksheet before Rebuild, which makes the rows anew from it;
    // the other way round the user's edit would be lost.
    UPriceManager::EnsureWSPriceConsistency(mWorksheet, mPartlist->GetRows());
    mWorksheet->GetStatistics()->Refresh(mWorksheet->GetElements());
    // The rows are rebuilt: the list lets go of them first.
    mBrowser->RemoveAllElements();
    mPartlist->Rebuild();
    FillList();
    UpdateStatus();
    if (selected) {
        mBrowser->SelectElement(selected.get());
    }
    // Says only that something was pushed, not that a price differs. Execute compares the prices
    // when the dialog is accepted.
    mApplied = true;
}

void CPartlistDialog::Export()
{
    // Parts are numbered when there are no preferences to ask.
    const bool numbered = Prefs() == nullptr || Prefs()->plEnumerateParts;
    auto text = [](STextKey key) { return MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(key)); };
    // A third button, the one Escape presses, lets the user back out: with two, backing out
    // would replace the clipboard.
    switch (AlertService::Get().AskWithThreeButtons(text(txt_PartlistExportTitle), text(txt_PartlistExportText),
                                                    text(txt_PartlistToFileButton), text(txt_PartlistToClipboardButton),
                                                    text(txt_CancelButton))) {
    case 1:
        mPartlist->ExportToFile(numbered);
        // Takes the activation back if the export to a file left another window in front.
        if (!mDialog->IsWindowActive()) {
            mDialog->Select();
        }
        break;
    case 2:
        mPartlist->ExportToClipboard(numbered);
        break;
    default:
        break;
    }
}

void CPartlistDialog::SelectInWorksheet()
{
    const CCountedCIG* row = mBrowser->GetSelectedElement();
    // Leaves before UnselectAll, so the worksheet's selection survives when no row is chosen.
    if (row == nullptr) {
        VKUAlerts::ShowAlertStr(txt_ValueRefusedTitle, txt_PartlistNoRowText);
        return;
    }
    // Cleared first, so that pieces selected earlier do not mix with those that match the row.
    UElementSelection::UnselectAll(mWorksheet->GetElements(), true);
    // A pane of the row's piece, only to compare names with.
    const CDDItem reference(nullptr, 0.0, 0.0, row);
    UElementSelection::SelectSimilarNames(&reference, mWorksheet->GetElements());
}

void CPartlistDialog::ChangeMode()
{
    const int mode = VKUPP::GetPopupItem(mDialog, kMode) == 2 ? CPartlist::kOnlyRequired : CPartlist::kAllParts;
    if (Prefs() != nullptr) {
        // Kept at once, and Execute reads it at the next opening. The branch for Cancel does not
        // reset it, so the chosen mode stays.
        Prefs()->plDisplayOnlyRequired = mode;
    }
    // The part list frees its rows as it rebuilds them.
    mBrowser->RemoveAllElements();
    mPartlist->SetMode(mode);
    // Fills the list only. The status line is brought up to date by the Apply that Execute calls
    // right after.
    FillList();
}

void CPartlistDialog::Execute(LCommander* application, CWorksheet* worksheet)
{
    if (worksheet == nullptr) {
        return;
    }
    // Apply and the closing step use the statistics without a test of their own, so their absence
    // is caught here.
    CErr::CheckNull(worksheet->GetStatistics(), __PRETTY_FUNCTION__, "No worksheet statistics");
    // Declared before the dialog, so that the dialog (and its list) goes first.
    CPartlist partlist(worksheet, CStock::Instance());
    partlist.SetMode(Prefs() != nullptr ? Prefs()->plDisplayOnlyRequired : CPartlist::kAllParts);
    // These fill the members for the length of this call and clear them afterwards. Declared after
    // partlist, they are undone before it is destroyed, so GetPartlist does not hand out a dead
    // object. The browser starts as null and is found in SetUp.
    StDialogRef<CCIGBrowser> browser(mBrowser, nullptr);
    StDialogRef<CPartlist> list(mPartlist, &partlist);
    StDialogRef<CWorksheet> sheet(mWorksheet, worksheet);
    // The instance is shared, so the flag of the previous run has to be cleared.
    mApplied = false;
    // Two snapshots with different jobs: savedPrices and savedCurrency are written back on Cancel,
    // while pricesBefore only tells whether an accepted dialog changed the worksheet.
    std::map<std::string, SInt32> savedPrices;
    std::vector<std::pair<SInt32, SInt32>> pricesBefore;
    tCurrencyCode savedCurrency{};

    UModalDialog::Run(
        kDialogID, application, mDialog,
        [&](LWindow&) {
            SetUp();
            // Taken while the rows still carry the worksheet's own prices, before a message can
            // alter them.
            UPriceManager::BackupPrices(partlist.GetRows(), savedPrices);
            pricesBefore = PricesOf(*worksheet);
            savedCurrency = UPriceManager::GetCurrency(partlist.GetRows());
        },
        {},
        [&](LWindow&, MessageT message) {
            switch (message) {
            case kExport:
                Export();
                break;
            case kPricesFromLibraries:
                // Like the other price commands, this changes the part list's rows; the
                // worksheet's elements follow only in Apply.
                USyncWSElements::SyncPricesWithLib(partlist.GetRows());
                Apply();
                break;
            case kClearPrices:
                UPriceManager::VoidWSElementPrices(partlist.GetRows());
                Apply();
                break;
            case kSelectInWorksheet:
                SelectInWorksheet();
                break;
            case kMode:
                ChangeMode();
                Apply();
                break;
            case kCurrency:
                UPriceManager::SetCurrency(
                    partlist.GetRows(), tCurrencyCode(VKUPP::GetPopupItem(mDialog, kCurrency) + kCurrencyItemOffset));
                Apply();
                break;
            // A price typed into the list is carried over when the cell's edit ends. Deselecting a
            // row applies as well, even if nothing was typed.
            case kDataBrowserEditStopped:
            case kDataBrowserItemDeselected:
                Apply();
                break;
            default:
                break;
            }
        },
        [&](LWindow& dialog, bool accepted) {
            if (!accepted) {
                // Currency and prices go onto the rows first, because EnsureWSPriceConsistency
                // takes them from there to the worksheet.
                UPriceManager::SetCurrency(partlist.GetRows(), savedCurrency);
                UPriceManager::RestorePrices(partlist.GetRows(), savedPrices);
                UPriceManager::EnsureWSPriceConsistency(worksheet, partlist.GetRows());
                // The usage list shows the prices the elements have again.
                worksheet->GetStatistics()->Refresh(worksheet->GetElements());
            } else if (mApplied && PricesOf(*worksheet) != pricesBefore) {
                // Choosing rows or the mode applies too, but changes nothing to save.
                EData.edModified = true;
            }
            // Done on OK and on Cancel alike, since the rows die with partlist when Execute
            // returns.
            mBrowser->RemoveAllElements();
            mLastBounds = dialog.GetGlobalBounds();
        });
}
