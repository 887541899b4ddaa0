/*
 * Asks for the zoom of an image export and turns a layout size in millimetres into whole pixels.
 * Execute opens the dialog, has PrepareDialog set it up from the zoom last accepted, then loops
 * over messages, with ShowSize redrawing the pixel size after each zoom chosen. The new zoom and
 * the caller's width and height are written only after OK.
 */
#include "app/Dialogs/CGraphicExportDialog.h"

#include "app/Dialogs/UZoomDialogs.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/Print/CPixelSizePane.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <cmath>

CGraphicExportDialog& CGraphicExportDialog::Instance()
{
    static TNeverDestroyed<CGraphicExportDialog> dialog;
    return *dialog;
}

// Rounds down just as Execute does for its result, so the size shown is the size returned: 297 mm
// at 1.5 gives 445 pixels. Needs mSizePane, which is set only while the dialog runs.
void CGraphicExportDialog::ShowSize(double width, double height, double zoom)
{
    mSizePane->SetWidth(std::floor(width * zoom));
    mSizePane->SetHeight(std::floor(height * zoom));
    mSizePane->Refresh();
}

void CGraphicExportDialog::PrepareDialog(double width, double height)
{
    UZoomDialogs::SizeWindow(*mWindow, false);
    mWindow->SetDescriptor(VKUStr::GetCStrFromIndString(kTitle));
    VKUPP::HidePane(mWindow, UZoomDialogs::kPrintGroup);
    VKUPP::SelectPopupItemByText(mWindow, UZoomDialogs::kZoomPopup, UZoomDialogs::ZoomItemText(mZoom).c_str(), true);
    mSizePane = UZoomDialogs::RequireSizePane(mWindow);
    VKUPP::SetPaneDescFromStrList(mWindow, UZoomDialogs::kSizeLabel, kSizeLabelText);
    mSizePane->SetIntegerFlag(true);
    mSizePane->SetUnitText("Pixel");
    ShowSize(width, height, mZoom);
    mWindow->Show();
}

bool CGraphicExportDialog::Execute(LCommander* commander, double& width, double& height)
{
    bool accepted = false;
    {
        StEditorDialog running(UZoomDialogs::kDialogID, commander, mWindow);
        StDialogHandler& handler = running.Handler();
        PrepareDialog(width, height);
        // A working copy, so that Cancel leaves mZoom alone.
        double zoom = mZoom;
        mCancelled = false;
        for (;;) {
            const MessageT message = handler.DoDialog();
            if (message == UZoomDialogs::kZoomPopup) {
                const int percent = UZoomDialogs::PercentOfItem(VKUPP::GetPopupItem(mWindow, UZoomDialogs::kZoomPopup));
                // An item that yields no positive percentage leaves the zoom and the size shown as
                // they were.
                if (percent > 0) {
                    zoom = percent / 100.0;
                    ShowSize(width, height, zoom);
                }
            } else if (message == msg_OK) {
                accepted = true;
                break;
            } else if (message == msg_Cancel) {
                mCancelled = true;
                break;
            }
        }
        // Width and height have stayed in millimetres until here, so the zoom is applied once,
        // however often it was changed.
        if (accepted) {
            mZoom = zoom;
            width = std::floor(width * zoom);
            height = std::floor(height * zoom);
        }
        mSizePane = nullptr;
    }
    return accepted;
}
