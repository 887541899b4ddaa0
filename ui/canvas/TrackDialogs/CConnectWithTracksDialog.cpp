/*
 * Runs the modal dialog that searches for a chain of track pieces between two joints. Execute
 * starts the search in a controller and then alternates between handling one dialog message,
 * letting the controller update and showing its state. The controller owns the search and the
 * solutions, while the dialog only remembers what it last displayed, to avoid needless redrawing.
 * When the loop ends, the controller's Finish gives the result and the chain, which Run turns into
 * an action that inserts it into the worksheet.
 */
#include "ui/canvas/TrackDialogs/CConnectWithTracksDialog.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksController.h"
#include "Source/Layouts/ConnectWithTracks/CConnectWithTracksTask.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/URailsetQueries.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LAction.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LDataBrowser.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/Program.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/TrackDialogs/CPartListRow.h"
#include "ui/canvas/TrackDialogs/StDialogRefs.h"
#include "ui/canvas/TrackDialogs/UTrackDialogs.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <QCoreApplication>
#include <QTimer>

namespace
{
// The place of the part list in the layout.
constexpr std::int32_t kBrowserPlace = 27005;
} // namespace

CConnectWithTracksDialog& CConnectWithTracksDialog::Instance()
{
    static TNeverDestroyed<CConnectWithTracksDialog> dialog;
    return *dialog;
}

int CConnectWithTracksDialog::Run(LCommander* application, CWorksheet* worksheet, CRailSet* library, CJoint* a,
                                  CJoint* b)
{
    std::vector<std::unique_ptr<CDDItem>> chain;
    const int result = Execute(application, worksheet, library, a, b, chain);
    // Only result 1 makes an insert action. For other results, or when InsertAction returns null,
    // nothing is posted and the chain is dropped on return.
    if (auto insert = result == 1 ? UTrackDialogs::InsertAction(worksheet, std::move(chain)) : nullptr) {
        LCommander::PostToChain(std::move(insert), application);
    }
    return result;
}

int CConnectWithTracksDialog::Execute(LCommander* application, CWorksheet* worksheet, CRailSet* library, CJoint* a,
                                      CJoint* b, std::vector<std::unique_ptr<CDDItem>>& out)
{
    // The one instance serves every run, so what the last run left is cleared first. The counters
    // start at -1 rather than 0, so that even a first shown number of 0 counts as a change and
    // ShowState writes the counter.
    out.clear();
    mListed = nullptr;
    mCountShown = -1;
    mShownNumber = -1;
    // Lives until Execute returns, on the early return too.
    StJointMarks marks(a, b);

    StEditorDialog running(kDialogID, application, mDialog);
    StDialogHandler& handler = running.Handler();
    LWindow* dialog = &running.Dialog();
    // The controller ends a search still going when it goes, before the window does.
    CConnectWithTracksController controller(CConnectWithTracksTask::Instance(), mWaitLimit);
    // PrepareDialog and ShowState reach the controller through mController. This guard is declared
    // after the controller and is therefore destroyed before it.
    StDialogRef<CConnectWithTracksController> controllerRef(mController, &controller);

    const int started = controller.StartSearch(worksheet, library, a, b);
    // A search that could not start ends here with its code, before the dialog is shown and with
    // the output still empty.
    if (started != 0) {
        return started;
    }
    PrepareDialog(library, a, b);
    dialog->Show();

    // Wakes the event loop while nothing else happens, so the dialog sees the search go on.
    std::unique_ptr<QTimer> poll;
    // The timer needs Qt's event loop, so none is made without an application object. Its handler
    // is empty because waking the loop is all it is for.
    if (QCoreApplication::instance()) {
        poll = std::make_unique<QTimer>();
        poll->setInterval(static_cast<int>(kPollInterval.count()));
        QObject::connect(poll.get(), &QTimer::timeout, [] {});
        poll->start();
    }

    MessageT message = msg_Nothing;
    bool open = true;
    while (open) {
        message = handler.DoDialog();
        // Leaves before Update, so the message still tells Finish below whether the user accepted.
        if (message == msg_OK || message == msg_Cancel) {
            break;
        }
        if (message == kPrevious) {
            controller.Previous();
        } else if (message == kNext) {
            controller.Next();
        }
        // Runs on every pass, also when the timer alone woke the loop. If it returns false the
        // loop ends without msg_OK, and Finish is told that nothing was accepted.
        open = controller.Update();
        ShowState();
    }
    poll.reset();
    std::vector<std::unique_ptr<CDDItem>> chain;
    const int result = controller.Finish(message == msg_OK, chain);
    // The rows borrow the solution's part list, which is gone now.
    if (auto* browser = dynamic_cast<LDataBrowser*>(dialog->FindPaneByID(kCWTCIGBrowser))) {
        browser->RemoveAllItems();
    }
    mListed = nullptr;
    out = std::move(chain);
    return result;
}

void CConnectWithTracksDialog::PrepareDialog(CRailSet* library, CJoint* a, CJoint* b)
{
    // A missing joint, or one without an owner, gives an empty name in the caption.
    auto nameOf = [](const CJoint* joint) {
        const CDDItem* owner = joint ? joint->GetOwner() : nullptr;
        return owner ? owner->GetElement()->GetName() : std::string();
    };
    VKUPP::SetLStaticTextValue(mDialog, kCaption,
                               VKUStr::FormatIndString(txt_ConnectCaption, nameOf(a).c_str(), nameOf(b).c_str(),
                                                       library ? library->GetName().c_str() : ""));
    // Hidden before the calls below, which show again what applies: UpdateButtons the progress
    // panes if the search is busy, UpdateLibraryInfo the library panes.
    for (std::int32_t id : {kProgressText, kBusy, kLibraryInfo, kLibraryLabel}) {
        VKUPP::HidePane(mDialog, id);
    }
    InitDataBrowser();
    UpdateButtons();
    UpdateLibraryInfo(library);
}

void CConnectWithTracksDialog::InitDataBrowser()
{
    // The browser takes the place the layout keeps for it.
    if (mDialog->FindPaneByID(kCWTCIGBrowser) == nullptr) {
        // If the place is not found, no browser is made and the check further down reports it.
        if (auto* place = dynamic_cast<LView*>(mDialog->FindPaneByID(kBrowserPlace))) {
            SPaneInfo info;
            info.paneID = kCWTCIGBrowser;
            info.width = place->GetFrameSize().width;
            info.height = place->GetFrameSize().height;
            info.bindings = {true, true, true, true};
            SDataBrowserInfo browserInfo;
            browserInfo.columns = {{CPartListRow::kProduct, kDataBrowserTextType, 0, "Product No.", 100},
                                   {CPartListRow::kDescription, kDataBrowserTextType, 0, "Description", 200},
                                   {CPartListRow::kCount, kDataBrowserTextType, 0, "Count", 40}};
            // The place owns the browser from here on, so later code looks it up by its pane ID.
            place->AdoptSubPane(std::make_unique<LDataBrowser>(info, browserInfo, nullptr));
        }
    }
    auto* browser = dynamic_cast<LDataBrowser*>(mDialog->FindPaneByID(kCWTCIGBrowser));
    CErr::CheckNull(browser, __PRETTY_FUNCTION__, "Failed to fetch kCWTCIGBrowser");
    // A copy, because RemoveColumn changes the browser's own list while this loop runs.
    const std::vector<SDataBrowserColumn> columns = browser->GetColumns();
    for (const SDataBrowserColumn& column : columns) {
        if (column.property != CPartListRow::kProduct && column.property != CPartListRow::kDescription &&
            column.property != CPartListRow::kCount) {
            browser->RemoveColumn(column.property);
        }
    }
    // Adds to the present width, so with the columns set up above the product number goes from 100
    // to 125 and the count from 40 to 65. The description gets a fixed width instead.
    browser->SetColumnWidth(CPartListRow::kProduct, browser->GetColumnWidth(CPartListRow::kProduct) + 25);
    browser->SetColumnWidth(CPartListRow::kCount, browser->GetColumnWidth(CPartListRow::kCount) + 25);
    browser->SetColumnWidth(CPartListRow::kDescription, 325);
}

void CConnectWithTracksDialog::UpdateButtons()
{
    // The controller alone decides what is allowed; this only carries it over to the panes, at the
    // start and after each update.
    const CConnectWithTracksController::tButtons buttons = mController->GetButtons();
    VKUPP::EnablePaneIf(mDialog, kAccept, buttons.accept);
    VKUPP::EnablePaneIf(mDialog, kPrevious, buttons.previous);
    VKUPP::EnablePaneIf(mDialog, kNext, buttons.next);
    for (std::int32_t id : {kProgressText, kBusy}) {
        if (buttons.busy) {
            VKUPP::ShowPane(mDialog, id);
        } else {
            VKUPP::HidePane(mDialog, id);
        }
    }
}

void CConnectWithTracksDialog::UpdateLibraryInfo(CRailSet* library)
{
    // Counts as on unless the preference changes it. Without a library there is nothing to count,
    // so both panes are hidden then too.
    bool usePlain = true;
    VKUPrefsValue::ReadValue("QVConnectTrackUsePlain", Program::Identity().identifier, usePlain);
    if (!usePlain || !library) {
        VKUPP::HidePane(mDialog, kLibraryLabel);
        VKUPP::HidePane(mDialog, kLibraryInfo);
        return;
    }
    const int singleTrack = URailsetQueries::GetNumberOfSingleTrackElements(*library);
    const int tracks = URailsetQueries::GetNumberOfTrackElements(*library);
    // ForCounts picks one of four texts by the two counts, which are then filled into it. Both
    // calls must therefore get the counts in the same order.
    VKUPP::SetLStaticTextValue(
        mDialog, kLibraryInfo,
        VKUStr::FormatIndString(VKUStr::ForCounts(txt_ConnectLibraryInfo, txt_ConnectLibraryInfoOneSingle,
                                                  txt_ConnectLibraryInfoOneTrack, txt_ConnectLibraryInfoOneEach,
                                                  singleTrack, tracks),
                                singleTrack, tracks));
    VKUPP::ShowPane(mDialog, kLibraryLabel);
    VKUPP::ShowPane(mDialog, kLibraryInfo);
}

void CConnectWithTracksDialog::ShowState()
{
    VKUPP::SetCtrlValue(mDialog, kProgressBar, mController->GetProgress(), true);
    VKUPP::SetLStaticTextValue(
        mDialog, kProgressText,
        VKUStr::FormatCount(txt_ConnectProgress, txt_ConnectProgressOne, mController->GetPiecesTried()));
    UpdateButtons();
    // This runs on every wake of the loop, so the list is rebuilt only when another solution is
    // shown. Otherwise the rows would be thrown away and made anew at each tick.
    if (mController->GetShownSolution() != mListed) {
        mListed = mController->GetShownSolution();
        auto* browser = dynamic_cast<LDataBrowser*>(mDialog->FindPaneByID(kCWTCIGBrowser));
        browser->RemoveAllItems();
        // Each row refers to a part of the controller's list, which is why the old rows are
        // removed before these are added.
        for (const auto& piece : mController->GetPartList()) {
            browser->AddItem(std::make_unique<CPartListRow>(*piece));
        }
    }
    // Either number can change alone: a newly found solution raises the count while the shown one
    // stays the same.
    if (mController->GetShownNumber() != mShownNumber || mController->GetCountShown() != mCountShown) {
        mShownNumber = mController->GetShownNumber();
        mCountShown = mController->GetCountShown();
        // With no solution shown the number is not above 0, and the counter is left blank.
        VKUPP::SetLStaticTextValue(
            mDialog, kCounter,
            mShownNumber > 0 ? VKUStr::FormatIndString(txt_ConnectCounter, mShownNumber, mCountShown) : std::string());
    }
}
