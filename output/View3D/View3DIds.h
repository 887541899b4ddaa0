#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LPane.h"

#include <cstdint>

// The 3D view's windows, panes, commands and texts.
namespace View3DIds
{
// The 3D window (its pane is COpenGLPane::kPaneID), the control window beside it and the
// terrain options dialog.
inline constexpr std::int32_t kViewWindow = 6000;
inline constexpr std::int32_t kControlWindow = 19000;
inline constexpr std::int32_t kTerrainDialog = 19500;
// The 3D menu and the menu bar the 3D window carries.
inline constexpr std::int16_t kMenu3D = 290;
inline constexpr std::int16_t kMenuBar3D = 290;

// Commands of the 3D menu.
inline constexpr CommandT cmd_Close3DView = 2901;
inline constexpr CommandT cmd_ResetCamera = 2902;
inline constexpr CommandT cmd_ToggleGrid = 2903;
inline constexpr CommandT cmd_ToggleControls = 2906;

// Controls of the control window (each sends its own id as message).
inline constexpr PaneIDT kResetCamera = 19001;
inline constexpr PaneIDT kPanUp = 19002;
inline constexpr PaneIDT kPanRight = 19003;
inline constexpr PaneIDT kPanDown = 19004;
inline constexpr PaneIDT kPanLeft = 19005;
inline constexpr PaneIDT kTiltLess = 19006;
inline constexpr PaneIDT kTiltMore = 19007;
inline constexpr PaneIDT kRotateLeft = 19008;
inline constexpr PaneIDT kRotateRight = 19009;
inline constexpr PaneIDT kCloser = 19010;
inline constexpr PaneIDT kFarther = 19011;
inline constexpr PaneIDT kTerrainBox = 19012;
inline constexpr PaneIDT kDarkModeBox = 19013;
inline constexpr PaneIDT kOnlyTracksBox = 19014;
inline constexpr PaneIDT kAllLayersBox = 19015;
inline constexpr PaneIDT kTerrainOptions = 19016;
inline constexpr PaneIDT kTexturePopup = 19020;

// Controls of the terrain options dialog.
inline constexpr PaneIDT kSlopePopup = 19510;
inline constexpr PaneIDT kRoughnessPopup = 19511;
inline constexpr PaneIDT kFineTerrainBox = 19513;

// Texts of string list 300. Window title with the layout's file name, and without a file.
inline constexpr STextKey kTitleWithFile = ProgramText(141);
inline constexpr STextKey kTitleUntitled = ProgramText(142);
// The alert when OpenGL could not be set up: title and text.
inline constexpr STextKey kGLErrorTitle = ProgramText(143);
inline constexpr STextKey kGLErrorText = ProgramText(144);
// A texture file that could not be read: title, and text with the path.
inline constexpr STextKey kTextureTitle = ProgramText(207);
inline constexpr STextKey kTextureText = ProgramText(208);
// The 3D menu's item that shows or hides the control window.
inline constexpr STextKey kHideControls = ProgramText(274);
inline constexpr STextKey kShowControls = ProgramText(275);
// Progress while the view is built: its steps and title.
inline constexpr STextKey kProgressStart = ProgramText(366);
inline constexpr STextKey kProgressSetup = ProgramText(367);
inline constexpr STextKey kProgressPlate = ProgramText(368);
inline constexpr STextKey kProgressTerrain = ProgramText(369);
inline constexpr STextKey kProgressElements = ProgramText(370);
inline constexpr STextKey kProgressDone = ProgramText(371);
inline constexpr STextKey kProgressTitle = ProgramText(372);
// File names (in the bundle's "Textures" folder) of the plate textures, from item 1.
inline constexpr std::int16_t kTextureNames = 2003;
// Every text named above, for the test that checks each against the language files and
// that no item has two names.
inline constexpr STextKey kTexts[] = {kTitleWithFile,    kTitleUntitled, kGLErrorTitle,  kGLErrorText,
                                      kTextureTitle,     kTextureText,   kHideControls,  kShowControls,
                                      kProgressStart,    kProgressSetup, kProgressPlate, kProgressTerrain,
                                      kProgressElements, kProgressDone,  kProgressTitle};
// The windows and dialogs named above, for the test that checks each has its layout.
inline constexpr std::int32_t kWindows[] = {kViewWindow, kControlWindow, kTerrainDialog};
} // namespace View3DIds
