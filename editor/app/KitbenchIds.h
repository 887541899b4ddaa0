#pragma once

// The library editor's vocabulary: the commands its menus and keys send, its menus, windows,
// panes, messages and string lists. Each number has its one name here; every other file
// uses the name. Blocks of other areas follow the shell's, each under its own heading. The
// texts the model shows (and the windows show again) are named in editor/model/KitbenchModelIds.h.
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

// --- Shell: the main window's panes the shell names (keys, start-up)
enum : std::int32_t
{
    pane_ItemView = 1001,
    pane_ElementList = 1002,
    pane_ComponentList = 1004,
    pane_ElementName = 1010,
    pane_ElementPriceUnits = 1011,
    pane_ElementDescription = 1013,
    pane_ElementManufacturer = 1014,
    pane_PositioningPopup = 1027,
    pane_ComponentPanels = 1050,
    pane_FileName = 1101,
    // The about box's lines.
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
// The save question for a library that was damaged when read (its name, the pieces read).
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
inline constexpr STextKey txt_SaveFailedTitle = ProgramText(414);
inline constexpr STextKey txt_SaveFailed = ProgramText(415);

// --- Generator dialogs, individual alignment and element tools
// Windows; each window's texts are the string list of its number.
enum : std::int16_t
{
    win_CrossingGenerator = 6000,
    win_TurnoutGenerator = 7000,
    win_ThreeWayGenerator = 8000,
    win_CurvedTurnoutGenerator = 9000,
    win_TurntableGenerator = 10000,
    win_TransferTableGenerator = 11000,
    win_FindReplace = 12000,
    win_IndividualAlign = 15000,
    win_PolygonGenerator = 16000,
    win_LineGenerator = 17000,
    win_PolygonScale = 18000,
    win_ElementScale = 19000,
    win_ElementSimplify = 20000
};
// Text traits of the alignment rows: the radio buttons, the row number.
inline constexpr std::int16_t txtr_AlignRadio = 130;
inline constexpr std::int16_t txtr_AlignRowNumber = 137;
// Individual alignment: too few straights and curves (the title; one row, no row), and the
// titles of a row's radio buttons.
inline constexpr STextKey txt_AlignTooFewTitle = ProgramText(64);
inline constexpr STextKey txt_AlignOneRow = ProgramText(65);
inline constexpr STextKey txt_AlignNoRow = ProgramText(66);
inline constexpr STextKey txt_AlignReference = ProgramText(67);
inline constexpr STextKey txt_AlignPutJoint0 = ProgramText(68);
inline constexpr STextKey txt_AlignPutJoint1 = ProgramText(69);
inline constexpr STextKey txt_AlignLeave = ProgramText(70);
inline constexpr STextKey txt_AlignRefJoint0 = ProgramText(71);
inline constexpr STextKey txt_AlignRefJoint1 = ProgramText(72);
// Element scale: the model scale's ratio (a double).
inline constexpr STextKey txt_PrototypeScale = ProgramText(158);
// --- Main window (element view, element list, component list, fields, panels 1600-1900)
// Every control of the window and its panels broadcasts its own pane id; the lists and the
// element view broadcast these.
enum : MessageT
{
    msg_ElementSelected = 1000,
    msg_ComponentSelected = 1001,
    msg_DeleteElement = 1002,
    msg_DeleteComponent = 1003,
    msg_ComponentMoved = 1004,
    msg_PolyPointSelected = 1005,
    msg_CloseLibrary = 99999
};
// The panes beyond those the shell names, and the turn dialog.
enum : std::int32_t
{
    pane_ComponentArea = 1006,
    pane_ElementArea = 1007,
    pane_ZoomOut = 1008,
    pane_ZoomIn = 1009,
    pane_PriceHundredths = 1012,
    pane_ManufacturerPopup = 1015,
    pane_Availability = 1016,
    pane_JointA = 1017,
    pane_JointB = 1018,
    pane_Zoom = 1019,
    pane_MidRail = 1020,
    pane_PositionX = 1021,
    pane_PositionY = 1022,
    pane_Angle = 1023,
    pane_AngleControl = 1024,
    pane_JointAAllowed = 1025,
    pane_JointBAllowed = 1026,
    pane_ElementToTop = 1030,
    pane_ElementUp = 1031,
    pane_ElementDown = 1032,
    pane_ElementToBottom = 1033,
    pane_Ruler1034 = 1034,
    pane_Ruler1035 = 1035,
    pane_MoveUp = 1036,
    pane_MoveDown = 1037,
    pane_MoveLeft = 1038,
    pane_MoveRight = 1039,
    pane_ComponentKind = 1060,
    pane_LibElementCount = 1102,
    pane_LibPrefix = 1103,
    pane_LibScale = 1104,
    pane_LibGauge = 1105,
    pane_LibCurrency = 1109,
    pane_StraightLength = 1601,
    pane_FlexTrack = 1602,
    pane_SeveralComponentsNote = 1603,
    pane_CurveRadius = 1701,
    pane_CurveArc = 1702,
    pane_CurveLength = 1703,
    pane_PolyPointControl = 1801,
    pane_PolyPoint = 1802,
    pane_PolyInsertPoint = 1803,
    pane_PolyRemovePoint = 1804,
    pane_PolyTools = 1805,
    pane_PolyPointX = 1810,
    pane_PolyPointY = 1811,
    pane_PolyLineThickness = 1812,
    pane_PolyClosed = 1813,
    pane_CircleRadius = 1901,
    pane_CircleLineThickness = 1902,
    win_RotateComponent = 3000,
    pane_RotateDegrees = 3003,
    pane_RotateTenths = 3004,
    pane_RotateAngle = 3013
};
// Panels of the component panel view (pane_ComponentPanels).
enum : std::int32_t
{
    kPanelStraight = 1,
    kPanelCurve = 2,
    kPanelPolygon = 3,
    kPanelCircle = 4
};
// Component kinds, the custom scale, refused values and the deletion questions.
inline constexpr STextKey txt_KindStraight = ProgramText(25);
inline constexpr STextKey txt_KindCurve = ProgramText(26);
inline constexpr STextKey txt_KindPolygon = ProgramText(27);
inline constexpr STextKey txt_KindCircle = ProgramText(28);
inline constexpr STextKey txt_KindText = ProgramText(470);
inline constexpr STextKey txt_TooManyPointsTitle = ProgramText(60);
inline constexpr STextKey txt_TooManyPoints = ProgramText(61);
inline constexpr STextKey txt_TooFewPointsTitle = ProgramText(62);
inline constexpr STextKey txt_TooFewPoints = ProgramText(63);
inline constexpr STextKey txt_CustomScale = ProgramText(136);
inline constexpr STextKey txt_DeleteElement = ProgramText(154);
inline constexpr STextKey txt_DeleteComponent = ProgramText(155);
inline constexpr STextKey txt_DeleteElementTitle = ProgramText(156);
inline constexpr STextKey txt_DeleteComponentTitle = ProgramText(157);
inline constexpr STextKey txt_ValueRefusedTitle = ProgramText(440);
inline constexpr STextKey txt_NotPositive = ProgramText(441);
inline constexpr STextKey txt_HundredthsRange = ProgramText(442);
// --- Library dialogs, preferences and comparison: windows
enum : std::int16_t
{
    win_LibraryProperties = 2000,
    win_Preferences = 4000,
    win_Synchronisation = 5000,
    win_Comparison = 14000
};

// --- Library dialogs, preferences and comparison: panes
enum : std::int32_t
{
    // Library properties (2000)
    pane_PropAuthor = 2003,
    pane_PropScale = 2004,
    pane_PropCurrency = 2005,
    pane_PropDescription = 2006,
    pane_PropManufacturer = 2007,
    pane_PropManufacturers = 2008,
    pane_PropContentType = 2009,
    pane_PropGauge = 2010,
    pane_PropURL1 = 2011,
    pane_PropURL2 = 2012,
    pane_PropPrefix = 2013,
    pane_PropTrackbedWidth = 2014,
    pane_PropRailWidth = 2015,
    pane_PropAdditionalText = 2016,
    pane_PropDefaultRailWidth = 2017,
    pane_PropCreationDate = 2020,
    pane_PropModificationDate = 2021,
    // Preferences (4000)
    pane_PrefFullPaths = 4101,
    pane_PrefMinListZoom = 4102,
    pane_PrefJoinedJointsInactive = 4201,
    pane_PrefRememberValues = 4202,
    pane_PrefConfirmDeletions = 4203,
    pane_PrefConfirmComponentDeletions = 4204,
    pane_PrefHideIdentical = 4205,
    pane_PrefLanguage = 4301,
    pane_PrefLanguageNote = 4302,
    pane_PrefStartupAction = 4303,
    pane_PrefWindowPlacement = 4304,
    // Synchronisation (5000)
    pane_SyncOpenLibrary = 5004,
    pane_SyncOtherLibrary = 5005,
    pane_SyncOtherCount = 5006,
    pane_SyncSyncableCount = 5007,
    pane_SyncChangeCount = 5008,
    // Comparison (14000)
    pane_CmpBrowser = 14003,
    pane_CmpCurrentPath = 14004,
    pane_CmpComparedPath = 14005,
    kPane_CmpDetailView = 14007,
    kPane_CmpDetailRes = 14008,
    kPane_CmpDetailDesc = 14009,
    pane_CmpMatchedCount = 14011,
    pane_CmpUnmatchedCount = 14012,
    kPane_CmpCurElmView = 14013,
    kPane_CmpCompElmView = 14014,
    pane_CmpHideIdentical = 14015
};

// --- Library dialogs, preferences and comparison: string lists and texts
// The dialogs' own lists: labels, buttons and pop-up items.
inline constexpr std::int16_t str_LibraryPropertiesTexts = 2000;
inline constexpr std::int16_t str_PreferencesTexts = 4000;
inline constexpr std::int16_t str_SynchronisationTexts = 5000;
inline constexpr std::int16_t str_ComparisonTexts = 14000;
inline constexpr STextKey txt_ManufacturersCaption{str_LibraryPropertiesTexts, 39};
// Content types 1 to 5 from here on.
inline constexpr STextKey txt_FirstContentType{str_LibraryPropertiesTexts, 40};
inline constexpr STextKey txt_IndexColumnTitle{str_ComparisonTexts, 20};
inline constexpr STextKey txt_CurrentColumnTitle{str_ComparisonTexts, 21};
inline constexpr STextKey txt_ComparedColumnTitle{str_ComparisonTexts, 22};
// The shared list.
inline constexpr STextKey txt_NewLibraryPropertiesTitle = ProgramText(30);
inline constexpr STextKey txt_LibraryPropertiesTitle = ProgramText(31);
inline constexpr STextKey txt_ImportPrompt = ProgramText(40);
inline constexpr STextKey txt_SyncTitle = ProgramText(46);
inline constexpr STextKey txt_SyncNoLibrary = ProgramText(47);
inline constexpr STextKey txt_SyncDescriptionsTitle = ProgramText(48);
inline constexpr STextKey txt_SyncPricesTitle = ProgramText(49);
inline constexpr STextKey txt_SyncPrompt = ProgramText(50);
inline constexpr STextKey txt_SyncNothingInCommon = ProgramText(51);
inline constexpr STextKey txt_SyncOtherCount = ProgramText(52);
inline constexpr STextKey txt_SyncSyncableCount = ProgramText(53);
inline constexpr STextKey txt_SyncChangeCount = ProgramText(54);
// The same three counts when they are 1.
inline constexpr STextKey txt_SyncOtherCountOne = ProgramText(471);
inline constexpr STextKey txt_SyncSyncableCountOne = ProgramText(472);
inline constexpr STextKey txt_SyncChangeCountOne = ProgramText(473);
inline constexpr STextKey txt_CompareTitle = ProgramText(55);
inline constexpr STextKey txt_CompareNoLibrary = ProgramText(56);
inline constexpr STextKey txt_ComparePrompt = ProgramText(57);
inline constexpr STextKey txt_NothingInCommonTitle = ProgramText(80);
inline constexpr STextKey txt_NothingInCommonText = ProgramText(81);
inline constexpr STextKey txt_HeaderRowName = ProgramText(135);
inline constexpr STextKey txt_SVGChooserTitle = ProgramText(148);
inline constexpr STextKey txt_SVGFailedTitle = ProgramText(149);
// The conversion's results 1 to 4 from here on.
inline constexpr STextKey txt_SVGCannotRead = ProgramText(150);
inline constexpr STextKey txt_SVGTooManyShapes = ProgramText(443);
// A number that is no number or a point too far out (metres); too many points (their most).
inline constexpr STextKey txt_SVGOutOfRange = ProgramText(481);
inline constexpr STextKey txt_SVGTooManyPoints = ProgramText(482);
// A file larger than the import reads (megabytes).
inline constexpr STextKey txt_SVGTooLarge = ProgramText(483);
inline constexpr STextKey txt_SVGSummaryText = ProgramText(159);
inline constexpr STextKey txt_SVGSummaryTitle = ProgramText(160);
inline constexpr STextKey txt_AllElementsSet = ProgramText(164);
inline constexpr STextKey txt_ManufacturerSetTitle = ProgramText(165);
inline constexpr STextKey txt_MidRailSetTitle = ProgramText(166);
inline constexpr STextKey txt_AvailabilitySetTitle = ProgramText(167);
