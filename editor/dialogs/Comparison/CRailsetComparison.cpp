/*
 * Runs the comparison of the open library with a library file as one modal dialog. CompareRailsets
 * loads the file, opens the window, has PrepareDialog find the panes, collects the records, counts
 * them and fills the browser, then loops over the dialog's messages until OK or Cancel. The single
 * instance outlives each dialog: it keeps the window bounds and the hide-identical choice for the
 * next run, while the pane pointers hold only during one. The browser is given the address of
 * mDetailLines, and the loop resizes the detail view when that number moves away from
 * mShownDetailLines.
 */
#include "editor/dialogs/Comparison/CRailsetComparison.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "editor/dialogs/Comparison/CCompDBC.h"
#include "editor/dialogs/Comparison/CCompDataItem.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/model/Comparison/CRailSetComparator.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LScrollerView.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "ui/canvas/Info/CCIGPane.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <memory>

namespace
{
// Static texts truncated in the middle, as file names are.
constexpr std::int16_t kTruncateMiddle = 0x4000;

// Finds a pane and casts it to the type the caller needs. An absent pane and one of another class
// both end as null, so the one check with the caller's message covers both.
template <class T> T* Require(LView* window, PaneIDT id, const char* message)
{
    T* pane = dynamic_cast<T*>(window->FindPaneByID(id));
    CErr::CheckNull(pane, __PRETTY_FUNCTION__, message);
    return pane;
}

void ShowPath(LView* window, PaneIDT id, const std::filesystem::path& file)
{
    // The path is shown as it is: never a format.
    VKUPP::SetLStaticTextValue(window, id, "\"" + MacRoman::FromUtf8(file.string()) + "\"");
    VKUPP::SetStaticTextTruncTag(window, id, kTruncateMiddle);
}
} // namespace

CRailsetComparison::CRailsetComparison()
{
    Reset();
}

CRailsetComparison& CRailsetComparison::Instance()
{
    static TNeverDestroyed<CRailsetComparison> comparison;
    return *comparison;
}

void CRailsetComparison::Reset()
{
    mBoundsSaved = false;
    mSavedBounds = SRect32{};
    // The preference is read here only, so a later change to it doesn't reach mHideIdentical.
    // Without preferences identical elements are shown.
    mHideIdentical = CGlobalEdData::gdPrefs != nullptr && CGlobalEdData::gdPrefs->hideIdentical;
    mShownDetailLines = 0;
    mDetailLines = 0;
}

void CRailsetComparison::CountResults(const std::vector<CCIGCompRes>& records, std::int32_t& unmatched,
                                      std::int32_t& matched)
{
    unmatched = 0;
    matched = 0;
    for (const CCIGCompRes& record : records) {
        // The header record has no element on either side. Counted, it could make matched 1 for
        // two libraries that share nothing, and the alert for that case would not appear.
        if (record.currentCIG == nullptr && record.comparedCIG == nullptr) {
            continue;
        }
        // With one header, two records found on one side only, three identical and one different,
        // unmatched becomes 2 and matched 3 + 1 = 4.
        if (record.result == CCIGCompRes::kOnlyInCurrent || record.result == CCIGCompRes::kOnlyInCompared) {
            ++unmatched;
        } else {
            ++matched;
        }
    }
}

void CRailsetComparison::PrepareDialog(const std::filesystem::path& compared, const std::filesystem::path& current)
{
    // The bounds are set before Show, so the window appears at its last place and doesn't jump
    // there. In the first run after Reset the layout's own place stands.
    if (mBoundsSaved) {
        mWindow->DoSetBounds(mSavedBounds);
    }
    mWindow->Show();
    mBrowser = Require<CCompDBC>(mWindow, pane_CmpBrowser, "DataBrowser control not found");
    mResultsText = Require<LPane>(mWindow, kPane_CmpDetailRes, "kPane_CmpDetailRes pane not found");
    mDescription = Require<LPane>(mWindow, kPane_CmpDetailDesc, "kPane_CmpDetailDesc pane not found");
    mCurrentPreview = Require<CCIGPane>(mWindow, kPane_CmpCurElmView, "kPane_CmpCurElmView pane not found");
    mComparedPreview = Require<CCIGPane>(mWindow, kPane_CmpCompElmView, "kPane_CmpCompElmView pane not found");
    ShowPath(mWindow, pane_CmpCurrentPath, current);
    ShowPath(mWindow, pane_CmpComparedPath, compared);
}

void CRailsetComparison::UpdateComparedElementInfo(LView* detailView, std::int32_t lines)
{
    // Three lines of differences give a height of 13 * 3 + 56 = 95; with none, the 56 for the
    // description remain. The width is kept.
    detailView->ResizeImageTo(detailView->GetImageSize().width, CCompDataItem::kLineHeight * lines + kDetailMargin,
                              false);
    detailView->ScrollImageTo(0, 0, false);
    detailView->Refresh();
    // The scroll bars belong to the enclosing scroller, which has to be adjusted after the image
    // has its new height.
    auto* scroller = dynamic_cast<LScrollerView*>(detailView->GetSuperView());
    CErr::CheckNull(scroller, __PRETTY_FUNCTION__, "Superview isn't a LScrollerView");
    scroller->AdjustScrollBars();
    scroller->Refresh();
    // Remembered so that the dialog loop calls this again only when the number of lines changes.
    mShownDetailLines = lines;
}

void CRailsetComparison::CompareRailsets(LCommander* application, const std::filesystem::path& compared,
                                         const std::filesystem::path& current)
{
    const CRailSet* open = CGlobalEdData::gdRailSet;
    if (open == nullptr) {
        return;
    }
    // Read first: compared as empty, an unreadable file would only list every element as
    // missing; its own alert says what is wrong with it.
    std::unique_ptr<CRailSet> other = CRailSetComparator::LoadComparedRailset(compared);
    if (!other) {
        return;
    }
    // Both counts start equal, so a row's details from an earlier dialog cause no resize in this
    // one.
    mShownDetailLines = 0;
    mDetailLines = 0;
    // PrepareDialog and everything after it use mWindow, which is handed over here. Declared after
    // the compared library, this object is also destroyed before it.
    StEditorDialog running(win_Comparison, application, mWindow);
    StDialogHandler& handler = running.Handler();
    PrepareDialog(compared, current);

    std::vector<CCIGCompRes> records;
    {
        auto comparator = std::make_unique<CRailSetComparator>(open, other.get());
        CErr::CheckNull(comparator.get(), __PRETTY_FUNCTION__, "Failed to construct CRailSetComparator instance");
        comparator->GetComparisonResults(records);
    }
    std::int32_t unmatched = 0;
    std::int32_t matched = 0;
    CountResults(records, unmatched, matched);
    // With nothing matched the list stays empty and no message loop runs: after the alert, control
    // goes straight to the closing steps below.
    if (matched == 0) {
        VKUAlerts::ShowAlertStr(txt_NothingInCommonTitle, txt_NothingInCommonText);
    } else {
        VKUPP::SetPaneDescInt(mWindow, pane_CmpMatchedCount, matched);
        VKUPP::SetPaneDescInt(mWindow, pane_CmpUnmatchedCount, unmatched);
        mBrowser->AddComparisonResults(records, mHideIdentical, mResultsText, mDescription, mCurrentPreview,
                                       mComparedPreview, &mDetailLines);
        // Each row holds its own copy of its record, so the vector is no longer needed while the
        // dialog runs.
        records.clear();
        auto* detailView = Require<LView>(mWindow, kPane_CmpDetailView, "Failed to fetch view kPane_CmpDetailView");
        for (;;) {
            const MessageT message = handler.DoDialog();
            // A click on this box skips the line count check; a change still pending is picked up
            // with the next message.
            if (message == pane_CmpHideIdentical) {
                // Applies from the next comparison on: the list stays as it is.
                mHideIdentical = VKUPP::GetCtrlValue(mWindow, pane_CmpHideIdentical) != 0;
            } else if (mDetailLines != mShownDetailLines) {
                UpdateComparedElementInfo(detailView, mDetailLines);
            }
            // The event loop answers Cancel when it has nothing more to give.
            if (message == msg_OK || message == msg_Cancel) {
                break;
            }
        }
    }
    // Taken while the window still exists, and also after the alert, so either way of ending sets
    // the place of the next dialog.
    mSavedBounds = mWindow->GetGlobalBounds();
    mBoundsSaved = true;
    // The rows point into the libraries: they go before the compared library does.
    mBrowser->RemoveAllRows();
    // The instance lives on after the window, so the pane pointers are cleared and GetBrowser
    // gives null between dialogs.
    mBrowser = nullptr;
    mResultsText = nullptr;
    mDescription = nullptr;
    mCurrentPreview = nullptr;
    mComparedPreview = nullptr;
}
