/*
 * Edits a track style held as a set of bits, with the worksheet redrawn as a live preview.
 * ShowStyle turns the bits into a popup item and check boxes; each later message changes mStyle
 * and passes it to Preview, which writes it to the worksheet and to the display options. Execute
 * remembers both of those values at the start and puts them back at the end either way, so that
 * after OK the posted action alone carries the new style.
 */
#include "ui/canvas/Editors/CTrackStyleDialog.h"

#include "Source/Layouts/Actions/CWA_SetTrackStyle.h"
#include "Source/Layouts/CWorksheet.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/canvas/Painters/CDisplayOptionsManager.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

namespace
{
// The third base style. While its bit is set, the separate centre line box is disabled.
constexpr SInt32 kCentreLineOnly = 0x04;

// Ties a check box to the style bit it switches.
struct SMark
{
    PaneIDT box;
    SInt32 bit;
};
// None of these bits occurs in a base mask (0x61, 0x42, 0x04), so changing the base style leaves
// the marks alone.
constexpr SMark kMarks[] = {
    {CTrackStyleDialog::kCentreLine, 0x80},
    {CTrackStyleDialog::kTrackMarks, 0x08},
    {CTrackStyleDialog::kJointCircles, 0x10},
    {CTrackStyleDialog::kOpenJointMarkers, 0x100},
};
} // namespace

// The order is that of the popup: index 0 is item 1.
CTrackStyleDialog::CTrackStyleDialog() : mBaseMasks{0x61, 0x42, kCentreLineOnly}
{
}

CTrackStyleDialog& CTrackStyleDialog::Instance()
{
    static TNeverDestroyed<CTrackStyleDialog> dialog;
    return *dialog;
}

void CTrackStyleDialog::ShowStyle()
{
    std::int32_t item = 0;
    for (std::size_t i = 0; i < mBaseMasks.size() && item == 0; ++i) {
        // The whole mask has to match, because 0x61 and 0x42 share the bit 0x40. Style 0xC2 leaves
        // 0x40 under the first mask and 0x42 under the second, so item 2 is chosen. If none
        // matches, item stays 0.
        if ((mStyle & mBaseMasks[i]) == mBaseMasks[i]) {
            item = static_cast<std::int32_t>(i) + 1;
        }
    }
    VKUPP::SetPopupItem(mDialog, kBaseStyle, item, true);
    for (const SMark& mark : kMarks) {
        VKUPP::SetCtrlValue(mDialog, mark.box, (mStyle & mark.bit) != 0 ? 1 : 0, true);
    }
    VKUPP::EnablePaneIf(mDialog, kCentreLine, (mStyle & kCentreLineOnly) == 0);
}

void CTrackStyleDialog::Preview(CWorksheet* worksheet, SInt32 style)
{
    LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kWorksheetWindow);
    // Without a worksheet window neither value is changed; mStyle still holds the choice for OK.
    if (window == nullptr) {
        return;
    }
    worksheet->Settings().trackStyle = style;
    CDisplayOptionsManager::Instance()->SetTrackStyle(style);
    window->Refresh();
}

void CTrackStyleDialog::Execute(LCommander* application, CWorksheet* worksheet)
{
    if (worksheet == nullptr) {
        return;
    }
    const SInt32 initial = worksheet->Settings().trackStyle;
    // Kept apart from the worksheet's value, since the two need not be equal when the dialog
    // opens.
    const SInt32 initialDisplay = CDisplayOptionsManager::Instance()->GetTrackStyle();
    // The previews changed the worksheet's style: it is put back before OK posts the change.
    const auto restore = [&] {
        worksheet->Settings().trackStyle = initial;
        CDisplayOptionsManager::Instance()->SetTrackStyle(initialDisplay);
    };
    mStyle = initial;

    const bool accepted = UModalDialog::Run(
        kDialogID, application, mDialog, [&](LWindow&) { ShowStyle(); },
        [&](LWindow&) {
            // This leaves mStyle alone, so the chosen style still reaches the action below.
            restore();
            LCommander::PostToChain(std::make_unique<CWA_SetTrackStyle>(worksheet, mStyle), application);
            return true;
        },
        [&](LWindow&, MessageT message) {
            if (message == kBaseStyle) {
                // Clearing all base bits first keeps two styles from mixing: 0xE1 becomes 0x80,
                // and item 2 then makes it 0xC2 with the centre line mark kept.
                for (SInt32 mask : mBaseMasks) {
                    mStyle &= ~mask;
                }
                const std::int32_t item = VKUPP::GetPopupItem(mDialog, kBaseStyle);
                if (item >= 1 && item <= static_cast<std::int32_t>(mBaseMasks.size())) {
                    mStyle |= mBaseMasks[static_cast<std::size_t>(item - 1)];
                }
                // ShowStyle runs only at opening, so the box is enabled or disabled again here.
                VKUPP::EnablePaneIf(mDialog, kCentreLine, (mStyle & kCentreLineOnly) == 0);
                Preview(worksheet, mStyle);
                return;
            }
            for (const SMark& mark : kMarks) {
                if (message == mark.box) {
                    mStyle = VKUPP::GetCtrlValue(mDialog, mark.box) != 0 ? (mStyle | mark.bit) : (mStyle & ~mark.bit);
                    Preview(worksheet, mStyle);
                }
            }
        });
    if (!accepted) {
        restore();
    }
}
