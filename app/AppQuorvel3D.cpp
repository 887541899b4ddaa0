// The 3D view command: hides the other windows, runs a session of the 3D view with the
// preferences' choices, keeps what it changed in the preferences and brings the windows back.
#include "app/AppQuorvel.h"

#include "Source/Layouts/CEditData.h"
#include "output/View3D/C3DViewSession.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/resources/CQVWindows.h"

void AppQuorvel::Worksheet_ViewIn3D()
{
    CQVWindows& windows = CQVWindows::Instance();
    for (std::int32_t id :
         {CQVWindows::kToolbar, CQVWindows::kColorPalette, CQVWindows::kLayerPalette, CQVWindows::kInformationWindow,
          CQVWindows::kRailsetPalette, CQVWindows::kWorksheetWindow}) {
        if (LWindow* window = windows.GetWindow(id)) {
            window->Hide();
        }
    }

    LCommander::SetDefaultCommander(this);
    S3DViewOptions options;
    options.lengthUnit = mPrefs.units;
    options.darkMode = mPrefs.darkMode3D;
    options.gridOption = mPrefs.gridOpt3D;
    options.showAllLayers = mPrefs.showAllLayers3D;
    options.onlyTracks = mPrefs.onlyTracks3D;
    options.terrain = mPrefs.terrain3D;
    options.fullScreen = mPrefs.fullScreen3D;
    options.rememberPOV = mPrefs.rememberPOV3D;
    const S3DViewResult result = C3DViewSession::Run(this, options);
    mPrefs.darkMode3D = result.darkMode;
    mPrefs.showAllLayers3D = result.showAllLayers;
    mPrefs.gridOpt3D = result.gridOption;
    if (result.layoutChanged) {
        EData.edModified = true;
    }
    ShowWindowsFromPrefs();
    if (LWindow* worksheetWindow = windows.GetWindow(CQVWindows::kWorksheetWindow)) {
        worksheetWindow->Show();
        worksheetWindow->Select();
    }
}
