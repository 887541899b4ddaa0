/*
 * Runs the modal print dialog and turns a layout size in millimetres into a printed size in
 * printer dots. The zoom is therefore in dots per millimetre, and the percentages shown are that
 * number times 100. Execute fills the controls through PrepareDialog, then loops over messages,
 * with AdjustZoom and FootlineSwitched updating a running zoom and the size shown. Only OK copies
 * the running zoom, the mode and the control values into the members and the caller's options. One
 * shared object keeps the choices between runs.
 */
#include "app/Dialogs/CPrintSettingsDialog.h"

#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/Print/CPixelSizePane.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
constexpr double kMillimetresPerInch = 25.4;

bool IsOn(LView* dialog, PaneIDT pane)
{
    return VKUPP::GetCtrlValue(dialog, pane) != 0;
}

// One radio button of a group on and the others off, without messages: the layout's own
// choice is not left on beside it.
void ChooseRadio(LView* dialog, std::initializer_list<PaneIDT> group, PaneIDT chosen)
{
    for (PaneIDT button : group) {
        VKUPP::SetCtrlValue(dialog, button, button == chosen ? 1 : 0, true);
    }
}
} // namespace

// Created on the first call and then shared, which is what carries the choices from one print run
// to the next.
CPrintSettingsDialog& CPrintSettingsDialog::Instance()
{
    static TNeverDestroyed<CPrintSettingsDialog> dialog;
    return *dialog;
}

// Takes the smaller of the two ratios, page to layout, so both sides fit. A 1000 by 500 mm layout
// on a 3000 by 1000 dot page with a 100 dot footline: the width allows 3.0, but 3.0 * 500 = 1500
// exceeds the 900 dots left, so the result is 900 / 500 = 1.8. A negative footline height counts
// as 0.
double CPrintSettingsDialog::FitZoom(double width, double height, const SRect32& page, std::int32_t footlineHeight)
{
    const double pageWidth = page.right - page.left;
    // The footline lies below the layout, on the same page.
    const double pageHeight = page.bottom - page.top - std::max<std::int32_t>(footlineHeight, 0);
    if (width <= 0.0 || height <= 0.0) {
        return 1.0; // no layout to fit: keep a usable zoom
    }
    double fit = pageWidth / width;
    if (fit * height > pageHeight) {
        fit = pageHeight / height;
    }
    return fit;
}

// Reads the check box and not mShowFootline, because the member follows the box only after OK.
double CPrintSettingsDialog::CurrentFitZoom(double width, double height, const SRect32& page) const
{
    return FitZoom(width, height, page, IsOn(mWindow, UZoomDialogs::kShowFootline) ? mFootlineHeight : 0);
}

void CPrintSettingsDialog::FootlineSwitched(double width, double height, double resolution, SInt32 lengthUnit,
                                            const SRect32& page, int zoomMode)
{
    mFitZoom = CurrentFitZoom(width, height, page);
    if (auto* popup = dynamic_cast<LPopupButton*>(mWindow->FindPaneByID(UZoomDialogs::kZoomPopup))) {
        // A preset's item number is its mode plus kPercentItems, the same rule AdjustZoom uses
        // backwards.
        popup->SetMenuItemText(kMetaZoomFak_PaperSize + UZoomDialogs::kPercentItems,
                               PresetItemText(kPaperSizeItem, mFitZoom));
    }
    // With another mode chosen only the item's text changes; the running zoom and the size shown
    // stay.
    if (zoomMode == kMetaZoomFak_PaperSize) {
        mRunningZoom = mFitZoom;
        ShowSize(width, height, resolution, lengthUnit, mFitZoom);
    }
}

// Rounds down to whole percent: at 300 dpi actual size is 300 / 25.4 = 11.811 dots per millimetre,
// shown as 1181 %, and half size as 590 %.
std::string CPrintSettingsDialog::PresetItemText(STextKey name, double zoom)
{
    return VKUStr::Format("%s  (%d %%)", VKUStr::GetCStrFromIndString(name).c_str(), int(std::floor(zoom * 100.0)));
}

// Needs mSizePane set and a resolution other than 0. A 1000 mm wide layout at zoom 1.1811 and 300
// dpi is 1181.1 dots, which gives 100 mm on paper.
void CPrintSettingsDialog::ShowSize(double width, double height, double resolution, SInt32 lengthUnit, double zoom)
{
    // The printed size: dots through the printer's resolution back to millimetres.
    mSizePane->SetWidth(UUnits::MM2Unit(lengthUnit, kMillimetresPerInch * width * zoom / resolution));
    mSizePane->SetHeight(UUnits::MM2Unit(lengthUnit, kMillimetresPerInch * height * zoom / resolution));
    mSizePane->Refresh();
}

// Brings every control in line with the choices kept from the last run, works out the zooms for
// this printer and page, and shows the window last, when it is complete. Execute calls it once for
// each newly opened window, since it appends items to the pop-up.
void CPrintSettingsDialog::PrepareDialog(double width, double height, double resolution, SInt32 lengthUnit,
                                         const SRect32& page)
{
    UZoomDialogs::SizeWindow(*mWindow, true);
    VKUPP::ShowPane(mWindow, UZoomDialogs::kPrintGroup);
    mWindow->SetDescriptor(VKUStr::GetCStrFromIndString(kTitle));

    VKUPP::SetCtrlValue(mWindow, UZoomDialogs::kOmitEmptyPages, mOmitEmptyPages, true);
    VKUPP::SetCtrlValue(mWindow, UZoomDialogs::kAssemblyMarks, mAssemblyMarks, true);
    ChooseRadio(mWindow, {UZoomDialogs::kOneMark, UZoomDialogs::kTwoMarks},
                mTwoMarks ? UZoomDialogs::kTwoMarks : UZoomDialogs::kOneMark);
    VKUPP::SetCtrlValue(mWindow, UZoomDialogs::kShowFootline, mShowFootline, true);
    // The stored number 2 means the date and 3 the text; any other value selects nothing. Execute
    // writes the same numbers back after OK.
    const PaneIDT centre = mFootlineInfo == 2   ? UZoomDialogs::kFootlineDate
                           : mFootlineInfo == 3 ? UZoomDialogs::kFootlineText
                                                : UZoomDialogs::kFootlineNothing;
    ChooseRadio(mWindow, {UZoomDialogs::kFootlineText, UZoomDialogs::kFootlineDate, UZoomDialogs::kFootlineNothing},
                centre);
    ChooseRadio(mWindow, {UZoomDialogs::kPageNumber, UZoomDialogs::kRowAndColumn},
                mPageNumbering == 2 ? UZoomDialogs::kRowAndColumn : UZoomDialogs::kPageNumber);
    VKUPP::SetLEditTextValue(mWindow, UZoomDialogs::kFootlineTextField, mFootlineText);

    const double dotsPerMM = resolution / kMillimetresPerInch;
    mFitZoom = FitZoom(width, height, page, mShowFootline ? mFootlineHeight : 0);
    auto* popup = dynamic_cast<LPopupButton*>(mWindow->FindPaneByID(UZoomDialogs::kZoomPopup));
    if (popup != nullptr) {
        // The order matters: the separator takes item kPercentItems + 1, and the presets after it
        // must follow the order of the kMetaZoomFak values, because the item number minus
        // kPercentItems is read as the mode.
        popup->AppendMenuItem("-");
        popup->AppendMenuItem(PresetItemText(kFullScaleItem, dotsPerMM));
        popup->AppendMenuItem(PresetItemText(kHalfScaleItem, dotsPerMM * 0.5));
        popup->AppendMenuItem(PresetItemText(kTenthScaleItem, dotsPerMM * 0.1));
        popup->AppendMenuItem(PresetItemText(kPaperSizeItem, mFitZoom));
    }

    // Only the mode of a preset carries over; its zoom is worked out anew, since the printer or
    // page may differ from the last run. A percentage keeps the stored mZoom.
    switch (mZoomMode) {
    case kMetaZoomFak_ScaleFull:
        mZoom = dotsPerMM;
        break;
    case kMetaZoomFak_Scale2:
        mZoom = dotsPerMM * 0.5;
        break;
    case kMetaZoomFak_Scale10:
        mZoom = dotsPerMM * 0.1;
        break;
    case kMetaZoomFak_PaperSize:
        mZoom = mFitZoom;
        break;
    // An unknown mode is also treated as a percentage, so the selection below has a valid case.
    default:
        mZoomMode = kMetaZoomFak_Percent;
        break;
    }
    if (mZoomMode != kMetaZoomFak_Percent) {
        VKUPP::SetPopupItem(mWindow, UZoomDialogs::kZoomPopup, mZoomMode + UZoomDialogs::kPercentItems, true);
    } else {
        // A percentage has no fixed item number here, so its item is found by the text made from
        // the zoom.
        VKUPP::SelectPopupItemByText(mWindow, UZoomDialogs::kZoomPopup, UZoomDialogs::ZoomItemText(mZoom).c_str(),
                                     true);
    }

    // Must come before ShowSize, which uses mSizePane without a null test.
    mSizePane = UZoomDialogs::RequireSizePane(mWindow);
    VKUPP::SetPaneDescFromStrList(mWindow, UZoomDialogs::kSizeLabel, kSizeLabelText);
    mSizePane->SetIntegerFlag(false);
    mSizePane->SetUnitText(UUnits::GetUnitStr(lengthUnit, false));
    ShowSize(width, height, resolution, lengthUnit, mZoom);
    mWindow->Show();
}

// Turns the pop-up's item into a zoom, shows the resulting size and stores it as the running zoom.
// zoomMode is the caller's variable, so the kept mode stays unchanged until OK.
double CPrintSettingsDialog::AdjustZoom(double width, double height, double resolution, SInt32 lengthUnit,
                                        const SRect32& page, int& zoomMode)
{
    const std::int32_t item = VKUPP::GetPopupItem(mWindow, UZoomDialogs::kZoomPopup);
    const double dotsPerMM = resolution / kMillimetresPerInch;
    // A negative value marks that no case below found a zoom.
    double zoom = -1.0;
    switch (item - UZoomDialogs::kPercentItems) {
    case kMetaZoomFak_ScaleFull:
        zoom = dotsPerMM;
        break;
    case kMetaZoomFak_Scale2:
        zoom = dotsPerMM * 0.5;
        break;
    case kMetaZoomFak_Scale10:
        zoom = dotsPerMM * 0.1;
        break;
    case kMetaZoomFak_PaperSize:
        zoom = CurrentFitZoom(width, height, page);
        break;
    default:
        // Percentages become plain factors, so 50 gives 0.5 dots per millimetre.
        if (const int percent = UZoomDialogs::PercentOfItem(item); percent > 0) {
            zoom = percent / 100.0;
        }
        break;
    }
    if (zoom < 0.0) {
        // The separator or an item that is not there: what was chosen before stays.
        return mRunningZoom;
    }
    // Reached only with a zoom found, so an item above kPercentItems is a preset here and not the
    // separator.
    zoomMode = item > UZoomDialogs::kPercentItems ? item - UZoomDialogs::kPercentItems : kMetaZoomFak_Percent;
    ShowSize(width, height, resolution, lengthUnit, zoom);
    mRunningZoom = zoom;
    return zoom;
}

// Repeats the modal loop until OK or Cancel. Messages other than those handled below just go round
// again.
bool CPrintSettingsDialog::Execute(LCommander* application, double& width, double& height, double resolution,
                                   SInt32 lengthUnit, const SRect32& page, tQVPrintOptions& options)
{
    // The footline text comes from the caller on each run, unlike the other choices, which come
    // from the members.
    mFootlineText = options.poFootlineText;
    bool accepted = false;
    {
        StEditorDialog running(UZoomDialogs::kDialogID, application, mWindow);
        StDialogHandler& handler = running.Handler();
        PrepareDialog(width, height, resolution, lengthUnit, page);
        // Changes in the pop-up go to mRunningZoom and the local zoomMode, so that Cancel does not
        // carry them into mZoom and mZoomMode.
        mRunningZoom = mZoom;
        int zoomMode = mZoomMode;
        mCancelled = false;
        for (;;) {
            const MessageT message = handler.DoDialog();
            if (message == UZoomDialogs::kZoomPopup) {
                AdjustZoom(width, height, resolution, lengthUnit, page, zoomMode);
            } else if (message == UZoomDialogs::kShowFootline) {
                FootlineSwitched(width, height, resolution, lengthUnit, page, zoomMode);
            } else if (message == UZoomDialogs::kFootlineTextField) {
                // Working in the text field implies the text footline, so its radio button is
                // switched on. The test avoids setting it again on every further message from the
                // field.
                if (!IsOn(mWindow, UZoomDialogs::kFootlineText)) {
                    VKUPP::SetCtrlValue(mWindow, UZoomDialogs::kFootlineText, 1, false);
                }
            } else if (message == msg_OK) {
                accepted = true;
                break;
            } else if (message == msg_Cancel) {
                mCancelled = true;
                break;
            }
        }
        // The controls are read inside this block, while the window still exists. The members are
        // updated first and then copied to options, so both agree; after Cancel, options and the
        // caller's size stay as they were.
        if (accepted) {
            mZoom = mRunningZoom;
            mZoomMode = zoomMode;
            // Millimetres times dots per millimetre gives dots, rounded down: 1000 mm at 1.1811
            // becomes 1181. The sizes must be multiplied only once, as they change their unit
            // here.
            width = std::floor(width * mZoom);
            height = std::floor(height * mZoom);
            mOmitEmptyPages = IsOn(mWindow, UZoomDialogs::kOmitEmptyPages);
            mAssemblyMarks = IsOn(mWindow, UZoomDialogs::kAssemblyMarks);
            mTwoMarks = IsOn(mWindow, UZoomDialogs::kTwoMarks);
            mShowFootline = IsOn(mWindow, UZoomDialogs::kShowFootline);
            // The text is what remains when neither of the other two buttons is on.
            mFootlineInfo = IsOn(mWindow, UZoomDialogs::kFootlineNothing) ? 1
                            : IsOn(mWindow, UZoomDialogs::kFootlineDate)  ? 2
                                                                          : 3;
            mPageNumbering = IsOn(mWindow, UZoomDialogs::kPageNumber) ? 1 : 2;
            mFootlineText = VKUPP::GetLEditTextValue(mWindow, UZoomDialogs::kFootlineTextField);

            options.poZoom = mZoom;
            options.poShowFootline = mShowFootline;
            options.poFootlineInfo = mFootlineInfo;
            options.poPageNumbering = mPageNumbering;
            options.poOmitEmptyPages = mOmitEmptyPages;
            options.poAssemblyMarks = mAssemblyMarks;
            options.poTwoAssemblyMarks = mTwoMarks;
            options.poFootlineText = mFootlineText;
        }
        // The pane belongs to the window, which closes at the end of this block, so the pointer is
        // cleared before it can go stale.
        mSizePane = nullptr;
    }
    return accepted;
}
