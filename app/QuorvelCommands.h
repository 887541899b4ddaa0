#pragma once

// The lower layers own what they broadcast and show; the program sees all of it through
// this header: the model's messages, the canvas's panes, the registry's windows and the
// shared string list.
#include "Source/Layouts/LayoutIds.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Menus/ContextCommands.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/dialogs/VKMsgWindow.h"

// The layout planner's command vocabulary: what its menus, toolbar buttons and keys send to
// the application. The class library's own commands (cmd_About to cmd_SelectAll) and the
// contextual menus' (ContextCommands.h, which the canvas builds) stand beside these. Each has
// one row in the command table (UCommandTable).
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
    // The same command as the contextual menu's.
    cmd_RailsetInfo = cmd_CMRailsetInfo,
    cmd_OpenRailset = 2328,
    cmd_LaunchEditor = 2329,
    cmd_JoinWithTracks = 2401,
    cmd_JoinWithFlexTrack = 2402,
    cmd_ConnectByMoving = 2403,
    cmd_GradedSection = 2404,
    cmd_GradeHeight2 = 2405,
    cmd_GradeHeight1 = 2406,
    cmd_LevelSelection = 2407,
    cmd_BuildHelix = 2408,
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
    cmd_OpenAddress313 = 2705,
    cmd_AddLayer = 2800,
    cmd_AddLayerWithSelection = 2801,
    cmd_RenameLayer = 2802,
    cmd_DeleteLayer = 2803,
    cmd_LockUnlockLayer = 2805,
    cmd_HideShowLayer = 2806,
    cmd_ShowAllLayers = 2807,
    cmd_HideAllButActiveLayer = 2808,
    cmd_AssignSelectionToLayer = 2809
};

// The toolbar window's buttons, each placed by its row of the command table (segment and
// order). A tool's button is pane CToolMode::kFirstToolButtonID + its mode, a range that grows
// with the tools up to the toolbar's status pane (3100); every other button is pane
// pane_FirstCommandButton + the item of its label, so that a further tool or command takes a
// number of its own and moves no other button. A button reports its pane number as its value
// message. Segment n is pane pane_FirstToolbarSegment + n.
inline constexpr PaneIDT pane_FirstToolbarSegment = 3200;
inline constexpr PaneIDT pane_FirstCommandButton = 3300;

// The toolbar's segments, in the order they are laid out; a button of tbseg_None is built in
// none.
enum : std::int8_t
{
    tbseg_None = -1,
    tbseg_File = 0,
    tbseg_View = 1,
    tbseg_Edit = 2,
    tbseg_Tools = 3,
    tbseg_Elements = 4,
    tbseg_Attributes = 5,
    tbseg_Count = 6
};

// The buttons' labels (the status line shows a button's label while the mouse is over it),
// one per button, named by the command, tool or control it belongs to.
inline constexpr std::int16_t str_ToolbarLabels = 500;
constexpr STextKey ToolbarLabel(std::int16_t item)
{
    return STextKey{str_ToolbarLabels, item};
}
inline constexpr STextKey txt_TBNew = ToolbarLabel(1);
inline constexpr STextKey txt_TBOpen = ToolbarLabel(2);
inline constexpr STextKey txt_TBSave = ToolbarLabel(3);
inline constexpr STextKey txt_TBClose = ToolbarLabel(4);
inline constexpr STextKey txt_TBPrint = ToolbarLabel(5);
inline constexpr STextKey txt_TBView3D = ToolbarLabel(6);
inline constexpr STextKey txt_TBPartList = ToolbarLabel(7);
inline constexpr STextKey txt_TBStock = ToolbarLabel(8);
inline constexpr STextKey txt_TBUndo = ToolbarLabel(9);
inline constexpr STextKey txt_TBRedo = ToolbarLabel(10);
inline constexpr STextKey txt_TBZoomOut = ToolbarLabel(11);
inline constexpr STextKey txt_TBZoomIn = ToolbarLabel(12);
inline constexpr STextKey txt_TBZoomToFit = ToolbarLabel(13);
inline constexpr STextKey txt_TBCut = ToolbarLabel(14);
inline constexpr STextKey txt_TBCopy = ToolbarLabel(15);
inline constexpr STextKey txt_TBPaste = ToolbarLabel(16);
inline constexpr STextKey txt_TBClear = ToolbarLabel(17);
inline constexpr STextKey txt_TBArrowTool = ToolbarLabel(18);
inline constexpr STextKey txt_TBSelectTool = ToolbarLabel(19);
inline constexpr STextKey txt_TBTapeMeasureTool = ToolbarLabel(20);
inline constexpr STextKey txt_TBHandTool = ToolbarLabel(21);
inline constexpr STextKey txt_TBInformationTool = ToolbarLabel(22);
inline constexpr STextKey txt_TBEyedropperTool = ToolbarLabel(23);
inline constexpr STextKey txt_TBPaintBucketTool = ToolbarLabel(24);
inline constexpr STextKey txt_TBTextTool = ToolbarLabel(25);
inline constexpr STextKey txt_TBRectangleTool = ToolbarLabel(26);
inline constexpr STextKey txt_TBPolygonTool = ToolbarLabel(27);
inline constexpr STextKey txt_TBCircleTool = ToolbarLabel(28);
inline constexpr STextKey txt_TBLineTool = ToolbarLabel(29);
inline constexpr STextKey txt_TBGroup = ToolbarLabel(30);
inline constexpr STextKey txt_TBUngroup = ToolbarLabel(31);
inline constexpr STextKey txt_TBMove = ToolbarLabel(32);
inline constexpr STextKey txt_TBRotate = ToolbarLabel(33);
inline constexpr STextKey txt_TBRotateAroundJoint = ToolbarLabel(34);
inline constexpr STextKey txt_TBBringToFront = ToolbarLabel(35);
inline constexpr STextKey txt_TBSendToBack = ToolbarLabel(36);
inline constexpr STextKey txt_TBEditElement = ToolbarLabel(37);
inline constexpr STextKey txt_TBColor = ToolbarLabel(38);
inline constexpr STextKey txt_TBLineWidth = ToolbarLabel(39);
inline constexpr STextKey txt_TBSpare = ToolbarLabel(40);

// The pane of a button other than a tool's, from its label.
constexpr PaneIDT CommandButtonPane(STextKey label)
{
    return pane_FirstCommandButton + label.item;
}

// The buttons the start-up and the application treat apart.
inline constexpr PaneIDT pane_UndoButton = CommandButtonPane(txt_TBUndo);
inline constexpr PaneIDT pane_RedoButton = CommandButtonPane(txt_TBRedo);
inline constexpr PaneIDT pane_RotateButton = CommandButtonPane(txt_TBRotate);
inline constexpr PaneIDT pane_ColorButton = CommandButtonPane(txt_TBColor);
inline constexpr PaneIDT pane_LineWidthButton = CommandButtonPane(txt_TBLineWidth);

// The colour palette's swatches and colour well, and the colour table of both.
inline constexpr PaneIDT pane_ColorSwatches = 4001;
inline constexpr PaneIDT pane_ColorWell = 4002;
inline constexpr std::int32_t clut_Colors = 1000;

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
    msg_RotateButton = pane_RotateButton,
    msg_LineWidth = pane_LineWidthButton,
    msg_CloseWorksheetWindow = VKMsgWindow::msg_CloseRequested,
    msg_CommandStatusOfToolbar = 100001,
    msg_OpenWorksheetFile = msg_OpenDroppedLayout,
    msg_SampleWorksheetOfFile = msg_SampleFromDroppedLibrary,
    msg_PaletteElementInfo = 100005,
    msg_WorksheetElementInfo = msg_ToolShowsElementInfo,
    msg_EditElement = msg_ElementEditWanted,
    msg_ColorizeElement = msg_ToolPaintsElement,
    msg_ColorizeSelection = 100009,
    msg_ColorPicked = msg_ToolPicksColour,
    msg_NewTextElement = msg_ToolNewTextElement,
    msg_EditTextInPlace = msg_ToolEditsText
};

// Texts of the shared list the commands show: the counts of the selection commands, the menu
// items whose text follows a state, the addresses of the Help menu and the joint prompt.
inline constexpr STextKey txt_Inverted = ProgramText(29);
inline constexpr STextKey txt_Similar = ProgramText(30);
inline constexpr STextKey txt_SameColor = ProgramText(31);
inline constexpr STextKey txt_SameManufacturer = ProgramText(32);
inline constexpr STextKey txt_SameRailset = ProgramText(33);
inline constexpr STextKey txt_SameScale = ProgramText(34);
inline constexpr STextKey txt_Tracks = ProgramText(35);
inline constexpr STextKey txt_Texts = ProgramText(36);
inline constexpr STextKey txt_ActiveLayer = ProgramText(37);
// The same counts of one element.
inline constexpr STextKey txt_InvertedOne = ProgramText(1496);
inline constexpr STextKey txt_SimilarOne = ProgramText(1497);
inline constexpr STextKey txt_SameColorOne = ProgramText(1498);
inline constexpr STextKey txt_SameManufacturerOne = ProgramText(1499);
inline constexpr STextKey txt_SameRailsetOne = ProgramText(1500);
inline constexpr STextKey txt_SameScaleOne = ProgramText(1501);
inline constexpr STextKey txt_TracksOne = ProgramText(1502);
inline constexpr STextKey txt_TextsOne = ProgramText(1503);
inline constexpr STextKey txt_ActiveLayerOne = ProgramText(1504);
inline constexpr STextKey txt_SelectionInfoSeveral = ProgramText(43);
inline constexpr STextKey txt_HidePalette = ProgramText(44);
inline constexpr STextKey txt_ShowPalette = ProgramText(45);
inline constexpr STextKey txt_HideToolbar = ProgramText(46);
inline constexpr STextKey txt_ShowToolbar = ProgramText(47);
inline constexpr STextKey txt_HideColors = ProgramText(48);
inline constexpr STextKey txt_ShowColors = ProgramText(49);
inline constexpr STextKey txt_HideInfo = ProgramText(50);
inline constexpr STextKey txt_ShowInfo = ProgramText(51);
inline constexpr STextKey txt_HideLayers = ProgramText(52);
inline constexpr STextKey txt_ShowLayers = ProgramText(53);
inline constexpr STextKey txt_HideAllPalettes = ProgramText(54);
inline constexpr STextKey txt_ShowAllPalettes = ProgramText(55);
inline constexpr STextKey txt_HideNames = ProgramText(56);
inline constexpr STextKey txt_ShowNames = ProgramText(57);
inline constexpr STextKey txt_HideGrid = ProgramText(58);
inline constexpr STextKey txt_ShowGrid = ProgramText(59);
inline constexpr STextKey txt_LockLayer = ProgramText(60);
inline constexpr STextKey txt_UnlockLayer = ProgramText(61);
inline constexpr STextKey txt_HideLayer = ProgramText(62);
inline constexpr STextKey txt_ShowLayer = ProgramText(63);
inline constexpr STextKey txt_Address312 = ProgramText(312);
inline constexpr STextKey txt_Address313 = ProgramText(313);
inline constexpr STextKey txt_PickFirstJoint = ProgramText(225);

// Texts of the layer and joint commands: the joint prompts, the new layer's name, the delete
// and rename questions, and the alerts of the grading commands.
inline constexpr STextKey txt_FlexFirstJointKnown = ProgramText(39);
inline constexpr STextKey txt_TracksFirstJointKnown = ProgramText(40);
inline constexpr STextKey txt_MovingFirstJointKnown = ProgramText(41);
inline constexpr STextKey txt_DeleteLayerTitle = ProgramText(374);
inline constexpr STextKey txt_RenameLayerPrompt = ProgramText(375);
inline constexpr STextKey txt_DeleteEmptyLayerText = ProgramText(376);
inline constexpr STextKey txt_DeleteLayerText = ProgramText(377);
inline constexpr STextKey txt_DeleteLayerOneElementText = ProgramText(1494);
inline constexpr STextKey txt_GradeHeightTitle = ProgramText(27);
inline constexpr STextKey txt_GradeHeightText = ProgramText(354);
inline constexpr STextKey txt_GradedSectionText = ProgramText(389);

// The alert for a file handed over that is not a layout (its name), or could not be read
// (its name, the system's reason).
inline constexpr STextKey txt_NotALayoutText = ProgramText(233);

// The toolbar's colour well and line-width chooser (panes of window 3000); the chooser
// broadcasts its pane id.
inline constexpr PaneIDT kToolbarColorWellPane = pane_ColorButton;
inline constexpr PaneIDT kToolbarLineWidthPane = msg_LineWidth;

// The zoom popup of the worksheet window, which broadcasts its own pane id.
inline constexpr PaneIDT kZoomPopupPane = msg_ZoomPopup;

// Panes of the preferences' panels that more than one part names: the palette library's name
// (filled by the dialog and read by its panel) and the snap-size popup, whose value message
// is its pane id and reaches the snap region preview.
inline constexpr PaneIDT kPrefsPaletteLibraryName = 30605;
inline constexpr PaneIDT kPrefsSnapSizePopup = 30907;

// The program's dialogs (each its layout id).
inline constexpr std::int32_t kPrintSettingsDialog = 8000;        // the print settings and the image export
inline constexpr std::int32_t kPartlistDialog = 9000;             // the part list
inline constexpr std::int32_t kWorksheetPropertiesDialog = 10000; // the worksheet's properties
inline constexpr std::int32_t kTextEditorWindow = 15000;          // the text editor (a window of its own, not modal)
inline constexpr std::int32_t kZoomToFactorDialog = 24000;        // the zoom factor
inline constexpr std::int32_t kStockDialog = 28000;               // the stock
inline constexpr std::int32_t kPreferencesDialog = 30000;         // the preferences

// Events the application handles besides the class library's (the close, save and revert
// requests of the window system).
inline constexpr std::int32_t ae_CloseWorksheet = 2002;
inline constexpr std::int32_t ae_SaveWorksheet = 2012;
inline constexpr std::int32_t ae_RevertWorksheet = 3014;

// Documents: opening, saving, the save and revert questions, the help menu's addresses.
inline constexpr STextKey txt_ChooseLayoutPrompt = ProgramText(132);
inline constexpr STextKey txt_PreviewTitle = ProgramText(133);
inline constexpr STextKey txt_PreviewText = ProgramText(134);
inline constexpr STextKey txt_ManualTitle = ProgramText(152);
inline constexpr STextKey txt_ManualText = ProgramText(153);
// The manual is there, but no program to show it.
inline constexpr STextKey txt_ManualNoViewerTitle = ProgramText(1525);
inline constexpr STextKey txt_ManualNoViewerText = ProgramText(1526);
inline constexpr STextKey txt_MailNotOpenedText = ProgramText(155);
inline constexpr STextKey txt_CantWriteLayoutText = ProgramText(1180);
inline constexpr STextKey txt_SaveQuestionClosing = ProgramText(1182);
inline constexpr STextKey txt_SaveQuestionQuitting = ProgramText(1183);
inline constexpr STextKey txt_SaveButton = ProgramText(1184);
inline constexpr STextKey txt_DontSaveButton = ProgramText(1185);
inline constexpr STextKey txt_CancelButton = ProgramText(1186);
inline constexpr STextKey txt_RevertQuestion = ProgramText(1187);
inline constexpr STextKey txt_RevertButton = ProgramText(1188);

// Start-up: the fatal-error alert, the version line, the error log found.
inline constexpr STextKey txt_FatalTitle = ProgramText(3);
inline constexpr STextKey txt_VersionFormat = ProgramText(11);
inline constexpr STextKey txt_VersionSuffix = ProgramText(12);
inline constexpr STextKey txt_ErrorLogTitle = ProgramText(15);
inline constexpr STextKey txt_ErrorLogText = ProgramText(16);

// The part list dialog: its export choice, title and status.
inline constexpr STextKey txt_PartlistExportTitle = ProgramText(159);
inline constexpr STextKey txt_PartlistToFileButton = ProgramText(160);
inline constexpr STextKey txt_PartlistToClipboardButton = ProgramText(161);
inline constexpr STextKey txt_PartlistExportText = ProgramText(162);
inline constexpr STextKey txt_PartlistTitleWithFile = ProgramText(168);
inline constexpr STextKey txt_PartlistNoRowText = ProgramText(169);
inline constexpr STextKey txt_PartlistStatusText = ProgramText(170);
// The status of one piece, of one product, of one piece of one product.
inline constexpr STextKey txt_PartlistStatusOnePiece = ProgramText(1513);
inline constexpr STextKey txt_PartlistStatusOneProduct = ProgramText(1514);
inline constexpr STextKey txt_PartlistStatusOneEach = ProgramText(1515);

// The check for a newer version.
inline constexpr STextKey txt_UpdateAsking = ProgramText(305);
inline constexpr STextKey txt_UpdateSameVersion = ProgramText(306);
inline constexpr STextKey txt_UpdateOtherVersion = ProgramText(307);
inline constexpr STextKey txt_UpdateFailed = ProgramText(308);
inline constexpr STextKey txt_UpdateEmptyAnswer = ProgramText(309);
inline constexpr STextKey txt_UpdateNoVersion = ProgramText(310);
inline constexpr STextKey txt_UpdateWhereToGetIt = ProgramText(311);

// Preferences: no worksheet to copy to or from (title, text).
inline constexpr STextKey txt_PrefsNoWorksheetTitle = ProgramText(88);
inline constexpr STextKey txt_PrefsNoWorksheetText = ProgramText(89);

// The about box's version label (the version's length and text, the machine's architecture).
inline constexpr STextKey txt_AboutVersion = ProgramText(10);

// The text editor: a size refused, a text outside the worksheet.
inline constexpr STextKey txt_TextSizeTitle = ProgramText(105);
inline constexpr STextKey txt_TextSizeText = ProgramText(108);
inline constexpr STextKey txt_TextOutsideWorksheetText = ProgramText(111);

// Worksheet properties: the question before elements are removed (title, text with their
// number) and the status text after (their number).
inline constexpr STextKey txt_LoseElementsText = ProgramText(138);
inline constexpr STextKey txt_LoseOneElementText = ProgramText(1506);
inline constexpr STextKey txt_LoseElementsTitle = ProgramText(139);

// An element whose library is not loaded.
inline constexpr STextKey txt_NoLibraryTitle = ProgramText(101);
inline constexpr STextKey txt_NoLibraryText = ProgramText(102);

// The railset palette: restoring and loading libraries, its lists and zoom.
inline constexpr STextKey txt_PaletteRestoreFailedTitle = ProgramText(86);
inline constexpr STextKey txt_PaletteRestoreFailedText = ProgramText(87);
inline constexpr STextKey txt_PaletteElementLibraryText = ProgramText(186);
inline constexpr STextKey txt_PaletteElementLibraryTitle = ProgramText(187);
inline constexpr STextKey txt_PaletteNoLibraries = ProgramText(188);
inline constexpr STextKey txt_PaletteNoLibrariesText = ProgramText(189);
inline constexpr STextKey txt_PaletteElementCount = ProgramText(192);
inline constexpr STextKey txt_PaletteOneElement = ProgramText(1505);
inline constexpr STextKey txt_PaletteLoadFailedTitle = ProgramText(276);
inline constexpr STextKey txt_PaletteLoadFailedFirstText = ProgramText(277);
inline constexpr STextKey txt_PaletteZoom = ProgramText(296);

// Every text named above, for the test that checks each against the language files and
// that no item has two names.
inline constexpr STextKey kProgramTextKeys[] = {txt_Inverted,
                                                txt_Similar,
                                                txt_InvertedOne,
                                                txt_SimilarOne,
                                                txt_SameColorOne,
                                                txt_SameManufacturerOne,
                                                txt_SameRailsetOne,
                                                txt_SameScaleOne,
                                                txt_TracksOne,
                                                txt_TextsOne,
                                                txt_ActiveLayerOne,
                                                txt_DeleteLayerOneElementText,
                                                txt_PartlistStatusOnePiece,
                                                txt_PartlistStatusOneProduct,
                                                txt_PartlistStatusOneEach,
                                                txt_LoseOneElementText,
                                                txt_PaletteOneElement,
                                                txt_SameColor,
                                                txt_SameManufacturer,
                                                txt_SameRailset,
                                                txt_SameScale,
                                                txt_Tracks,
                                                txt_Texts,
                                                txt_ActiveLayer,
                                                txt_SelectionInfoSeveral,
                                                txt_HidePalette,
                                                txt_ShowPalette,
                                                txt_HideToolbar,
                                                txt_ShowToolbar,
                                                txt_HideColors,
                                                txt_ShowColors,
                                                txt_HideInfo,
                                                txt_ShowInfo,
                                                txt_HideLayers,
                                                txt_ShowLayers,
                                                txt_HideAllPalettes,
                                                txt_ShowAllPalettes,
                                                txt_HideNames,
                                                txt_ShowNames,
                                                txt_HideGrid,
                                                txt_ShowGrid,
                                                txt_LockLayer,
                                                txt_UnlockLayer,
                                                txt_HideLayer,
                                                txt_ShowLayer,
                                                txt_Address312,
                                                txt_Address313,
                                                txt_PickFirstJoint,
                                                txt_FlexFirstJointKnown,
                                                txt_TracksFirstJointKnown,
                                                txt_MovingFirstJointKnown,
                                                txt_DeleteLayerTitle,
                                                txt_RenameLayerPrompt,
                                                txt_DeleteEmptyLayerText,
                                                txt_DeleteLayerText,
                                                txt_GradeHeightTitle,
                                                txt_GradeHeightText,
                                                txt_GradedSectionText,
                                                txt_NotALayoutText,
                                                txt_ChooseLayoutPrompt,
                                                txt_PreviewTitle,
                                                txt_PreviewText,
                                                txt_ManualTitle,
                                                txt_ManualText,
                                                txt_ManualNoViewerTitle,
                                                txt_ManualNoViewerText,
                                                txt_MailNotOpenedText,
                                                txt_CantWriteLayoutText,
                                                txt_SaveQuestionClosing,
                                                txt_SaveQuestionQuitting,
                                                txt_SaveButton,
                                                txt_DontSaveButton,
                                                txt_CancelButton,
                                                txt_RevertQuestion,
                                                txt_RevertButton,
                                                txt_FatalTitle,
                                                txt_VersionFormat,
                                                txt_VersionSuffix,
                                                txt_ErrorLogTitle,
                                                txt_ErrorLogText,
                                                txt_PartlistExportTitle,
                                                txt_PartlistToFileButton,
                                                txt_PartlistToClipboardButton,
                                                txt_PartlistExportText,
                                                txt_PartlistTitleWithFile,
                                                txt_PartlistNoRowText,
                                                txt_PartlistStatusText,
                                                txt_UpdateAsking,
                                                txt_UpdateSameVersion,
                                                txt_UpdateOtherVersion,
                                                txt_UpdateFailed,
                                                txt_UpdateEmptyAnswer,
                                                txt_UpdateNoVersion,
                                                txt_UpdateWhereToGetIt,
                                                txt_PrefsNoWorksheetTitle,
                                                txt_PrefsNoWorksheetText,
                                                txt_AboutVersion,
                                                txt_TextSizeTitle,
                                                txt_TextSizeText,
                                                txt_TextOutsideWorksheetText,
                                                txt_LoseElementsText,
                                                txt_LoseElementsTitle,
                                                txt_NoLibraryTitle,
                                                txt_NoLibraryText,
                                                txt_PaletteRestoreFailedTitle,
                                                txt_PaletteRestoreFailedText,
                                                txt_PaletteElementLibraryText,
                                                txt_PaletteElementLibraryTitle,
                                                txt_PaletteNoLibraries,
                                                txt_PaletteNoLibrariesText,
                                                txt_PaletteElementCount,
                                                txt_PaletteLoadFailedTitle,
                                                txt_PaletteLoadFailedFirstText,
                                                txt_PaletteZoom,
                                                txt_TBNew,
                                                txt_TBOpen,
                                                txt_TBSave,
                                                txt_TBClose,
                                                txt_TBPrint,
                                                txt_TBView3D,
                                                txt_TBPartList,
                                                txt_TBStock,
                                                txt_TBUndo,
                                                txt_TBRedo,
                                                txt_TBZoomOut,
                                                txt_TBZoomIn,
                                                txt_TBZoomToFit,
                                                txt_TBCut,
                                                txt_TBCopy,
                                                txt_TBPaste,
                                                txt_TBClear,
                                                txt_TBArrowTool,
                                                txt_TBSelectTool,
                                                txt_TBTapeMeasureTool,
                                                txt_TBHandTool,
                                                txt_TBInformationTool,
                                                txt_TBEyedropperTool,
                                                txt_TBPaintBucketTool,
                                                txt_TBTextTool,
                                                txt_TBRectangleTool,
                                                txt_TBPolygonTool,
                                                txt_TBCircleTool,
                                                txt_TBLineTool,
                                                txt_TBGroup,
                                                txt_TBUngroup,
                                                txt_TBMove,
                                                txt_TBRotate,
                                                txt_TBRotateAroundJoint,
                                                txt_TBBringToFront,
                                                txt_TBSendToBack,
                                                txt_TBEditElement,
                                                txt_TBColor,
                                                txt_TBLineWidth,
                                                txt_TBSpare};
// The windows and dialogs named above, for the test that checks each has its layout.
inline constexpr std::int32_t kProgramWindows[] = {
    kPrintSettingsDialog, kPartlistDialog, kWorksheetPropertiesDialog, kTextEditorWindow,
    kZoomToFactorDialog,  kStockDialog,    kPreferencesDialog};
