#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"
#include "ui/toolkit/controls/CColorSwatch.h"
#include "ui/toolkit/resources/CQVWindows.h"

// The canvas's panes and messages. The window ids belong to the window registry
// (CQVWindows); the model's broadcasts to Source/Layouts/LayoutIds.h.

// The rulers of the worksheet window.
inline constexpr PaneIDT kHorizontalRulerPane = 1008;
inline constexpr PaneIDT kVerticalRulerPane = 1009;
// The height profile below the canvas.
inline constexpr PaneIDT kHeightProfilePane = 1010;

// What the canvas asks of the program shell: a layout file dropped on it to be opened, and a
// library file dropped on it to be sampled in a worksheet.
inline constexpr MessageT msg_OpenDroppedLayout = 100002;
inline constexpr MessageT msg_SampleFromDroppedLibrary = 100003;

// The canvas's dialogs (each its layout id): editors of elements and the track dialogs.
inline constexpr std::int32_t kRotateElementsDialog = 11000;    // the rotation of the selection
inline constexpr std::int32_t kMoveElementsDialog = 12000;      // the move of the selection by a distance
inline constexpr std::int32_t kCircleEditorDialog = 16000;      // a circle's editor
inline constexpr std::int32_t kRectangleEditorDialog = 17000;   // a rectangle's editor
inline constexpr std::int32_t kGradeHeightDialog = 18000;       // the grade or level of a track
inline constexpr std::int32_t kGradeSectionDialog = 18500;      // the grade of a section
inline constexpr std::int32_t kPolygonEditDialog = 22000;       // a polygon's or line's editor
inline constexpr std::int32_t kFlexTrackEditorDialog = 23000;   // a flex track's editor
inline constexpr std::int32_t kFlexTrackChooserDialog = 25000;  // the choice of a flex track piece
inline constexpr std::int32_t kConnectWithTracksDialog = 27000; // the joining of two joints with tracks
inline constexpr std::int32_t kTrackStyleDialog = 29000;        // the track style
inline constexpr std::int32_t kScaleFactorDialog = 32000;       // the scale factor
inline constexpr std::int32_t kCreateHelixDialog = 32500;       // the building of a helix

// What the canvas's tools ask of the program. About an element pane, through the panes'
// broadcaster (CDDItem::sBroadcaster) with the pane:
inline constexpr MessageT msg_ToolShowsElementInfo = 100006;
inline constexpr MessageT msg_ToolPaintsElement = 100008;
// The colour picked up from a filled element (null for an unfilled one), as a colour well
// tells its choice.
inline constexpr MessageT msg_ToolPicksColour = msg_ColorChosen;
inline constexpr MessageT msg_ToolEditsText = 100012;
// A new text element at the mouse: through the panes' broadcaster, or the canvas's own on
// the empty canvas.
inline constexpr MessageT msg_ToolNewTextElement = 100011;

// The menu item that shows one element's information, with the element's name (the
// contextual menus and the program's Selection Info).
inline constexpr STextKey txt_ElementInfo = ProgramText(42);

// The texts of the shared list (string list 300) the canvas shows. The program uses these names
// for the same items.

// The title of a refused value (a field of an editor or the part list).
inline constexpr STextKey txt_ValueRefusedTitle = ProgramText(1);

// An edit that would put an element outside the worksheet (title).
inline constexpr STextKey txt_OutsideWorksheetTitle = ProgramText(110);

// The availability texts: items 91 to 93 of string list 300 for availability 1 to 3.
inline constexpr STextKey txt_FirstAvailability = ProgramText(91);

// The name row's text when several elements are selected.
inline constexpr STextKey txt_InfoSeveralElements = ProgramText(365);

// The canvas's contextual menu.
inline constexpr STextKey txt_MenuRailsetInfo = ProgramText(180);
inline constexpr STextKey txt_MenuOpenInEditor = ProgramText(182);
inline constexpr STextKey txt_MenuCut = ProgramText(251);
inline constexpr STextKey txt_MenuCopy = ProgramText(252);
inline constexpr STextKey txt_MenuPaste = ProgramText(253);
inline constexpr STextKey txt_MenuDelete = ProgramText(254);
inline constexpr STextKey txt_MenuLargeIconsOn = ProgramText(338);
inline constexpr STextKey txt_MenuLargeIconsOff = ProgramText(339);
inline constexpr STextKey txt_MenuFirstToolbarGroup = ProgramText(340);

// Opening a railset in the library editor.
inline constexpr STextKey txt_EditorStartedStatus = ProgramText(183);
inline constexpr STextKey txt_EditorLibraryOpenedStatus = ProgramText(184);
inline constexpr STextKey txt_EditorLaunchFailedText = ProgramText(185);

// An element's contextual menu.
inline constexpr STextKey txt_MenuShowInPalette = ProgramText(216);
inline constexpr STextKey txt_MenuEdit = ProgramText(217);
inline constexpr STextKey txt_MenuOrderToBack = ProgramText(218);
inline constexpr STextKey txt_MenuOrderToFront = ProgramText(219);
inline constexpr STextKey txt_MenuMove = ProgramText(220);
inline constexpr STextKey txt_MenuRotate = ProgramText(221);
inline constexpr STextKey txt_MenuJoinFlex = ProgramText(222);
inline constexpr STextKey txt_MenuJoinTracks = ProgramText(223);
inline constexpr STextKey txt_MenuConnectByMoving = ProgramText(224);
inline constexpr STextKey txt_MenuDeletePoint = ProgramText(227);
inline constexpr STextKey txt_MenuInsertBefore = ProgramText(228);
inline constexpr STextKey txt_MenuInsertAfter = ProgramText(229);

// The canvas: elements outside the worksheet, joints, nothing to append.
inline constexpr STextKey txt_OutsideWorksheet = ProgramText(25);
inline constexpr STextKey txt_JointNotFree = ProgramText(69);
inline constexpr STextKey txt_NothingToAppend = ProgramText(206);

// A dropped file that cannot be used.
inline constexpr STextKey txt_UnusableDroppedFile = ProgramText(293);

// An element too large for the worksheet.
inline constexpr STextKey txt_TooLargeForWorksheet = ProgramText(112);

// The flex track editor: values refused, applying to similar pieces.
inline constexpr STextKey txt_FlexLengthTitle = ProgramText(116);
inline constexpr STextKey txt_FlexTooLongText = ProgramText(117);
inline constexpr STextKey txt_FlexOutsideWorksheetText = ProgramText(118);
inline constexpr STextKey txt_FlexStraightTooLongText = ProgramText(284);
inline constexpr STextKey txt_FlexArcTooLongText = ProgramText(285);
inline constexpr STextKey txt_FlexApplyTitle = ProgramText(286);
inline constexpr STextKey txt_FlexApplyQuestion = ProgramText(287);
inline constexpr STextKey txt_FlexAppliedTitle = ProgramText(288);
inline constexpr STextKey txt_FlexAppliedText = ProgramText(289);
inline constexpr STextKey txt_FlexAppliedOneText = ProgramText(1493);
inline constexpr STextKey txt_FlexBelowGaugeText = ProgramText(290);
inline constexpr STextKey txt_FlexRadiiHeading = ProgramText(352);

// A rectangle outside the worksheet.
inline constexpr STextKey txt_RectangleOutsideWorksheetText = ProgramText(113);

// The polygon editor's titles for a line and a polygon.
inline constexpr STextKey txt_LineEditorTitle = ProgramText(114);
inline constexpr STextKey txt_PolygonEditorTitle = ProgramText(115);

// A move refused: the selection would leave the worksheet.
inline constexpr STextKey txt_MoveRefusedText = ProgramText(26);

// Choosing joints: cancelled.
inline constexpr STextKey txt_JointSelectionCancelled = ProgramText(226);

// The polygon tool's status texts.
inline constexpr STextKey txt_PolygonStarted = ProgramText(70);
inline constexpr STextKey txt_PolygonTooFewPoints = ProgramText(71);
inline constexpr STextKey txt_PolyPointRefused = ProgramText(72);

// The tape measure's tips.
inline constexpr STextKey txt_TapeTipsTitle = ProgramText(7);
inline constexpr STextKey txt_TapeTipsText = ProgramText(8);

// The circle tool's status and read-out.
inline constexpr STextKey txt_CircleStarted = ProgramText(75);
inline constexpr STextKey txt_CircleRadiusTag = ProgramText(291);

// The rectangle tool's status and read-out.
inline constexpr STextKey txt_RectangleStarted = ProgramText(74);
inline constexpr STextKey txt_RectangleSizeTag = ProgramText(292);

// Grading refused: heights cannot change.
inline constexpr STextKey txt_GradedSectionTitle = ProgramText(360);
inline constexpr STextKey txt_GradeNotSingleTrackText = ProgramText(361);
inline constexpr STextKey txt_GradeRunsIntoSectionText = ProgramText(362);

// The connect-with-tracks dialog's counter, progress, caption and library line (single-track
// elements of track elements; one of them or both one).
inline constexpr STextKey txt_ConnectCounter = ProgramText(269);
inline constexpr STextKey txt_ConnectProgress = ProgramText(270);
inline constexpr STextKey txt_ConnectProgressOne = ProgramText(1484);
inline constexpr STextKey txt_ConnectCaption = ProgramText(271);
inline constexpr STextKey txt_ConnectLibraryInfo = ProgramText(273);
inline constexpr STextKey txt_ConnectLibraryInfoOneSingle = ProgramText(1516);
inline constexpr STextKey txt_ConnectLibraryInfoOneTrack = ProgramText(1517);
inline constexpr STextKey txt_ConnectLibraryInfoOneEach = ProgramText(1518);

// The grade dialogs: a section that cannot be graded, the explanation (with the unit's long
// and short name, and with one name for a unit whose short name is no other).
inline constexpr STextKey txt_GradeNotSingleTrack = ProgramText(355);
inline constexpr STextKey txt_GradeRunsIntoSection = ProgramText(356);
inline constexpr STextKey txt_GradeExplanation = ProgramText(357);
inline constexpr STextKey txt_GradeExplanationOneName = ProgramText(1462);
inline constexpr STextKey txt_GradeNoSectionText = ProgramText(388);

// The grade or level dialog's titles.
inline constexpr STextKey txt_GradeHeightGradeTitle = ProgramText(381);
inline constexpr STextKey txt_GradeHeightLevelTitle = ProgramText(382);

// Building a helix: warnings, no pieces, the list's headers.
inline constexpr STextKey txt_HelixSteepGrade = ProgramText(358);
inline constexpr STextKey txt_HelixLowHeadroom = ProgramText(359);
inline constexpr STextKey txt_HelixNoPiecesTitle = ProgramText(363);
inline constexpr STextKey txt_HelixNoPiecesText = ProgramText(364);
inline constexpr STextKey txt_HelixFlexHeader = ProgramText(386);
inline constexpr STextKey txt_HelixCurvedHeader = ProgramText(387);

// What becomes of an end's height (kChangeA, kChangeB): it stays, or it rises or falls by
// a length and its unit.
inline constexpr STextKey txt_GradeAtHeight = ProgramText(383);
inline constexpr STextKey txt_GradeRaised = ProgramText(384);
inline constexpr STextKey txt_GradeLowered = ProgramText(385);

// The tape measure's status texts.
inline constexpr STextKey txt_TapeStarted = ProgramText(73);
inline constexpr STextKey txt_TapeStartJoint = ProgramText(76);

// Every text named above, for the test that checks each against the language files and
// that no item has two names.
inline constexpr STextKey kCanvasTexts[] = {txt_ElementInfo,
                                            txt_ValueRefusedTitle,
                                            txt_OutsideWorksheetTitle,
                                            txt_FirstAvailability,
                                            txt_InfoSeveralElements,
                                            txt_MenuRailsetInfo,
                                            txt_MenuOpenInEditor,
                                            txt_MenuCut,
                                            txt_MenuCopy,
                                            txt_MenuPaste,
                                            txt_MenuDelete,
                                            txt_MenuLargeIconsOn,
                                            txt_MenuLargeIconsOff,
                                            txt_MenuFirstToolbarGroup,
                                            txt_EditorStartedStatus,
                                            txt_EditorLibraryOpenedStatus,
                                            txt_EditorLaunchFailedText,
                                            txt_MenuShowInPalette,
                                            txt_MenuEdit,
                                            txt_MenuOrderToBack,
                                            txt_MenuOrderToFront,
                                            txt_MenuMove,
                                            txt_MenuRotate,
                                            txt_MenuJoinFlex,
                                            txt_MenuJoinTracks,
                                            txt_MenuConnectByMoving,
                                            txt_MenuDeletePoint,
                                            txt_MenuInsertBefore,
                                            txt_MenuInsertAfter,
                                            txt_OutsideWorksheet,
                                            txt_JointNotFree,
                                            txt_NothingToAppend,
                                            txt_UnusableDroppedFile,
                                            txt_TooLargeForWorksheet,
                                            txt_FlexLengthTitle,
                                            txt_FlexTooLongText,
                                            txt_FlexOutsideWorksheetText,
                                            txt_FlexStraightTooLongText,
                                            txt_FlexArcTooLongText,
                                            txt_FlexApplyTitle,
                                            txt_FlexApplyQuestion,
                                            txt_FlexAppliedTitle,
                                            txt_FlexAppliedText,
                                            txt_FlexAppliedOneText,
                                            txt_FlexBelowGaugeText,
                                            txt_FlexRadiiHeading,
                                            txt_RectangleOutsideWorksheetText,
                                            txt_LineEditorTitle,
                                            txt_PolygonEditorTitle,
                                            txt_MoveRefusedText,
                                            txt_JointSelectionCancelled,
                                            txt_PolygonStarted,
                                            txt_PolygonTooFewPoints,
                                            txt_PolyPointRefused,
                                            txt_TapeTipsTitle,
                                            txt_TapeTipsText,
                                            txt_CircleStarted,
                                            txt_CircleRadiusTag,
                                            txt_RectangleStarted,
                                            txt_RectangleSizeTag,
                                            txt_GradedSectionTitle,
                                            txt_GradeNotSingleTrackText,
                                            txt_GradeRunsIntoSectionText,
                                            txt_ConnectCounter,
                                            txt_ConnectProgress,
                                            txt_ConnectProgressOne,
                                            txt_ConnectCaption,
                                            txt_ConnectLibraryInfo,
                                            txt_ConnectLibraryInfoOneSingle,
                                            txt_ConnectLibraryInfoOneTrack,
                                            txt_ConnectLibraryInfoOneEach,
                                            txt_GradeNotSingleTrack,
                                            txt_GradeRunsIntoSection,
                                            txt_GradeExplanation,
                                            txt_GradeExplanationOneName,
                                            txt_GradeNoSectionText,
                                            txt_GradeHeightGradeTitle,
                                            txt_GradeHeightLevelTitle,
                                            txt_HelixSteepGrade,
                                            txt_HelixLowHeadroom,
                                            txt_HelixNoPiecesTitle,
                                            txt_HelixNoPiecesText,
                                            txt_HelixFlexHeader,
                                            txt_HelixCurvedHeader,
                                            txt_GradeAtHeight,
                                            txt_GradeRaised,
                                            txt_GradeLowered,
                                            txt_TapeStarted,
                                            txt_TapeStartJoint};
// The windows and dialogs named above, for the test that checks each has its layout.
inline constexpr std::int32_t kCanvasWindows[] = {
    kRotateElementsDialog,   kMoveElementsDialog,      kCircleEditorDialog, kRectangleEditorDialog,
    kGradeHeightDialog,      kGradeSectionDialog,      kPolygonEditDialog,  kFlexTrackEditorDialog,
    kFlexTrackChooserDialog, kConnectWithTracksDialog, kTrackStyleDialog,   kScaleFactorDialog,
    kCreateHelixDialog};
