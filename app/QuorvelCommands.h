#pragma once

// The lower layers own what they broadcast and show; the program sees all of it through
// this header: the model's messages, the canvas's panes, the registry's windows and the
// shared string list.
#include "Source/Layouts/LayoutIds.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"
#include "ui/canvas/CanvasIds.h"

// The layout planner's command vocabulary: what its menus, toolbar buttons and keys send to
// the application. The class library's own commands (cmd_About to cmd_SelectAll), the layer
// and joint commands (AppQuorvel::cmd_...) and the contextual menus' (ContextCommands.h)
// stand beside these.
enum : CommandT
{
    cmd_Preferences = 27,
    cmd_FileMenuNone = 2000,
    cmd_FirstRecentFile = 2001,
    cmd_LastRecentFile = 2010,
    cmd_WorksheetInfo = 2020,
    cmd_ExportImage = 2021,
    cmd_ExportInterchange1 = 2022,
    cmd_ExportInterchange2 = 2023,
    cmd_Stock = 2031,
    cmd_PasteInPlace = 2099,
    cmd_SelectMenuNone = 2100,
    cmd_SelectConnected = 2101,
    cmd_SelectSimilar = 2102,
    cmd_SelectSameColor = 2103,
    cmd_SelectSameManufacturer = 2104,
    cmd_SelectSameRailset = 2105,
    cmd_SelectSameScale = 2106,
    cmd_SelectTracks = 2107,
    cmd_SelectTexts = 2108,
    cmd_SelectActiveLayer = 2109,
    cmd_InvertSelection = 2112,
    cmd_UnselectAll = 2113,
    cmd_ZoomIn = 2200,
    cmd_ZoomOut = 2201,
    cmd_ZoomDialog = 2202,
    cmd_ZoomToFit = 2203,
    cmd_CenterOnSelection = 2204,
    cmd_View3D = 2206,
    cmd_PartList = 2207,
    cmd_ExportPartList = 2208,
    cmd_RemoveOrphanedTracks = 2209,
    cmd_WorksheetProperties = 2210,
    cmd_EditElement = 2300,
    cmd_MoveDialog = 2301,
    cmd_RotateMenuNone = 2302,
    // Five turns to the left (negative angles), then five to the right.
    cmd_FirstFixedRotation = 2303,
    cmd_FirstRightRotation = 2308,
    cmd_LastFixedRotation = 2312,
    cmd_RotateDialog = 2313,
    cmd_RotateAroundJoint = 2314,
    cmd_ColorizeSelection = 2315,
    cmd_PickSelectionColor = 2316,
    cmd_CloneElement = 2317,
    cmd_InsertFlexTrack = 2318,
    cmd_ShowInPalette = 2319,
    cmd_Group = 2320,
    cmd_Ungroup = 2321,
    cmd_UngroupAll = 2322,
    cmd_SelectionToBack = 2324,
    cmd_SelectionToFront = 2325,
    cmd_SelectionInfo = 2326,
    cmd_RailsetInfo = 2327,
    cmd_OpenRailset = 2328,
    cmd_LaunchEditor = 2329,
    cmd_ShowNames = 2500,
    cmd_OutlineNames = 2501,
    cmd_TrackNamesOnly = 2502,
    cmd_ShowJointHeights = 2503,
    cmd_HeightsOnGradedOnly = 2504,
    cmd_HeightsBesideTrack = 2505,
    cmd_NameColor = 2513,
    cmd_NameSizeMenuNone = 2514,
    cmd_FirstNameSize = 2515,
    cmd_LastNameSize = 2519,
    cmd_ShowPrefix = 2520,
    cmd_InfixMenuNone = 2521,
    cmd_FirstInfix = 2522,
    cmd_LastInfix = 2531,
    cmd_TrackStyle = 2533,
    cmd_HeightProfile = 2535,
    cmd_ShowGrid = 2542,
    cmd_GridMenuNone = 2543,
    cmd_FirstGridSpacing = 2544,
    cmd_LastGridSpacing = 2553,
    cmd_SchemeMenuNone = 2554,
    cmd_ColorScheme2 = 2555,
    cmd_ColorScheme0 = 2556,
    cmd_ColorScheme1 = 2557,
    cmd_ColorScheme3 = 2558,
    cmd_ToggleToolbar = 2600,
    cmd_ToggleRailsetPalette = 2601,
    cmd_ToggleInfoWindow = 2602,
    cmd_ToggleColorPalette = 2603,
    cmd_ToggleLayerPalette = 2604,
    cmd_ToggleAllPalettes = 2605,
    cmd_ArrangeWindows = 2606,
    cmd_ZoomWindow = 2607,
    cmd_OpenManual = 2700,
    cmd_OpenWebPage = 2701,
    cmd_OpenAddress312 = 2702,
    cmd_MailSupport = 2703,
    cmd_CheckForUpdate = 2704,
    cmd_OpenAddress313 = 2705
};

// Messages of the broadcasters the application listens to.
enum : MessageT
{
    msg_IgnoredFirst = 202,
    msg_IgnoredSecond = 203,
    msg_ZoomPopup = 1007,
    msg_PaletteAction = 2011,
    msg_PaletteContentType = 2019,
    msg_PaletteScale = 2020,
    msg_PaletteLibrary = 2021,
    // Palette element controls: this message plus the element's index.
    msg_FirstPaletteElement = 2100,
    msg_RotateButton = 3032,
    msg_LineWidth = 3038,
    msg_CloseWorksheetWindow = 99999,
    msg_DocumentChanged = 100000,
    msg_CommandStatusOfToolbar = 100001,
    msg_OpenWorksheetFile = 100002,
    msg_SampleWorksheetOfFile = 100003,
    msg_PaletteElementInfo = 100005,
    msg_WorksheetElementInfo = msg_ToolShowsElementInfo,
    msg_EditElement = msg_ElementEditWanted,
    msg_ColorizeElement = msg_ToolPaintsElement,
    msg_ColorizeSelection = 100009,
    msg_ColorPicked = msg_ToolPicksColour,
    msg_NewTextElement = msg_ToolNewTextElement,
    msg_EditTextInPlace = msg_ToolEditsText
};

// Events the application handles besides the class library's (the close, save and revert
// requests of the window system).
inline constexpr std::int32_t ae_CloseWorksheet = 2002;
inline constexpr std::int32_t ae_SaveWorksheet = 2012;
inline constexpr std::int32_t ae_RevertWorksheet = 3014;
