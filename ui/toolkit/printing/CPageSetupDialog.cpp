/*
 * Lets the user edit a page format in a modal dialog and writes it back to the print setup.
 * Execute fills the fields through Show, keeps the paper pop-up and the size fields in step while
 * the user works, and on OK reads the fields and tests them with Takes. Width and height are those
 * of the unturned paper; landscape is a separate flag, while the margins belong to the page as
 * turned.
 */
#include "ui/toolkit/printing/CPageSetupDialog.h"

#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/printing/LPrintSetup.h"

#include <QPageSize>
#include <QSizeF>

#include <array>
#include <cmath>

namespace
{
// The named papers of the pop-up, in its order; a last item stands for a paper of any size.
constexpr std::array<QPageSize::PageSizeId, 9> kPapers = {QPageSize::A5,     QPageSize::A4,    QPageSize::A3,
                                                          QPageSize::A2,     QPageSize::A1,    QPageSize::A0,
                                                          QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid};
// A typed size within this of a named paper is that paper.
constexpr double kSameSizeMM = 0.05;

double Field(LView* dialog, PaneIDT pane)
{
    return VKUPP::GetCtrlDoubleValue(dialog, pane);
}

// In the program's language, as the field reads it back.
void ShowField(LView* dialog, PaneIDT pane, double millimetres)
{
    // One decimal is shown, so 215.94 reads back as 215.9; kSameSizeMM is half of that last digit.
    VKUPP::SetLEditTextValue(dialog, pane, UDisplayFormat::Format("%.1f", millimetres));
}
} // namespace

CPageSetupDialog& CPageSetupDialog::Instance()
{
    static TNeverDestroyed<CPageSetupDialog> dialog;
    return *dialog;
}

std::int32_t CPageSetupDialog::CustomPaperItem()
{
    // Nine named papers make this item 10.
    return std::int32_t(kPapers.size()) + 1;
}

std::optional<std::pair<double, double>> CPageSetupDialog::PaperOfItem(std::int32_t item)
{
    // Items count from 1 and the array from 0: item 2 is kPapers[1], A4, 210 by 297; 0 and 10 give
    // nothing.
    if (item < 1 || item > std::int32_t(kPapers.size())) {
        return std::nullopt;
    }
    const QSizeF size = QPageSize::size(kPapers[std::size_t(item - 1)], QPageSize::Millimeter);
    return std::pair{size.width(), size.height()};
}

std::int32_t CPageSetupDialog::PaperItemOf(double widthMM, double heightMM)
{
    for (std::int32_t item = 1; item <= std::int32_t(kPapers.size()); ++item) {
        const auto [width, height] = *PaperOfItem(item);
        const auto same = [](double a, double b) { return std::fabs(a - b) <= kSameSizeMM; };
        // Both 210 by 297 and 297 by 210 find A4; the orientation buttons are not touched by this.
        if ((same(width, widthMM) && same(height, heightMM)) || (same(width, heightMM) && same(height, widthMM))) {
            return item;
        }
    }
    return CustomPaperItem();
}

bool CPageSetupDialog::Takes(const SPageFormat& format)
{
    // A size that is not a number fails these comparisons and is refused too.
    const auto inRange = [](double size) { return size >= kSmallestPaper && size <= kLargestPaper; };
    const auto margin = [](double size) { return size >= 0.0 && size <= kLargestPaper; };
    if (!inRange(format.widthMM) || !inRange(format.heightMM) || !margin(format.marginLeftMM) ||
        !margin(format.marginRightMM) || !margin(format.marginTopMM) || !margin(format.marginBottomMM)) {
        return false;
    }
    // The margins are the turned page's.
    const double across = format.landscape ? format.heightMM : format.widthMM;
    // On A4 landscape, across is 297 and down 210, so side margins of 120 and 120 fit, though
    // upright they would not. The sums must be strictly smaller, which leaves some room to print.
    const double down = format.landscape ? format.widthMM : format.heightMM;
    return format.marginLeftMM + format.marginRightMM < across && format.marginTopMM + format.marginBottomMM < down;
}

void CPageSetupDialog::Show(const SPageFormat& format)
{
    VKUPP::SetPopupItem(mDialog, kPaperPopup, PaperItemOf(format.widthMM, format.heightMM), true);
    ShowField(mDialog, kPaperWidth, format.widthMM);
    ShowField(mDialog, kPaperHeight, format.heightMM);
    VKUPP::SetCtrlValue(mDialog, kPortrait, format.landscape ? 0 : 1, true);
    VKUPP::SetCtrlValue(mDialog, kLandscape, format.landscape ? 1 : 0, true);
    ShowField(mDialog, kMarginTop, format.marginTopMM);
    ShowField(mDialog, kMarginBottom, format.marginBottomMM);
    ShowField(mDialog, kMarginLeft, format.marginLeftMM);
    ShowField(mDialog, kMarginRight, format.marginRightMM);
}

SPageFormat CPageSetupDialog::Read() const
{
    // printerName is not filled here; Execute adds it.
    SPageFormat format;
    format.widthMM = Field(mDialog, kPaperWidth);
    format.heightMM = Field(mDialog, kPaperHeight);
    format.landscape = VKUPP::GetCtrlValue(mDialog, kLandscape) != 0;
    format.marginTopMM = Field(mDialog, kMarginTop);
    format.marginBottomMM = Field(mDialog, kMarginBottom);
    format.marginLeftMM = Field(mDialog, kMarginLeft);
    format.marginRightMM = Field(mDialog, kMarginRight);
    return format;
}

void CPageSetupDialog::SizeTyped()
{
    VKUPP::SetPopupItem(mDialog, kPaperPopup, PaperItemOf(Field(mDialog, kPaperWidth), Field(mDialog, kPaperHeight)),
                        true);
}

void CPageSetupDialog::PaperChosen()
{
    // The last item has no size of its own, so the typed fields stay as they are.
    if (const auto paper = PaperOfItem(VKUPP::GetPopupItem(mDialog, kPaperPopup))) {
        ShowField(mDialog, kPaperWidth, paper->first);
        ShowField(mDialog, kPaperHeight, paper->second);
    }
}

bool CPageSetupDialog::Execute(LCommander* superCommander, LPrintSetup& spec)
{
    // Read once before the dialog opens; it fills the fields and later supplies the printer name.
    const SPageFormat shown = spec.GetPageFormat();
    return UModalDialog::Run(
        kDialogID, superCommander, mDialog, [&](LWindow&) { Show(shown); },
        [&](LWindow&) {
            SPageFormat format = Read();
            if (!Takes(format)) {
                // False keeps the dialog up for another try. The same text, with 10 and 10000 put
                // in, answers refused margins as well.
                VKUAlerts::ShowAlertStr(kTitle, kSizesRefusedText, int(kSmallestPaper), int(kLargestPaper));
                return false;
            }
            // The printer stays the one chosen.
            format.printerName = shown.printerName;
            spec.SetPageFormat(format);
            return true;
        },
        [this](LWindow&, MessageT message) {
            // Orientation and margins change no other field, so their messages are ignored.
            if (message == kPaperPopup) {
                PaperChosen();
            } else if (message == kPaperWidth || message == kPaperHeight) {
                SizeTyped();
            }
        });
}
