/*
 * Shows a library's properties in a modal dialog and writes them back when it is accepted. Execute
 * takes the active library from CGlobalEdData; PrepareDialog fills the panes, ScaleChosen and
 * ManufacturerChosen react while the dialog is open, and TakeValues hands everything to
 * UKBELibraryOps::ApplyProperties. All of them work on the one mDialog that is given to Run.
 * Pop-up items count from 1 while the library stores codes, so scale is shifted by 10 and currency
 * by 128 in both directions; the content type is its own item number.
 */
#include "editor/dialogs/Library/CLibraryPropertiesDialog.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/dialogs/Library/IKBELibraryHost.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/UKBELibraryOps.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>
#include <set>
#include <vector>

namespace
{
// The item number of scale Z under the shift of 10 that every scale conversion here uses.
constexpr int kFirstScaleItem = kModelScaleZ - 10;
constexpr int kScaleCount = kModelScale00 - kModelScaleZ + 1;
// Stands for the currency codes 129 to 135, which are items 1 to 7.
constexpr int kCurrencyCount = 7;

LPopupButton* Popup(LWindow* dialog, PaneIDT id)
{
    // A pane that is missing and a pane of another kind both give null, so the one check below
    // covers both.
    auto* popup = dynamic_cast<LPopupButton*>(dialog->FindPaneByID(id));
    CErr::CheckNull(popup, __PRETTY_FUNCTION__, "Failed to fetch pop-up menu");
    return popup;
}

// As the program shows numbers; ApplyProperties reads them back either way.
std::string Number(const char* format, double value)
{
    return UDisplayFormat::Format(format, value);
}

// Shows the item of the code; a code no item stands for (a newer or damaged file) shows the
// nearest item.
void ShowItem(LWindow* dialog, PaneIDT id, std::int32_t item)
{
    VKUPP::SetPopupItem(dialog, id, item, true);
}

// The item chosen; the code's own item when the user left the pop-up as it was shown, so that
// a code no item stands for is kept.
std::int32_t ChosenItem(LWindow* dialog, PaneIDT id, std::int32_t codeItem)
{
    // Example with 7 currencies: code 140 gives codeItem 12, which is shown as item 7. If 7 is
    // still chosen, 12 is returned and the code survives; if the user picks 3, the result is 3.
    const std::int32_t item = VKUPP::GetPopupItem(dialog, id);
    const auto* popup = dynamic_cast<LPopupButton*>(dialog->FindPaneByID(id));
    const std::int32_t count = popup != nullptr ? popup->CountMenuItems() : 0;
    const bool codeHasItem = codeItem >= 1 && codeItem <= count;
    // The upper bound is kept at 1 or more because std::clamp is undefined when its upper bound
    // lies below its lower one, as with an empty pop-up.
    const std::int32_t shown = std::clamp<std::int32_t>(codeItem, 1, std::max<std::int32_t>(count, 1));
    // A code that has an item needs no special care: the chosen item is then the answer, changed
    // or not.
    return !codeHasItem && item == shown ? codeItem : item;
}

// The scales' items: code - 10 from item 1, so the codes below Z fill the first items.
std::vector<std::string> ScaleNames()
{
    std::vector<std::string> names;
    // The bound works out to kModelScale00 - 10, so the last item stands for kModelScale00 and
    // there is no gap in front of Z.
    for (int item = 1; item <= kScaleCount + kFirstScaleItem - 1; ++item) {
        names.push_back(URailConstants::GetModelScaleTxt(tModelScale(item + 10), false));
    }
    return names;
}
} // namespace

CLibraryPropertiesDialog& CLibraryPropertiesDialog::Instance()
{
    // Built on the first call and kept until the program ends. As there is one instance, there is
    // also just one mDialog.
    static TNeverDestroyed<CLibraryPropertiesDialog> dialog;
    return *dialog;
}

void CLibraryPropertiesDialog::PrepareDialog(const CRailSet& library, bool newLibrary)
{
    const std::string title =
        VKUStr::GetCStrFromIndString(newLibrary ? txt_NewLibraryPropertiesTitle : txt_LibraryPropertiesTitle);
    mDialog->SetDescriptor(title + " \"" + library.GetName() + "\"");

    // The pop-ups get their items before any item is selected further down, since a selection
    // needs the items to be there.
    Popup(mDialog, pane_PropScale)->SetMenuItems(ScaleNames());
    std::vector<std::string> currencies;
    for (int item = 1; item <= kCurrencyCount; ++item) {
        // Item 1 is code 129; the selection below subtracts the same 128.
        currencies.push_back(GetCurrencyName(tCurrencyCode(item + 128)));
    }
    Popup(mDialog, pane_PropCurrency)->SetMenuItems(currencies);
    std::vector<std::string> contents;
    // Counts from 0 because it is an offset from the first text; offset 0 becomes pop-up item 1,
    // which is content type 1.
    for (int item = 0; item < kContentTypeCount; ++item) {
        contents.push_back(VKUStr::GetCStrFromIndString(txt_FirstContentType.Plus(item)));
    }
    Popup(mDialog, pane_PropContentType)->SetMenuItems(contents);
    // The manufacturers at hand: the library's, its elements' and the last one entered.
    std::set<std::string> makers;
    for (const auto& element : library.GetElements()) {
        makers.insert(element->GetManufacturer());
    }
    makers.insert(library.GetManufacturer());
    makers.insert(KBELibraryHost::Get().GetLastManufacturer());
    // Removed after all three sources are in, so that neither an empty name nor a lone dash
    // becomes an item, wherever it came from.
    makers.erase(std::string());
    makers.erase("-");
    // The caption is put in front of the sorted names as item 1, and ManufacturerChosen counts on
    // it being there.
    std::vector<std::string> makerItems{VKUStr::GetCStrFromIndString(txt_ManufacturersCaption)};
    makerItems.insert(makerItems.end(), makers.begin(), makers.end());
    Popup(mDialog, pane_PropManufacturers)->SetMenuItems(makerItems);

    VKUPP::SetLEditTextValue(mDialog, pane_PropAuthor, library.GetAuthor());
    ShowItem(mDialog, pane_PropScale, library.GetModelScale() - 10);
    ShowItem(mDialog, pane_PropCurrency, library.GetCurrency() - 128);
    ShowItem(mDialog, pane_PropContentType, library.GetContentType());
    VKUPP::SetPopupItem(mDialog, pane_PropManufacturers, 1, true);
    // A multi-line field: its text is its descriptor.
    VKUPP::SetPaneDesc(mDialog, pane_PropDescription, "%s", library.GetDescription().c_str());
    VKUPP::SetLEditTextValue(mDialog, pane_PropManufacturer, library.GetManufacturer());
    VKUPP::SetLEditTextValue(mDialog, pane_PropGauge, Number("%3.1f", library.GetTrackGauge()));
    // The gauge can be edited only while the library has no elements; ScaleChosen keeps to the
    // same rule.
    VKUPP::EnablePaneIf(mDialog, pane_PropGauge, library.GetNumberOfElements() == 0);
    VKUPP::SetLEditTextValue(mDialog, pane_PropURL1, library.GetURL1());
    VKUPP::SetLEditTextValue(mDialog, pane_PropURL2, library.GetURL2());
    VKUPP::SetLEditTextValue(mDialog, pane_PropPrefix, library.GetPrefix());
    VKUPP::SetLEditTextValue(mDialog, pane_PropTrackbedWidth, Number("%3.1f", library.GetTrackbedWidth()));
    VKUPP::SetLEditTextValue(mDialog, pane_PropRailWidth, Number("%3.1f", library.GetRailWidth()));
    VKUPP::SetLEditTextValue(mDialog, pane_PropAdditionalText, library.GetAdditionalText());
    // The file keeps its dates in the C locale; they show in the program's language.
    VKUPP::SetLStaticTextValue(mDialog, pane_PropCreationDate,
                               UDisplayFormat::StoredDateTime(library.GetCreationDate()));
    VKUPP::SetLStaticTextValue(mDialog, pane_PropModificationDate,
                               UDisplayFormat::StoredDateTime(library.GetModificationDate()));
}

void CLibraryPropertiesDialog::ScaleChosen(const CRailSet& library)
{
    const auto scale = tModelScale(VKUPP::GetPopupItem(mDialog, pane_PropScale) + 10);
    // Choosing a scale replaces the rail width in the field, even one typed by hand. The library
    // itself is not touched until TakeValues.
    VKUPP::SetLEditTextValue(mDialog, pane_PropRailWidth, Number("%3.2f", URailConstants::GetDefaultRailWidth(scale)));
    if (library.GetNumberOfElements() == 0) {
        VKUPP::SetLEditTextValue(mDialog, pane_PropGauge, Number("%3.2f", URailConstants::GetModelScaleTW(scale)));
    }
}

void CLibraryPropertiesDialog::ManufacturerChosen()
{
    // Item 1 is the caption and not a maker, so it must not be copied into the field.
    if (VKUPP::GetPopupItem(mDialog, pane_PropManufacturers) > 1) {
        VKUPP::SetLEditTextValue(mDialog, pane_PropManufacturer,
                                 VKUPP::GetPopupItemText(mDialog, pane_PropManufacturers));
    }
    // Going back to the caption makes the pop-up a mere source of names; the text field is what
    // TakeValues reads.
    VKUPP::SetPopupItem(mDialog, pane_PropManufacturers, 1, true);
}

void CLibraryPropertiesDialog::TakeValues(CRailSet& library)
{
    IKBELibraryHost& host = KBELibraryHost::Get();
    // Accepting the dialog marks the library as modified even if no value was changed.
    host.SetModified(true);
    UKBELibraryOps::tLibraryProperties properties;
    properties.author = VKUPP::GetLEditTextValue(mDialog, pane_PropAuthor);
    properties.manufacturer = VKUPP::GetLEditTextValue(mDialog, pane_PropManufacturer);
    properties.url1 = VKUPP::GetLEditTextValue(mDialog, pane_PropURL1);
    properties.url2 = VKUPP::GetLEditTextValue(mDialog, pane_PropURL2);
    properties.description = VKUPP::GetPaneDesc(mDialog, pane_PropDescription);
    properties.additionalText = VKUPP::GetLEditTextValue(mDialog, pane_PropAdditionalText);
    properties.prefix = VKUPP::GetLEditTextValue(mDialog, pane_PropPrefix);
    // The three ChosenItem calls need the library's old codes, so they have to come before
    // ApplyProperties.
    properties.scaleItem = ChosenItem(mDialog, pane_PropScale, library.GetModelScale() - 10);
    properties.currencyItem = ChosenItem(mDialog, pane_PropCurrency, library.GetCurrency() - 128);
    properties.contentTypeItem = ChosenItem(mDialog, pane_PropContentType, library.GetContentType());
    // The three measures are passed on as the text in the fields; turning them into numbers is
    // left to ApplyProperties.
    properties.gauge = VKUPP::GetLEditTextValue(mDialog, pane_PropGauge);
    properties.trackbedWidth = VKUPP::GetLEditTextValue(mDialog, pane_PropTrackbedWidth);
    properties.railWidth = VKUPP::GetLEditTextValue(mDialog, pane_PropRailWidth);
    // ApplyProperties is given a local copy, as the host has no reference to offer; the result is
    // stored with the host afterwards.
    std::string lastManufacturer = host.GetLastManufacturer();
    UKBELibraryOps::ApplyProperties(library, properties, lastManufacturer);
    host.SetLastManufacturer(lastManufacturer);
    // Last, so that the displays are drawn from the new values.
    host.UpdateAllDisplays();
}

bool CLibraryPropertiesDialog::Execute(LCommander* application, bool newLibrary)
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    // Without an active library no dialog opens, and the result is false.
    if (library == nullptr) {
        return false;
    }
    return UModalDialog::Run(
        win_LibraryProperties, application, mDialog, [&](LWindow&) { PrepareDialog(*library, newLibrary); },
        [&](LWindow&) {
            TakeValues(*library);
            // Accepting is never refused here, whatever was typed.
            return true;
        },
        [&](LWindow&, MessageT message) {
            // Messages are compared with pane ids: each of these controls sends its own id.
            if (message == pane_PropScale) {
                ScaleChosen(*library);
            } else if (message == pane_PropManufacturers) {
                ManufacturerChosen();
            } else if (message == pane_PropDefaultRailWidth) {
                // Uses the scale now chosen in the pop-up, which may differ from the one stored in
                // the library, and resets the rail width alone.
                const auto scale = tModelScale(VKUPP::GetPopupItem(mDialog, pane_PropScale) + 10);
                VKUPP::SetLEditTextValue(mDialog, pane_PropRailWidth,
                                         Number("%3.1f", URailConstants::GetDefaultRailWidth(scale)));
            }
        });
}
