/*
 * Runs a modal dialog that brings descriptions or prices from a second library file into the open
 * library. Execute asks for the file, loads it, counts the changes in a dry run, shows the counts
 * and waits for OK or Cancel; only after OK is the same synchronisation run for real. Both passes
 * go through Synchronize, so the number shown comes from the code that makes the changes.
 */
#include "editor/dialogs/Library/CSyncDialog.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/dialogs/Library/IKBELibraryHost.h"
#include "editor/dialogs/Library/ULibraryCommands.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/Comparison/CRailSetComparator.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <memory>
#include <string>

namespace
{
constexpr std::int16_t kTruncateMiddle = 0x4000;

// A mode other than kSyncPrices synchronises descriptions. The result is the number of changes,
// which the dry run reports without making them.
int Synchronize(CRailSet& open, const CRailSet& other, int mode, bool dryRun)
{
    return mode == CSyncDialog::kSyncPrices ? open.SynchronizePrices(other, dryRun)
                                            : open.SynchronizeDescriptions(other, dryRun);
}
} // namespace

CSyncDialog& CSyncDialog::Instance()
{
    static TNeverDestroyed<CSyncDialog> dialog;
    return *dialog;
}

bool CSyncDialog::Execute(LCommander* application, int mode)
{
    CRailSet* open = CGlobalEdData::gdRailSet;
    if (open == nullptr) {
        VKUAlerts::ShowAlertStr(txt_SyncTitle, txt_SyncNoLibrary);
        return false;
    }
    // This sets mDialog through the reference it is given, so mDialog can be used only from here
    // on. The dialog ends with this object, on the early returns too.
    StEditorDialog running(win_Synchronisation, application, mDialog);
    StDialogHandler& handler = running.Handler();

    mDialog->SetDescriptor(
        VKUStr::GetCStrFromIndString(mode == kSyncPrices ? txt_SyncPricesTitle : txt_SyncDescriptionsTitle));
    // The file name comes in its quotes (or as a full path, as the preferences say).
    VKUPP::SetLStaticTextValue(mDialog, pane_SyncOpenLibrary, ULibraryCommands::FormatFileName(open->GetFile()));
    // Cutting a long text in the middle keeps its end visible, which is where a full path has the
    // file name.
    VKUPP::SetStaticTextTruncTag(mDialog, pane_SyncOpenLibrary, kTruncateMiddle);
    mDialog->Show();

    const std::optional<std::filesystem::path> file = ULibraryCommands::AskLibraryFile(txt_SyncPrompt);
    if (!file) {
        return false;
    }
    // A file that is no library is told as such, rather than synchronised as an empty one.
    const std::unique_ptr<CRailSet> other = CRailSetComparator::LoadComparedRailset(*file);
    if (!other) {
        return false;
    }
    const int changes = Synchronize(*open, *other, mode, true);
    const int syncable = open->GetNumberOfSyncableElements(*other);
    // Shared elements and changes are separate counts: 12 shared elements that already agree give
    // syncable 12 and changes 0, and the dialog still goes on to show both. Only a syncable count
    // of 0 stops here.
    if (syncable == 0) {
        VKUAlerts::ShowAlertStr(txt_SyncTitle, txt_SyncNothingInCommon);
        return false;
    }
    VKUPP::SetLStaticTextValue(mDialog, pane_SyncOtherLibrary, ULibraryCommands::FormatFileName(*file));
    VKUPP::SetStaticTextTruncTag(mDialog, pane_SyncOtherLibrary, kTruncateMiddle);
    VKUPP::SetLStaticTextValue(
        mDialog, pane_SyncOtherCount,
        VKUStr::FormatCount(txt_SyncOtherCount, txt_SyncOtherCountOne, other->GetNumberOfElements()));
    VKUPP::SetLStaticTextValue(mDialog, pane_SyncSyncableCount,
                               VKUStr::FormatCount(txt_SyncSyncableCount, txt_SyncSyncableCountOne, syncable));
    VKUPP::SetLStaticTextValue(mDialog, pane_SyncChangeCount,
                               VKUStr::FormatCount(txt_SyncChangeCount, txt_SyncChangeCountOne, changes));

    MessageT message = 0;
    // DoDialog can also return other messages; they are passed over until OK or Cancel arrives.
    do {
        message = handler.DoDialog();
    } while (message != msg_OK && message != msg_Cancel);
    if (message != msg_OK) {
        return false;
    }
    Synchronize(*open, *other, mode, false);
    IKBELibraryHost& host = KBELibraryHost::Get();
    host.SetModified(true);
    host.UpdateAllDisplays();
    return true;
}
