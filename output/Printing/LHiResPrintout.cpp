/*
 * Finds the printer's best square resolution, fits the printout to the paper in those dots and
 * scales the subpanes when the frame changes. AdaptToPaperRect ties this together and needs the
 * print setup to be set beforehand, as it does nothing without one. The code also builds a
 * printout from a layout resource and words the alert for a printing error.
 */
#include "output/Printing/LHiResPrintout.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LException.h"
#include "platform/framework/UReanimator.h"
#include "platform/system/services/ISoundPlayer.h"
#include "ui/toolkit/printing/LPrintSetup.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr std::int32_t kBeepTicks = 50;
constexpr const char* kPrintingErrorTitle = "Printing Error";

// (value x new size) / old size in single precision, as the old frame scaling did.
std::int32_t Scaled(std::int32_t value, std::int32_t newSize, std::int32_t oldSize)
{
    // Multiplied before dividing, then cut toward zero: a width of 100 in a frame that goes from
    // 595 to 2479 gives 416.6, so 416.
    return std::int32_t((float(value) * float(newSize)) / float(oldSize));
}

std::int32_t MovedBy(std::int32_t value, std::int32_t newSize, std::int32_t oldSize)
{
    // Gives the distance to move, not the new place, because MoveBy takes an offset: with the same
    // frames a place of 20 becomes 83.3, less 20 is 63.3, so 63.
    return std::int32_t((float(value) * float(newSize)) / float(oldSize) - float(value));
}
} // namespace

LHiResPrintout::LHiResPrintout(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LPrintout(paneInfo, viewInfo)
{
}

LHiResPrintout::~LHiResPrintout() = default;

std::unique_ptr<LHiResPrintout> LHiResPrintout::CreatePrintout(std::int32_t layoutID)
{
    std::unique_ptr<LView> view;
    if (auto resources = UReanimator::GetResources()) {
        view = UReanimator::MakeView(*resources, layoutID, nullptr, nullptr);
    }
    auto* printout = dynamic_cast<LHiResPrintout*>(view.get());
    // Catches missing resources, a layout that gave no view and one whose top view is of another
    // class; in the last case view still owns the object and frees it during the throw.
    if (printout == nullptr) {
        throw LException(err_NilPointer, "No printout in the layout");
    }
    // Both pointers mean the same object, so ownership passes to made; nothing between the two
    // lines can throw and lose it.
    view.release();
    std::unique_ptr<LHiResPrintout> made(printout);
    made->mResolution = kDefaultResolution;
    return made;
}

std::string LHiResPrintout::PrintingErrorText(int status, const char* context)
{
    const char* format = nullptr;
    // Each format chosen here takes the context as its single argument, while the text for an
    // unknown status takes the code first.
    switch (status) {
    case -30872:
        format = "Please select a default printer first!\r\r(%s)";
        break;
    case -30870:
        format = "Sorry, a general printing related error occured.\r\r(%s)";
        break;
    case -30871:
        format = "Sorry, a kPMOutOfScope error occured. Please contact the developer!\r\r(%s)";
        break;
    case -30873:
        format = "Sorry, a kPMNotImplemented error occured. Please contact the developer!\r\r(%s)";
        break;
    case -30874:
        format = "Sorry, a kPMNoSuchEntry error occured. Please contact the developer!\r\r(%s)";
        break;
    case -30877:
        format = "Sorry, a kPMValueOutOfRange error occured. Please contact the developer!\r\r(%s)";
        break;
    case -50:
        format = "Sorry, a kPMInvalidParameter error occured. Please contact the developer!\r\r(%s)";
        break;
    default:
        break;
    }
    // A long context is cut by snprintf so that the text fits with its closing zero.
    char text[512];
    if (format != nullptr) {
        std::snprintf(text, sizeof text, format, context);
    } else {
        std::snprintf(text, sizeof text,
                      "Sorry, an unknown printing related error occured.\r(Code: %d)\r\r Please contact the "
                      "developer!\r\r(%s)",
                      status, context);
    }
    return text;
}

void LHiResPrintout::ReportPrintingError(int status, const char* context)
{
    // The finished text is passed as an argument to "%s", so a percent sign in the context is not
    // read as a format.
    VKUAlerts::ShowAlert(kPrintingErrorTitle, "%s", PrintingErrorText(status, context).c_str());
}

int LHiResPrintout::HighestSquareResolution(const std::vector<std::pair<double, double>>& resolutions)
{
    int best = 0;
    for (const auto& [horizontal, vertical] : resolutions) {
        // The pairs 300 x 300, 1200 x 600 and 600 x 600 give 600: the unequal pair is passed over
        // although it holds the highest figure. The order of the list does not matter.
        if (std::fabs(horizontal - vertical) < 0.001 && horizontal > best) {
            best = int(vertical);
        }
    }
    return best;
}

bool LHiResPrintout::SelectHighestPrinterResolution(LPrintSetup& spec, std::int16_t& outResolution,
                                                    SRect32& outPaperRect)
{
    if (!spec.IsSessionOpen()) {
        SoundPlayer::Get().SysBeep(kBeepTicks);
        return false;
    }
    const int best = HighestSquareResolution(spec.GetPrinterResolutions());
    if (best <= 0) {
        return false;
    }
    // Set before the paper is read, because the rectangle has to come back in the new dots.
    spec.SetResolution(best);
    outResolution = std::int16_t(best);
    outPaperRect = spec.GetAdjustedPaperRect();
    return true;
}

// The selection also leaves its resolution set in spec, so a caller that needs values at the old
// one must read them first. The paper rectangle is dropped here.
std::int16_t LHiResPrintout::GetPrinterResolution(LPrintSetup& spec)
{
    std::int16_t resolution = kDefaultResolution;
    SRect32 paper;
    if (!SelectHighestPrinterResolution(spec, resolution, paper)) {
        return kDefaultResolution;
    }
    return resolution;
}

void LHiResPrintout::AdaptToPaperRect()
{
    LPrintSetup* spec = GetPrintSetup();
    if (spec == nullptr) {
        return;
    }
    // Held to the end of the function, since the selection refuses to work without an open
    // session.
    StPrintSession session(*spec);
    std::int16_t resolution = kDefaultResolution;
    SRect32 paper;
    if (SelectHighestPrinterResolution(*spec, resolution, paper)) {
        mResolution = resolution;
    } else {
        // No square resolution: the paper at 72 dots per inch.
        mResolution = kDefaultResolution;
        spec->SetResolution(kDefaultResolution);
        paper = spec->GetAdjustedPaperRect();
    }
    // Paper of 8.5 by 11 inches gives 5100 by 6600 at 600 dots per inch, and 612 by 792 at 72.
    ResizeFrameTo(paper.Width(), paper.Height(), false);
    ResizeImageTo(paper.Width(), paper.Height(), false);
    PlaceInSuperImageAt(paper.left, paper.top, false);
}

void LHiResPrintout::ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    // Read before the inherited call changes the frame, as the old size is the divisor for all the
    // scaling below.
    const SDimension32 old = GetFrameSize();
    LPrintout::ResizeFrameBy(dWidth, dHeight, refresh);
    const SDimension32 now = GetFrameSize();
    ResizeImageTo(now.width, now.height, false);
    // A frame that had no width or height gives no ratio to scale by, so the subpanes stay as they
    // are; the image has already followed the frame.
    if (old.width <= 0 || old.height <= 0) {
        return;
    }
    // A copy: resizing a subpane never changes the list, but stay on the safe side.
    const std::vector<LPane*> subPanes = GetSubPanes();
    for (LPane* subPane : subPanes) {
        // Size and place are both taken before the resize, so each is scaled from its old value.
        const SDimension32 size = subPane->GetFrameSize();
        const SPoint32 at = subPane->GetLocationInSuperImage();
        subPane->ResizeFrameTo(Scaled(size.width, now.width, old.width), Scaled(size.height, now.height, old.height),
                               false);
        subPane->MoveBy(MovedBy(at.h, now.width, old.width), MovedBy(at.v, now.height, old.height), false);
        if (auto* view = dynamic_cast<LView*>(subPane)) {
            const SDimension32 image = view->GetImageSize();
            view->ResizeImageTo(Scaled(image.width, now.width, old.width), Scaled(image.height, now.height, old.height),
                                false);
        }
    }
}
