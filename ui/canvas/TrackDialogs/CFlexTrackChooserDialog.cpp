/*
 * Lets the user pick one entry of a list in a modal window and returns its index in that list, or
 * no value if the window ends without OK. ChooseFlexTrack passes three callbacks to
 * UModalDialog::Run: one fills the window, one takes the choice on OK, one follows the pop-up. The
 * menu counts from 1 and the list from 0, and separators hold a place in both, so the two always
 * differ by exactly one.
 */
#include "ui/canvas/TrackDialogs/CFlexTrackChooserDialog.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/MacRoman.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

CFlexTrackChooserDialog& CFlexTrackChooserDialog::Instance()
{
    static TNeverDestroyed<CFlexTrackChooserDialog> dialog;
    return *dialog;
}

std::optional<int> CFlexTrackChooserDialog::ChooseFlexTrack(const std::string& caption,
                                                            const std::vector<SFlexTrackChoice>& items, int preselected)
{
    std::optional<int> chosen;
    UModalDialog::Run(
        kDialogID, mCommander, mDialog,
        [&](LWindow& dialog) {
            auto* popup = dynamic_cast<LPopupButton*>(dialog.FindPaneByID(kPopupID));
            CErr::CheckNull(popup, __PRETTY_FUNCTION__, "Could not get popup-menu");
            VKUPP::SetLStaticTextValue(&dialog, kCaptionID, MacRoman::FromUtf8(caption));
            {
                // Filled without telling anyone, as it is not drawn yet.
                StQuietBroadcaster quiet(*popup);
                popup->DeleteAllMenuItems();
                for (const SFlexTrackChoice& item : items) {
                    popup->AppendMenuItem(item.separator ? std::string("-") : MacRoman::FromUtf8(item.text),
                                          !item.separator);
                }
                // A preselected index outside the list, such as -1, sets no item; index 0 becomes
                // menu item 1.
                if (preselected >= 0 && preselected < static_cast<int>(items.size())) {
                    popup->SetCurrentMenuItem(preselected + 1);
                }
            }
            ShowDescription(items);
        },
        [&](LWindow& dialog) {
            chosen = VKUPP::GetPopupItem(&dialog, kPopupID) - 1;
            return true;
        },
        [&](LWindow&, MessageT message) {
            if (message == kPopupID) {
                ShowDescription(items);
            }
        });
    return chosen;
}

void CFlexTrackChooserDialog::ShowDescription(const std::vector<SFlexTrackChoice>& items) const
{
    const std::int32_t item = VKUPP::GetPopupItem(mDialog, kPopupID);
    std::string text;
    // The range is tested before indexing, as the pop-up may have no item. That case and a
    // separator clear the description.
    if (item >= 1 && item <= static_cast<std::int32_t>(items.size()) && !items[item - 1].separator) {
        text = MacRoman::FromUtf8(items[item - 1].description);
    }
    VKUPP::SetLStaticTextValue(mDialog, kDescriptionID, text);
}
