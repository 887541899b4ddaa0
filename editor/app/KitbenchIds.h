#pragma once

// The library editor's vocabulary: the commands its menus and keys send, its menus, windows,
// panes, messages and string lists. Each number has its one name here; every other file
// uses the name. The main window's vocabulary is in editor/windows/KitbenchWindowIds.h, the
// dialogs' in editor/dialogs/KitbenchDialogIds.h, and the texts the model shows (and the
// program shows again) in editor/model/KitbenchModelIds.h.
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/system/MacTypes.h"

#include <cstdint>

// --- Shell: commands
// The class library's own (cmd_About, cmd_New ... cmd_Quit, cmd_Cut ... cmd_Clear) stand
// beside these in FrameworkMessages.h.
enum : CommandT
{
    cmd_Preferences = 27,
    // The item that holds the Open Recent submenu.
    cmd_OpenRecentMenu = 1001,
    cmd_FirstRecentFile = 1010,
    cmd_LastRecentFile = 1019,
    cmd_ImportLibrary = 1021,
    cmd_ExportAsText = 1022,
    cmd_DeselectComponent = 2001,
    cmd_LibraryProperties = 3001,
    cmd_SortShortNamesFirst = 3002,
    cmd_SortLongNamesFirst = 3003,
    cmd_SortByName = 3004,
    cmd_SortAutoCategories = 3005,
    cmd_FindReplace = 3006,
    cmd_ManufacturerToAll = 3007,
    cmd_MidRailToAll = 3008,
    cmd_AvailabilityToAll = 3009,
    cmd_SyncPrices = 3016,
    cmd_SyncDescriptions = 3017,
    cmd_CompareLibrary = 3018,
    cmd_NewStraight = 4002,
    cmd_NewCurve = 4003,
    cmd_NewPolygon = 4004,
    cmd_NewCircle = 4005,
    cmd_NewCrossing = 4007,
    cmd_NewTurnout = 4008,
    cmd_NewThreeWayTurnout = 4009,
    cmd_NewCurvedTurnout = 4010,
    cmd_NewTurntable = 4011,
    cmd_NewTransferTable = 4012,
    cmd_NewFromSVG = 4013,
    cmd_DuplicateElement = 4014,
    cmd_DeleteElement = 4015,
    cmd_PreviousElement = 4016,
    cmd_NextElement = 4017,
    cmd_ScaleElement = 4018,
    cmd_SimplifyElement = 4019,
    cmd_AlignOnFirst = 4020,
    cmd_AlignLeftTop = 4021,
    cmd_JoinOnJoint0 = 4022,
    cmd_JoinOnJoint1 = 4023,
    cmd_AlignIndividually = 4024,
    cmd_DescriptionFromTemplate = 4030,
    cmd_AppendStraight = 5001,
    cmd_AppendCurve = 5002,
    cmd_AppendPolygon = 5003,
    cmd_AppendLine = 5004,
    cmd_AppendCircle = 5005,
    cmd_DuplicateComponent = 5006,
    cmd_DeleteComponent = 5007,
    cmd_PreviousComponent = 5008,
    cmd_NextComponent = 5009,
    cmd_TurnComponent90 = 5011,
    cmd_TurnComponent270 = 5012,
    cmd_RotateComponentDialog = 5013,
    cmd_MirrorComponent = 5014,
    cmd_OptionLastManufacturer = 6001,
    cmd_OptionJointLabels = 6002,
    cmd_OptionCentreCross = 6003,
    cmd_OptionOutlinesOnly = 6004,
    cmd_OptionPointLabels = 6005,
    cmd_ZoomWindow = 6006,
    cmd_OpenManual = 7001,
    cmd_OpenWebSite = 7002,
    cmd_SupportMail = 7003
};

// --- Shell: menus
enum : std::int16_t
{
    menu_MenuBar = 128,
    menu_File = 129,
    menu_Edit = 130,
    menu_Library = 131,
    menu_Element = 133,
    menu_Component = 134,
    menu_Options = 135,
    menu_Help = 136,
    menu_OpenRecent = 152
};

// --- Shell: windows
enum : std::int16_t
{
    win_AboutBox = 500,
    win_MainWindow = 1000
};

// --- Shell: the about box's panes
enum : std::int32_t
{
    pane_AboutVersion = 502,
    pane_AboutBuildDate = 504
};

// --- Shell: string lists and the shell's texts
// The menus' titles and items.
inline constexpr std::int16_t str_MenuTexts = 128;
// Messages and alerts: the shared list (kProgramTexts).
inline constexpr STextKey txt_FatalTitle = ProgramText(3);
inline constexpr STextKey txt_FatalText = ProgramText(4);
inline constexpr STextKey txt_NewStraightName = ProgramText(6);
inline constexpr STextKey txt_NewCurveName = ProgramText(7);
inline constexpr STextKey txt_NewPolygonName = ProgramText(8);
inline constexpr STextKey txt_NewCurvedTurnoutName = ProgramText(9);
inline constexpr STextKey txt_NewCrossingName = ProgramText(10);
inline constexpr STextKey txt_NewCircleName = ProgramText(11);
inline constexpr STextKey txt_NewTurnoutName = ProgramText(12);
inline constexpr STextKey txt_NewThreeWayName = ProgramText(13);
inline constexpr STextKey txt_NewTurntableName = ProgramText(14);
inline constexpr STextKey txt_NewTransferTableName = ProgramText(15);
inline constexpr STextKey txt_ManualTitle = ProgramText(18);
inline constexpr STextKey txt_ManualMissing = ProgramText(19);
// The manual is there, but no program shows it (title 473).
inline constexpr STextKey txt_ManualNoViewer = ProgramText(479);
inline constexpr STextKey txt_ManualViewerTitle = ProgramText(480);
inline constexpr STextKey txt_WebTitle = ProgramText(20);
inline constexpr STextKey txt_AddressFailed = ProgramText(23);
inline constexpr STextKey txt_AddressTitle = ProgramText(24);
inline constexpr STextKey txt_NewLibraryOpenTitle = ProgramText(37);
inline constexpr STextKey txt_NewLibraryOpenText = ProgramText(38);
inline constexpr STextKey txt_OpenPrompt = ProgramText(127);
// The shell's own texts beyond those above: the save-changes question, the file dialogs, the
// library name Save As stores, text export.
inline constexpr STextKey txt_SaveQuestionClosing = ProgramText(400);
inline constexpr STextKey txt_SaveQuestionQuitting = ProgramText(401);
inline constexpr STextKey txt_SaveButton = ProgramText(402);
// The save question for a library that was damaged when read, after what saving keeps and
// loses (CRailSet::DescribeOverwriteOfDamaged).
inline constexpr STextKey txt_SaveDamagedClosing = ProgramText(477);
inline constexpr STextKey txt_SaveDamagedQuitting = ProgramText(478);
inline constexpr STextKey txt_DontSaveButton = ProgramText(403);
inline constexpr STextKey txt_CancelButton = ProgramText(404);
inline constexpr STextKey txt_LibraryNameTitle = ProgramText(405);
inline constexpr STextKey txt_LibraryNameDiffers = ProgramText(406);
inline constexpr STextKey txt_TextExportTitle = ProgramText(407);
inline constexpr STextKey txt_TextExportFailed = ProgramText(408);
inline constexpr STextKey txt_SavePrompt = ProgramText(410);
inline constexpr STextKey txt_TextExportPrompt = ProgramText(411);
inline constexpr STextKey txt_LibraryFileType = ProgramText(412);
inline constexpr STextKey txt_TextFileType = ProgramText(413);
