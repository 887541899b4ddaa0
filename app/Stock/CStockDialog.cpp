/*
 * Lets the user edit the stock of pieces in a modal list: drop pieces in, change counts, remove,
 * clear, import and export. The list shows the stock's own rows rather than copies, so the methods
 * here take rows out of the list before the stock frees them, then refill it. Execute sends each
 * command to its method and afterwards renews the status line and the railset palette. Changes
 * stay in memory until the dialog closes: OK saves the stock, Cancel loads it from the file again.
 */
#include "app/Stock/CStockDialog.h"

#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/Stock/CStock.h"
#include "Source/Stock/CStockExporter.h"
#include "Source/Stock/CStockImporter.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "Source/Stock/StockMessages.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LDataBrowserItem.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "ui/canvas/Browser/CCIGBrowser.h"
#include "ui/canvas/TrackDialogs/StDialogRefs.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/dialogs/VKUNavServicesDialogs.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <memory>
#include <vector>

namespace
{
// The windows that make way for the dialog while it runs.
constexpr std::int32_t kHiddenWhileRunning[] = {CQVWindows::kInformationWindow, CQVWindows::kColorPalette,
                                                CQVWindows::kLayerPalette};
constexpr int kSideLeft = 1;
constexpr int kSideRight = 3;
constexpr int kSideBelow = 4;
constexpr int kMargin = 5;

void ShowInternalError(const char* text)
{
    VKUAlerts::ShowInternalError(text);
}

// Does nothing while the palette window does not exist.
void RefreshRailsetPalette()
{
    if (LWindow* palette = CQVWindows::Instance().GetWindow(CQVWindows::kRailsetPalette)) {
        palette->Refresh();
    }
}
} // namespace

CStockDialog& CStockDialog::Instance()
{
    static TNeverDestroyed<CStockDialog> dialog;
    return *dialog;
}

void CStockDialog::EmptyList()
{
    // The browser is null until SetUp has found it and again after Execute, so the test makes a
    // call outside a run harmless.
    if (mBrowser != nullptr) {
        mBrowser->RemoveAllElements();
    }
}

// Needed after a change that emptied the list. Single additions and removals update their own row
// instead and do not come through here.
void CStockDialog::Refill()
{
    std::vector<CCountedCIG*> rows;
    mStock->GetElements(rows);
    mBrowser->AssignElements(rows);
    UpdateEmptyNotes();
}

void CStockDialog::UpdateStatus()
{
    // Four of one piece and one of another are 5 pieces of 2 products. Both numbers are needed to
    // pick between the singular and plural texts.
    const int pieces = int(mStock->GetSumOfAllElements());
    const int products = mStock->GetSumOfElementTypes();
    VKUPP::SetPaneDescFromStrList(mDialog, kStatus,
                                  VKUStr::ForCounts(kStockStatusText, kStockStatusOnePieceText,
                                                    kStockStatusOneProductText, kStockStatusOneEachText, pieces,
                                                    products),
                                  pieces, products);
}

void CStockDialog::UpdateEmptyNotes()
{
    const bool empty = mStock->GetSumOfElementTypes() == 0;
    for (PaneIDT note : {kEmptyNote1, kEmptyNote2}) {
        if (empty) {
            VKUPP::ShowPane(mDialog, note);
        } else {
            VKUPP::HidePane(mDialog, note);
        }
    }
}

void CStockDialog::SetUp()
{
    mStock = CStock::Instance();
    CErr::CheckNull(mStock, __PRETTY_FUNCTION__, "Failed to fetch CStock instance");
    mBrowser = dynamic_cast<CCIGBrowser*>(mDialog->FindPaneByID(kList));
    CErr::CheckNull(mBrowser, __PRETTY_FUNCTION__, "Failed to fetch kStkCIGBrowser");
    mBrowser->ShowColumns({CCIGBrowser::kColumnProduct, CCIGBrowser::kColumnDescription,
                           CCIGBrowser::kColumnManufacturer, CCIGBrowser::kColumnCount});
    // The count is the one column opened for editing. A count below one makes the row go once the
    // edit ends, through RemoveZeroCounts.
    mBrowser->SetColumnEditable(CCIGBrowser::kColumnCount, true);
    Refill();
    // What remains is reckoned against a worksheet, so the button needs an open one. Export tests
    // for it again and also for its statistics.
    VKUPP::EnablePaneIf(mDialog, kExportRemaining, EData.edWorksheet != nullptr);
    UpdateStatus();
    Place();
    // Pieces come from the palette and the worksheet, which the dialog blocks otherwise.
    mDialog->SetTakesDragsFromBehind(true);
}

void CStockDialog::Place()
{
    // The windows come back in Execute's closing step, by their visibility preference and not by
    // whether they were open at this moment.
    for (std::int32_t id : kHiddenWhileRunning) {
        if (LWindow* window = CQVWindows::Instance().GetWindow(id)) {
            window->Hide();
        }
    }
    // Only the starting position differs between the two cases; the moves away from the palette
    // and the toolbar below apply to both.
    if (!mLastBounds.IsEmpty()) {
        mDialog->DoSetBounds(mLastBounds);
    } else {
        VKUWindowPositioning::ConstrainWindowToScreen(*mDialog);
    }
    if (LWindow* palette = CQVWindows::Instance().GetWindow(CQVWindows::kRailsetPalette)) {
        // The railset palette has to stay reachable, as pieces are dragged from it. An orientation
        // of 1 sends the dialog to the right side, anything else to the left, and missing
        // preferences count as anything else.
        const bool horizontal = EData.edPrefs != nullptr && EData.edPrefs->rsPaletteOrientation == 1;
        VKUWindowPositioning::MoveWindowAwayFrom(*mDialog, *palette, horizontal ? kSideRight : kSideLeft, kMargin,
                                                 horizontal ? 1 : 2);
    }
    // Comes after the palette, so it works from the position that move left behind.
    if (LWindow* toolbar = CQVWindows::Instance().GetWindow(CQVWindows::kToolbar)) {
        VKUWindowPositioning::MoveWindowAwayFrom(*mDialog, *toolbar, kSideBelow, kMargin, 2);
    }
}

void CStockDialog::AddElementToStock(const CDDItem* pane)
{
    // A drop may arrive without a usable piece. It is reported, and the stock stays as it was.
    if (pane == nullptr || pane->GetElement() == nullptr) {
        ShowInternalError("Dialog received no element from Databrowser Control.");
        return;
    }
    // Read before AddElement, which changes the very number it tests.
    const bool wasEmpty = mStock->GetSumOfElementTypes() == 0;
    auto entry = std::make_unique<CCountedCIG>(pane->GetElement(), 1);
    CErr::CheckNull(entry.get(), __PRETTY_FUNCTION__, "Failed to construct new CCountedCIG");
    // AddElement takes the unique_ptr by reference and may empty it, so the plain pointer is kept
    // for the list. It is used only where the entry became a new row; otherwise the existing row
    // is looked up by the dropped piece.
    CCountedCIG* added = entry.get();
    if (mStock->AddElement(entry) == 0) {
        // The stock had the piece: its row counts one more.
        mBrowser->UpdateItem(mBrowser->FindItemForElement(pane->GetElement()));
        mBrowser->SelectElement(pane->GetElement());
    } else {
        // The new row starts with a count of 1, and its count field opens at once so that the user
        // can type the real number.
        mBrowser->AddElement(added);
        mBrowser->SelectElement(added);
        // The drag left the keyboard with the window it began in (the palette, the
        // worksheet): the dialog takes it back, before the field opens, for the count.
        mDialog->Select();
        mBrowser->EditSelectedCell(CCIGBrowser::kColumnCount);
    }
    // Adding can only end the empty state, so the notes need a change just for the first piece.
    if (wasEmpty) {
        UpdateEmptyNotes();
    }
}

void CStockDialog::RemoveSelected()
{
    // Fetched before the list drops the row, because afterwards the selection no longer leads to
    // it.
    CCountedCIG* selected = mBrowser->GetSelectedElement();
    if (selected == nullptr) {
        VKUAlerts::ShowAlertStr(kStockNoSelectionTitle, kStockNoSelectionText);
        return;
    }
    mBrowser->RemoveSelectedItem();
    // Freed only now that the list no longer shows it.
    mStock->RemoveElement(selected);
    UpdateEmptyNotes();
}

void CStockDialog::ClearStock()
{
    if (!VKUAlerts::AskOKCancelStr(kStockClearTitle, kStockClearText)) {
        return;
    }
    EmptyList();
    // Clears the stock in memory only. The file is written when the dialog is accepted, so Cancel
    // still brings everything back.
    mStock->ClearStock();
    UpdateEmptyNotes();
}

void CStockDialog::RemoveZeroCounts()
{
    std::vector<CCountedCIG*> rows;
    mStock->GetElements(rows);
    // Looks before acting: this runs after every ended edit and every deselection, and refilling
    // the list each time would lose the selection for nothing. With counts 4, 0 and 2 the second
    // row sets the flag; with 4, 1 and 2 the list is left alone.
    bool any = false;
    for (const CCountedCIG* row : rows) {
        any = any || row->GetCount() < 1;
    }
    if (!any) {
        return;
    }
    EmptyList();
    mStock->RemoveZeroCountElements();
    Refill();
}

void CStockDialog::ActivateAgain()
{
    if (mDialog != nullptr && !mDialog->IsWindowActive()) {
        mDialog->Select();
    }
}

void CStockDialog::Export(bool remaining)
{
    std::filesystem::path file;
    // Comes back as an index into formats: 0 is the text file, 1 the xml file. The order of that
    // list and the tests at the end of this method must agree.
    std::int32_t format = 0;
    // The extensions go to the save dialog, which adds them, so that it asks before replacing
    // the file really written.
    const std::vector<SFileType> formats = {
        {MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(kStockTextFormatName)), "csv"},
        {MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(kStockMacMoveFormatName)), "xml"}};
    const bool chosen = VKUNavServicesDialogs::AskSaveFileWithFormat(
        VKUStr::GetCStrFromIndString(kStockExportDefaultName), &file, nullptr, nullptr, formats, format);
    // Before the test of chosen, so that the dialog is active again after a cancelled save as
    // well.
    ActivateAgain();
    if (!chosen) {
        return;
    }
    CStockExporter exporter(mStock);
    std::vector<CCountedCIG*> used;
    // The usage is passed on only if there is a worksheet with statistics; in the other cases the
    // exporter works from the stock alone.
    if (remaining && EData.edWorksheet != nullptr && EData.edWorksheet->GetStatistics() != nullptr) {
        EData.edWorksheet->GetStatistics()->GetLibraryElementUsageStatistics(used, false);
        exporter.SetRemainingAfter(used);
    }
    if (format == 0) {
        exporter.ExportToTextFile(file);
    } else if (format == 1) {
        exporter.ExportToMacMove(file);
    } else {
        ShowInternalError("Invalid file format for stock export.");
    }
}

void CStockDialog::Import()
{
    std::filesystem::path file;
    if (!VKUNavServicesDialogs::AskChooseFileRef(file, kStockImportPrompt, VKUNavServicesDialogs::kAnyFileType)) {
        return;
    }
    // The user may pick a file of any type, so the format is determined from the file. An unknown
    // one is turned away before the list is emptied, which leaves list and stock untouched.
    const CStockImporter::EFormat format = CStockImporter::SniffFormat(file);
    if (format == CStockImporter::kUnknownFormat) {
        VKUAlerts::ShowAlertStr(kStockUnknownFormatTitle, kStockUnknownFormatText);
        return;
    }
    // An import that replaces the stock frees its rows.
    EmptyList();
    CStockImporter importer(mStock);
    // The unknown format has already returned, so whatever is not text goes to the xml import.
    const bool text = format == CStockImporter::kTextFormat;
    const int imported = text ? importer.ImportTextLines(file) : importer.ImportFromMacMove(file);
    // Runs whatever the result, because the list was emptied before the import: even with nothing
    // imported the rows of the stock have to reappear.
    Refill();
    if (imported == 0) {
        VKUAlerts::ShowAlertStr(kStockNothingImportedTitle, kStockNothingImportedText);
    } else {
        // One imported entry has a text of its own. The number and the format's name are filled
        // into whichever text is chosen.
        VKUAlerts::ShowAlertStr(kStockImportedTitle,
                                VKUStr::ForCount(kStockImportedText, kStockOneImportedText, imported), imported,
                                text ? "CSV" : "Mac MoVe");
    }
}

void CStockDialog::Execute(LCommander* application)
{
    // Keeps mBrowser null outside the run, which EmptyList relies on.
    StDialogRef<CCIGBrowser> browser(mBrowser, nullptr);
    UModalDialog::Run(
        kDialogID, application, mDialog, [this](LWindow&) { SetUp(); }, {},
        [this](LWindow&, MessageT message) {
            switch (message) {
            // A message from the list itself stands for a drop; the browser holds the dropped
            // piece until it is fetched here.
            case kList:
                AddElementToStock(mBrowser->GetDroppedElement());
                break;
            case kImport:
                Import();
                break;
            case kExport:
                Export(false);
                break;
            case kExportRemaining:
                Export(true);
                break;
            case kRemove:
                RemoveSelected();
                break;
            case kClear:
                ClearStock();
                break;
            case kDataBrowserEditStopped:
            case kDataBrowserItemDeselected:
                RemoveZeroCounts();
                break;
            default:
                // Returns instead of breaking, so that messages which change nothing do not renew
                // the status line and the palette.
                return;
            }
            UpdateStatus();
            RefreshRailsetPalette();
        },
        [this](LWindow& dialog, bool accepted) {
            // Has to precede Load, which replaces the rows the list is showing.
            EmptyList();
            if (accepted) {
                mStock->Save();
            } else {
                // Back to the file: every change made in the dialog goes.
                mStock->Load();
            }
            // After Save or Load, so that the palette is redrawn with the stock in its final
            // state.
            RefreshRailsetPalette();
            // Place uses these at the next opening.
            mLastBounds = dialog.GetGlobalBounds();
            for (std::int32_t id : kHiddenWhileRunning) {
                CQVWindows::Instance().ApplyVisibilityPref(id);
            }
        });
}
