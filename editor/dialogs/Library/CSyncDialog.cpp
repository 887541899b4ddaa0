#include "editor/dialogs/Library/CSyncDialog.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "editor/dialogs/Library/IKBELibraryHost.h"
#include "editor/dialogs/Library/ULibraryCommands.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/Comparison/CRailSetComparator.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <memory>

namespace
{
constexpr int kStrings = 300;
constexpr int kSyncTitle = 46;
constexpr int kNoLibraryText = 47;
constexpr int kDescriptionsTitle = 48;
constexpr int kPricesTitle = 49;
constexpr int kPrompt = 50;
constexpr int kNothingSyncableText = 51;
constexpr int kOtherCountText = 52;
constexpr int kSyncableCountText = 53;
constexpr int kChangeCountText = 54;
constexpr std::int16_t kTruncateMiddle = 0x4000;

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
        VKUAlerts::ShowAlertStr(kStrings, kSyncTitle, kNoLibraryText);
        return false;
    }
    StDialogHandler handler(kDialogID, application);
    mDialog = handler.GetDialog();
    CErr::CheckNull(mDialog, __PRETTY_FUNCTION__, "Failed to fetch window");
    struct SForget
    {
        LWindow*& dialog;
        ~SForget() { dialog = nullptr; }
    } forget{mDialog};

    mDialog->SetDescriptor(
        VKUStr::GetCStrFromIndString(kStrings, mode == kSyncPrices ? kPricesTitle : kDescriptionsTitle));
    VKUPP::SetLStaticTextValue(mDialog, kOpenLibrary, "\"" + ULibraryCommands::FormatFileName(open->GetFile()) + "\"");
    VKUPP::SetStaticTextTruncTag(mDialog, kOpenLibrary, kTruncateMiddle);
    mDialog->Show();

    const std::optional<std::filesystem::path> file = ULibraryCommands::AskLibraryFile(kPrompt);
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
    if (syncable == 0) {
        VKUAlerts::ShowAlertStr(kStrings, kSyncTitle, kNothingSyncableText);
        return false;
    }
    VKUPP::SetLStaticTextValue(mDialog, kOtherLibrary, ULibraryCommands::FormatFileName(*file));
    VKUPP::SetStaticTextTruncTag(mDialog, kOtherLibrary, kTruncateMiddle);
    VKUPP::SetLStaticTextValue(mDialog, kOtherCount,
                               VKUStr::FormatIndString(kStrings, kOtherCountText, other->GetNumberOfElements()));
    VKUPP::SetLStaticTextValue(mDialog, kSyncableCount,
                               VKUStr::FormatIndString(kStrings, kSyncableCountText, syncable));
    VKUPP::SetLStaticTextValue(mDialog, kChangeCount, VKUStr::FormatIndString(kStrings, kChangeCountText, changes));

    MessageT message = 0;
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
