#include "output/View3D/C3DViewSession.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "foundation/VKUWindowPositioning/VKUWindowPositioning.h"
#include "output/View3D/COpenGLPane.h"
#include "output/View3D/CTerrainOptionsDialog.h"
#include "output/View3D/StDialogHandler3DView.h"
#include "output/View3D/View3DIds.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/dialogs/VKMsgWindow.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace
{
// The screen area the windows are placed in.
SRect32 ScreenBounds()
{
    const Rect& kept = EData.edScreenBounds;
    if (kept.right > kept.left && kept.bottom > kept.top) {
        return SRect32{kept.top, kept.left, kept.bottom, kept.right};
    }
    SRect32 available;
    VKUWindowPositioning::GetBoundsForCurrentDevice(available);
    return available;
}

QWidget* WidgetOf(const LWindow& window)
{
    return static_cast<QWidget*>(window.GetHost().GetNativeHandle());
}

// Puts the window's super-commander back when the handler it was given ends.
class StSuperCommander
{
public:
    StSuperCommander(LWindow& window, LCommander* during) : mWindow(window), mSaved(window.GetSuperCommander())
    {
        mWindow.SetSuperCommander(during);
    }
    ~StSuperCommander() { mWindow.SetSuperCommander(mSaved); }
    StSuperCommander(const StSuperCommander&) = delete;
    StSuperCommander& operator=(const StSuperCommander&) = delete;

private:
    LWindow& mWindow;
    LCommander* mSaved;
};
} // namespace

S3DViewResult C3DViewSession::Run(LCommander* commander, const S3DViewOptions& options)
{
    const char* function = "S3DViewResult C3DViewSession::Run()";
    S3DViewResult result{options.darkMode, options.gridOption, options.showAllLayers, false};
    std::unique_ptr<LWindow> window = LWindow::MakeWindow(View3DIds::kViewWindow, commander);
    CErr::CheckNull(window.get(), function, "Failed to create kDlog_3DView");

    auto* pane = dynamic_cast<COpenGLPane*>(window->FindPaneByID(COpenGLPane::kPaneID));
    if (pane != nullptr) {
        // The pane's first values; the worksheet's settings replace some once it is set up.
        pane->SetGridUnit(options.lengthUnit);
        pane->SetDarkMode(options.darkMode);
        pane->SetGridOption(options.gridOption);
        pane->SetShowAllLayers(options.showAllLayers);
        pane->SetOnlyTracks(options.onlyTracks);
        pane->SetTerrainOn(options.terrain);
    }

    // Before the window shows: a menu bar frames the window anew (full screen or not), and
    // would make Qt replace the pane's context.
    auto menuBar = std::make_unique<St3DViewMenuBar>(*window);
    const SRect32 bounds = ScreenBounds();
    if (!options.fullScreen) {
        window->DoSetBounds(SRect32{bounds.top + 24, bounds.left + 2, bounds.bottom - 1, bounds.right - 2});
        // The menu bar sits above the content: the whole window on the screen.
        VKUWindowPositioning::ConstrainWindowToScreen(*window);
    } else {
        // The window with its menu bar fills the screen, the bar at the top within reach.
        VKUWindowPositioning::FillScreenWithWindow(*window, 0);
    }
    // Without OpenGL a window holding the view's surface cannot even be painted: it stays
    // hidden, and the view is refused before its loop.
    if (pane == nullptr || pane->CanMakeContext()) {
        window->Show();
        if (options.fullScreen) {
            if (QWidget* widget = WidgetOf(*window)) {
                widget->window()->showFullScreen();
            }
        }
        window->Select();
        if (pane != nullptr) {
            // Sets OpenGL up now: a view that cannot be drawn is refused before its loop.
            pane->EnsureContext();
        }
    }

    RunControls(commander, window.get(), options, result);

    window.reset();
    menuBar.reset();
    return result;
}

void C3DViewSession::RunControls(LCommander* commander, LWindow* window, const S3DViewOptions& options,
                                 S3DViewResult& result)
{
    const char* function = "void C3DViewSession::RunControls()";
    std::vector<float> pov(5, 0.0f);
    auto* pane = window != nullptr ? dynamic_cast<COpenGLPane*>(window->FindPaneByID(COpenGLPane::kPaneID)) : nullptr;
    CErr::CheckNull(pane, function, "Failed to fetch OpenGL pane");
    if (pane->HasGLError()) {
        VKUAlerts::ShowAlertStr(View3DIds::kGLErrorTitle, View3DIds::kGLErrorText);
        return;
    }
    CWorksheet* worksheet = pane->GetWorksheet();
    CErr::CheckNull(worksheet, function, "No valid worksheet reference");

    StDialogHandler3DView handler(View3DIds::kControlWindow, pane, window, window->GetSuperCommander());
    LWindow* controls = handler.GetDialog();
    CErr::CheckNull(controls, function, "Failed to fetch window reference from dialog");
    const SRect32 bounds = ScreenBounds();
    controls->DoSetPosition(SPoint32{25, bounds.bottom - 250});
    // The window is taller than the room that leaves below it: all of it stays on the screen.
    VKUWindowPositioning::ConstrainWindowToScreen(*controls);
    // The 3D window's keys and the 3D menu's commands reach the handler through it.
    StSuperCommander chain(*window, &handler);
    if (auto* messages = dynamic_cast<VKMsgWindow*>(window)) {
        messages->AddListener(&handler);
    }

    std::string fileName;
    const std::string title = worksheet->GetFileName(fileName)
                                  ? VKUStr::FormatIndString(View3DIds::kTitleWithFile, fileName.c_str())
                                  : VKUStr::GetCStrFromIndString(View3DIds::kTitleUntitled);
    window->SetDescriptor(title);

    SWorksheetSettings& settings = worksheet->Settings();
    VKUPP::SetCtrlValue(controls, View3DIds::kDarkModeBox, options.darkMode ? 1 : 0, true);
    VKUPP::SetCtrlValue(controls, View3DIds::kAllLayersBox, options.showAllLayers ? 1 : 0, true);
    VKUPP::SetCtrlValue(controls, View3DIds::kTerrainBox, settings.showTerrain ? 1 : 0, true);
    VKUPP::SetCtrlValue(controls, View3DIds::kOnlyTracksBox, settings.onlyTracks3D ? 1 : 0, true);
    VKUPP::SetPopupItem(controls, View3DIds::kTexturePopup, settings.texture + 2, true);
    if (options.rememberPOV) {
        worksheet->GetOGLParms(pov);
        pane->SetPOV(pov);
    }
    // A tool window kept above the 3D window, full screen or not.
    if (QWidget* widget = WidgetOf(*controls)) {
        widget->window()->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    controls->Show();
    window->Select();
    if (QWidget* widget = WidgetOf(*controls)) {
        widget->window()->raise();
    }

    const int textureBefore = settings.texture;
    const bool terrainBefore = settings.showTerrain;
    const bool onlyTracksBefore = settings.onlyTracks3D;
    for (;;) {
        const MessageT message = handler.DoDialog();
        if (message == msg_OK || message == msg_Cancel || message == VKMsgWindow::msg_CloseRequested) {
            break;
        }
        const auto value = [&](PaneIDT control) { return VKUPP::GetCtrlValue(controls, control); };
        switch (message) {
        case View3DIds::kResetCamera:
            pane->AdjustGLCamera(false);
            break;
        case View3DIds::kPanUp:
            pane->SetCameraPanY(pane->GetCameraPanY() + 25.0f);
            break;
        case View3DIds::kPanRight:
            pane->SetCameraPanX(pane->GetCameraPanX() + 25.0f);
            break;
        case View3DIds::kPanDown:
            pane->SetCameraPanY(pane->GetCameraPanY() - 25.0f);
            break;
        case View3DIds::kPanLeft:
            pane->SetCameraPanX(pane->GetCameraPanX() - 25.0f);
            break;
        case View3DIds::kTiltLess:
            pane->SetCameraTilt(pane->GetCameraTilt() - 9.0f);
            break;
        case View3DIds::kTiltMore:
            pane->SetCameraTilt(pane->GetCameraTilt() + 9.0f);
            break;
        case View3DIds::kRotateLeft:
            pane->SetCameraRotation(pane->GetCameraRotation() + 7.2f);
            break;
        case View3DIds::kRotateRight:
            pane->SetCameraRotation(pane->GetCameraRotation() - 7.2f);
            break;
        case View3DIds::kCloser:
            pane->SetCameraDistance(pane->GetCameraDistance() - 10.0f);
            break;
        case View3DIds::kFarther:
            pane->SetCameraDistance(pane->GetCameraDistance() + 10.0f);
            break;
        case View3DIds::kTerrainBox:
            pane->SetTerrainOn(value(View3DIds::kTerrainBox) != 0);
            break;
        case View3DIds::kDarkModeBox:
            result.darkMode = value(View3DIds::kDarkModeBox) != 0;
            pane->SetDarkMode(result.darkMode);
            break;
        case View3DIds::kOnlyTracksBox:
            pane->SetOnlyTracks(value(View3DIds::kOnlyTracksBox) != 0);
            break;
        case View3DIds::kAllLayersBox:
            result.showAllLayers = value(View3DIds::kAllLayersBox) != 0;
            pane->SetShowAllLayers(result.showAllLayers);
            break;
        case View3DIds::kTerrainOptions:
            // Beside the control window that holds its button: beside the view it would be
            // off the screen.
            if (CTerrainOptionsDialog::Instance()->Execute(commander, controls, pane)) {
                pane->SetTerrainOn(value(View3DIds::kTerrainBox) != 0);
            }
            break;
        case View3DIds::kTexturePopup:
            pane->SelectBasePlateTexture(VKUPP::GetPopupItem(controls, View3DIds::kTexturePopup) - 2);
            break;
        default:
            continue;
        }
        pane->UpdateCamera();
    }

    settings.texture = VKUPP::GetPopupItem(controls, View3DIds::kTexturePopup) - 2;
    settings.showTerrain = VKUPP::GetCtrlValue(controls, View3DIds::kTerrainBox) != 0;
    settings.onlyTracks3D = VKUPP::GetCtrlValue(controls, View3DIds::kOnlyTracksBox) != 0;
    pane->GetPOV(pov);
    worksheet->SetOGLParms(pov);
    result.gridOption = pane->GetGridOption();
    // Settings of the layout changed in the view are saved with it; the camera alone is not
    // worth a question at quitting.
    if (settings.texture != textureBefore || settings.showTerrain != terrainBefore ||
        settings.onlyTracks3D != onlyTracksBefore) {
        result.layoutChanged = worksheet == EData.edWorksheet.get();
    }
    if (auto* messages = dynamic_cast<VKMsgWindow*>(window)) {
        messages->RemoveListener(&handler);
    }
}
