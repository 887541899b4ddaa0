#include "app/Dialogs/CRailsetInfoDialog.h"

#include "Source/Elements/Utilities/Prices.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "app/Dialogs/UInfoDialogs.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/controls/CSmartURLCtrl.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

namespace
{
// The link button shows the address, or is hidden when the library names none.
void SetVendorLink(LWindow* window, PaneIDT paneID, const std::string& address, bool inParentheses, const char* missing)
{
    auto* link = dynamic_cast<CSmartURLCtrl*>(window->FindPaneByID(paneID));
    CErr::CheckNull(link, __PRETTY_FUNCTION__, missing);
    if (address.size() > CRailsetInfoDialog::kShortestAddress) {
        link->SetURLText(address, inParentheses);
        link->Show();
    } else {
        link->SetURLText(std::string(), false);
        link->Hide();
    }
}
} // namespace

CRailsetInfoDialog& CRailsetInfoDialog::Instance()
{
    static TNeverDestroyed<CRailsetInfoDialog> dialog;
    return *dialog;
}

void CRailsetInfoDialog::Execute(LCommander* application, const CRailSet* railset)
{
    if (railset == nullptr) {
        return;
    }
    StEditorDialog running(kDialogLayout, application, mWindow);
    StDialogHandler& handler = running.Handler();
    PrepareDialog(railset);
    mWindow->Show();
    while (handler.DoDialog() == msg_Nothing) {
    }
}

void CRailsetInfoDialog::PrepareDialog(const CRailSet* railset)
{
    UInfoDialogs::SetText(mWindow, kCurrency, GetCurrencyName(railset->GetCurrency()));
    UInfoDialogs::SetText(mWindow, kFileName, railset->GetName());
    UInfoDialogs::SetText(mWindow, kDescription, railset->GetDescription());
    UInfoDialogs::SetText(mWindow, kAuthor, railset->GetAuthor());
    UInfoDialogs::SetText(mWindow, kManufacturer, railset->GetManufacturer());
    UInfoDialogs::SetText(mWindow, kPrefix, railset->GetPrefix());
    UInfoDialogs::SetText(mWindow, kModified, UDisplayFormat::StoredDateTime(railset->GetModificationDate()));
    UInfoDialogs::SetText(mWindow, kCreated, UDisplayFormat::StoredDateTime(railset->GetCreationDate()));
    UInfoDialogs::SetText(mWindow, kScale, URailConstants::GetModelScaleTxt(railset->GetModelScale(), false));
    UInfoDialogs::SetText(mWindow, kGauge, UInfoDialogs::SmallLength(railset->GetTrackGauge()));
    UInfoDialogs::SetText(mWindow, kTrackbedWidth, UInfoDialogs::SmallLength(railset->GetTrackbedWidth()));
    SetVendorLink(mWindow, kVendorURL1, railset->GetURL1(), false, "Failed to fetch CSmartURLCtrl 'kRSVndURL1'");
    SetVendorLink(mWindow, kVendorURL2, railset->GetURL2(), true, "Failed to fetch CSmartURLCtrl 'kRSVndURL2'");
}
