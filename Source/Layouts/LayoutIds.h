#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"

// What the layout model broadcasts. The canvas and the program listen for these by name;
// no other file defines their numbers again.

// A performed change made the layout modified (the undoer's broadcast).
inline constexpr MessageT msg_DocumentChanged = 100000;
// An element, the document or the selection changed what the information window shows.
inline constexpr MessageT msg_UpdateInfoWindow = 100004;

// A double click on an editable element asks for its editor (with the pane, through
// CDDItem::sBroadcaster).
inline constexpr MessageT msg_ElementEditWanted = 100007;

// The refusal of a move, snap or turn that would put an element outside the worksheet.
inline constexpr STextKey kCantMoveElementTitle = ProgramText(247);
inline constexpr STextKey kElementWouldLeaveWorksheetText = ProgramText(248);
inline constexpr STextKey kCantSnapElementTitle = ProgramText(249);
inline constexpr STextKey kCantTurnElementTitle = ProgramText(250);

// The texts of the shared list (string list 300) the model shows. The windows and the program use
// these names for the same items.

// The name of a layout that has never been saved.
inline constexpr STextKey kUntitledLayoutName = ProgramText(77);

// Importing preferences from an older file that could not be imported.
inline constexpr STextKey kPrefsImportTitle = ProgramText(244);
inline constexpr STextKey kPrefsImportNotPreferencesText = ProgramText(245);
inline constexpr STextKey kPrefsImportUnknownVersionText = ProgramText(246);

// A flex track refused while its points are dragged (status texts).
inline constexpr STextKey kFlexTooLongText = ProgramText(67);
inline constexpr STextKey kFlexTooSharpText = ProgramText(68);

// The names given to new shapes, texts and flex tracks.
inline constexpr STextKey kRectangleName = ProgramText(297);
inline constexpr STextKey kCircleName = ProgramText(298);
inline constexpr STextKey kPolygonName = ProgramText(299);
inline constexpr STextKey kLineName = ProgramText(300);
// The same of one point.
inline constexpr STextKey kOnePointPolygonName = ProgramText(1486);
inline constexpr STextKey kOnePointLineName = ProgramText(1487);
inline constexpr STextKey kTextName = ProgramText(301);
inline constexpr STextKey kFlexName = ProgramText(302);

// The description of a flex track piece.
inline constexpr STextKey kFlexDescription = ProgramText(103);

// A piece that cannot be attached: no free joint.
inline constexpr STextKey kNoFreeJointTitle = ProgramText(204);
inline constexpr STextKey kNoFreeJointText = ProgramText(205);

// The flex track that joins two joints: its name and the candidates' list.
inline constexpr STextKey kFlexGenericName = ProgramText(281);
inline constexpr STextKey kFlexCandidateText = ProgramText(282);
inline constexpr STextKey kFlexCandidatesCaption = ProgramText(283);

// Reading and writing layout files, and new layers.
inline constexpr STextKey kCantOpenLayoutTitle = ProgramText(230);
inline constexpr STextKey kCannotOpenLayoutText = ProgramText(231);
inline constexpr STextKey kNotALayoutText = ProgramText(232);
inline constexpr STextKey kCantSaveLayoutTitle = ProgramText(241);
inline constexpr STextKey kNoLayoutFileText = ProgramText(242);
inline constexpr STextKey kCannotSaveLayoutText = ProgramText(243);
inline constexpr STextKey kNewLayerName = ProgramText(373);
// A damaged layout (the name, the elements read, the elements announced, what was found), and
// the same where one element was read, one announced, or one of one read.
inline constexpr STextKey kLayoutDamagedText = ProgramText(390);
inline constexpr STextKey kLayoutDamagedOneReadText = ProgramText(1519);
inline constexpr STextKey kLayoutDamagedOneAnnouncedText = ProgramText(1520);
inline constexpr STextKey kLayoutDamagedOneOfOneText = ProgramText(1521);
inline constexpr STextKey kLayoutDamagedKeptText = ProgramText(1181);
inline constexpr STextKey kLayoutDamagedKeptOneReadText = ProgramText(1522);
inline constexpr STextKey kLayoutDamagedKeptOneAnnouncedText = ProgramText(1523);
inline constexpr STextKey kLayoutDamagedKeptOneOfOneText = ProgramText(1524);
inline constexpr STextKey kCannotReadLayoutText = ProgramText(1250);

// The refusal of a group spread over several layers.
inline constexpr STextKey kGroupMixedLayersTitle = ProgramText(378);
inline constexpr STextKey kGroupMixedLayersText = ProgramText(379);

// The connect-with-tracks search that found nothing.
inline constexpr STextKey kConnectNoSolutionTitle = ProgramText(268);
inline constexpr STextKey kConnectNoSolutionText = ProgramText(272);
inline constexpr STextKey kConnectNoSolutionOnePieceText = ProgramText(1485);

// Cleaning up orphaned tracks: the question and its results (each counted text also for one).
// The elements deleted are also those a smaller worksheet removed.
inline constexpr STextKey kElementsDeletedText = ProgramText(140);
inline constexpr STextKey kOneElementDeletedText = ProgramText(1481);
inline constexpr STextKey kOrphansQuestionTitle = ProgramText(346);
inline constexpr STextKey kOrphansQuestionText = ProgramText(347);
inline constexpr STextKey kOneOrphanQuestionText = ProgramText(1489);
inline constexpr STextKey kOrphansQuestionSkippedText = ProgramText(348);
inline constexpr STextKey kOneOrphanQuestionSkippedText = ProgramText(1490);
inline constexpr STextKey kOrphansDeletedTitle = ProgramText(349);
inline constexpr STextKey kOrphansNoneTitle = ProgramText(350);
inline constexpr STextKey kOrphansNoneText = ProgramText(351);

// Synchronising the layout's elements with their libraries, and its log.
inline constexpr STextKey kSyncLibraryMissingLine = ProgramText(191);
inline constexpr STextKey kSyncElementMissingLine = ProgramText(193);
inline constexpr STextKey kSyncUpdatedText = ProgramText(196);
inline constexpr STextKey kSyncOneUpdatedText = ProgramText(1483);
inline constexpr STextKey kSyncLibraryMissingText = ProgramText(198);
inline constexpr STextKey kSyncElementMissingText = ProgramText(199);
inline constexpr STextKey kSyncSeeLogText = ProgramText(201);
inline constexpr STextKey kSyncPricesTitle = ProgramText(202);
inline constexpr STextKey kSyncLogTitle = ProgramText(203);

// Joints connected (status text), and one joint connected.
inline constexpr STextKey kJointsConnectedText = ProgramText(65);
inline constexpr STextKey kOneJointConnectedText = ProgramText(1461);

// Fonts a layout uses that this machine lacks.
inline constexpr STextKey kMissingFontsText = ProgramText(236);
inline constexpr STextKey kSubstituteFontText = ProgramText(237);
inline constexpr STextKey kMissingFontsTitle = ProgramText(238);
inline constexpr STextKey kTextsMovedTitle = ProgramText(239);
inline constexpr STextKey kTextsMovedText = ProgramText(240);

// Pasting from a clipboard whose data cannot be read.
inline constexpr STextKey kUnusableClipboardTitle = ProgramText(1251);
inline constexpr STextKey kUnusableClipboardText = ProgramText(1252);

// Element panes: connected elements selected, a point dragged outside the worksheet, a selection
// too large to drag.
inline constexpr STextKey kConnectedSelectedText = ProgramText(28);
inline constexpr STextKey kOneConnectedSelectedText = ProgramText(1495);
inline constexpr STextKey kPointOutsideWorksheetText = ProgramText(66);
inline constexpr STextKey kDragTooLargeTitle = ProgramText(214);
inline constexpr STextKey kDragTooLargeText = ProgramText(215);

// A layout of the old format in an unknown version.
inline constexpr STextKey kLegacyUnknownVersionText = ProgramText(234);

// The railset folder: missing, listed, renamed libraries, and the choice of one.
inline constexpr STextKey kRailsetNoFolderTitle = ProgramText(174);
inline constexpr STextKey kRailsetNoFolderText = ProgramText(175);
inline constexpr STextKey kRailsetListedTitle = ProgramText(176);
inline constexpr STextKey kRailsetListedText = ProgramText(177);
inline constexpr STextKey kRailsetRenamedTitle = ProgramText(178);
inline constexpr STextKey kRailsetRenamedText = ProgramText(179);
inline constexpr STextKey kChooseRailsetPrompt = ProgramText(181);

// Reading an element record or a track library, which both programs do: these items have the
// same numbers in the layout planner's and the library editor's language files, each in its
// program's words. What the element reader found becomes part of the message about the
// damaged layout or library.
inline constexpr STextKey kElementNotReadTitle = ProgramText(399);
inline constexpr STextKey kElementDamagedText = ProgramText(391);
// A record of a version, or with a kind of component, this program does not know.
inline constexpr STextKey kElementUnknownText = ProgramText(392);
inline constexpr STextKey kLibraryDamagedTitle = ProgramText(393);
// The library's name, the pieces read and the pieces its header announced.
inline constexpr STextKey kLibraryDamagedText = ProgramText(394);
// The same where one piece was read, one announced, or one of one read.
inline constexpr STextKey kLibraryDamagedOneReadText = ProgramText(414);
inline constexpr STextKey kLibraryDamagedOneAnnouncedText = ProgramText(415);
inline constexpr STextKey kLibraryDamagedOneOfOneText = ProgramText(416);
// The name and the pieces read, when the header does not say how many it holds; one read.
inline constexpr STextKey kLibraryUncountedText = ProgramText(395);
inline constexpr STextKey kLibraryUncountedOneReadText = ProgramText(417);
// The name, the pieces announced and the pieces read, when more pieces follow than announced;
// the same where one was announced, one read, or one announced and one read.
inline constexpr STextKey kLibraryMorePiecesText = ProgramText(396);
inline constexpr STextKey kLibraryMorePiecesOneAnnouncedText = ProgramText(418);
inline constexpr STextKey kLibraryMorePiecesOneReadText = ProgramText(419);
inline constexpr STextKey kLibraryMorePiecesOneEachText = ProgramText(420);
inline constexpr STextKey kLibraryFieldsLostText = ProgramText(397);
// What the user can do about a damaged library.
inline constexpr STextKey kLibraryRepairText = ProgramText(398);

// The texts both programs show, for the tests that check them against each program's files.
inline constexpr STextKey kBothProgramsTexts[] = {kElementNotReadTitle,
                                                  kElementDamagedText,
                                                  kElementUnknownText,
                                                  kLibraryDamagedTitle,
                                                  kLibraryDamagedText,
                                                  kLibraryDamagedOneReadText,
                                                  kLibraryDamagedOneAnnouncedText,
                                                  kLibraryDamagedOneOfOneText,
                                                  kLibraryUncountedText,
                                                  kLibraryUncountedOneReadText,
                                                  kLibraryMorePiecesText,
                                                  kLibraryMorePiecesOneAnnouncedText,
                                                  kLibraryMorePiecesOneReadText,
                                                  kLibraryMorePiecesOneEachText,
                                                  kLibraryFieldsLostText,
                                                  kLibraryRepairText};

// Saving over a library that was damaged when read, which only the library editor does: these
// items are in its language files alone. What saving keeps and loses, then the question.
inline constexpr STextKey kSaveDamagedTitle = ProgramText(484);
// The library's name and the pieces read; one piece read.
inline constexpr STextKey kSaveDamagedText = ProgramText(485);
inline constexpr STextKey kSaveDamagedOnePieceText = ProgramText(507);
inline constexpr STextKey kSaveDamagedPiecesLostText = ProgramText(486);
inline constexpr STextKey kSaveDamagedFieldsLostText = ProgramText(487);
inline constexpr STextKey kSaveDamagedEveryPieceText = ProgramText(488);
inline constexpr STextKey kSaveDamagedNothingLostText = ProgramText(489);
inline constexpr STextKey kSaveDamagedQuestion = ProgramText(490);

// A library that could not be saved (its file and the system's reason).
inline constexpr STextKey kLibrarySaveFailedTitle = ProgramText(508);
inline constexpr STextKey kLibrarySaveFailedText = ProgramText(509);

// The texts only the library editor shows, for the tests that check them against its files.
inline constexpr STextKey kLibraryEditorTexts[] = {
    kSaveDamagedTitle,          kSaveDamagedText,           kSaveDamagedOnePieceText,    kSaveDamagedPiecesLostText,
    kSaveDamagedFieldsLostText, kSaveDamagedEveryPieceText, kSaveDamagedNothingLostText, kSaveDamagedQuestion,
    kLibrarySaveFailedTitle,    kLibrarySaveFailedText};

// Every text named above but those of both programs and of the library editor alone, for the test
// that checks each against the language files and that no item has two names.
inline constexpr STextKey kModelTexts[] = {kCantMoveElementTitle,
                                           kElementWouldLeaveWorksheetText,
                                           kCantSnapElementTitle,
                                           kCantTurnElementTitle,
                                           kUntitledLayoutName,
                                           kPrefsImportTitle,
                                           kPrefsImportNotPreferencesText,
                                           kPrefsImportUnknownVersionText,
                                           kFlexTooLongText,
                                           kFlexTooSharpText,
                                           kRectangleName,
                                           kCircleName,
                                           kPolygonName,
                                           kOnePointPolygonName,
                                           kLineName,
                                           kOnePointLineName,
                                           kTextName,
                                           kFlexName,
                                           kFlexDescription,
                                           kNoFreeJointTitle,
                                           kNoFreeJointText,
                                           kFlexGenericName,
                                           kFlexCandidateText,
                                           kFlexCandidatesCaption,
                                           kCantOpenLayoutTitle,
                                           kCannotOpenLayoutText,
                                           kNotALayoutText,
                                           kCantSaveLayoutTitle,
                                           kNoLayoutFileText,
                                           kCannotSaveLayoutText,
                                           kNewLayerName,
                                           kLayoutDamagedText,
                                           kLayoutDamagedOneReadText,
                                           kLayoutDamagedOneAnnouncedText,
                                           kLayoutDamagedOneOfOneText,
                                           kLayoutDamagedKeptText,
                                           kLayoutDamagedKeptOneReadText,
                                           kLayoutDamagedKeptOneAnnouncedText,
                                           kLayoutDamagedKeptOneOfOneText,
                                           kCannotReadLayoutText,
                                           kGroupMixedLayersTitle,
                                           kGroupMixedLayersText,
                                           kConnectNoSolutionTitle,
                                           kConnectNoSolutionText,
                                           kConnectNoSolutionOnePieceText,
                                           kElementsDeletedText,
                                           kOneElementDeletedText,
                                           kOrphansQuestionTitle,
                                           kOrphansQuestionText,
                                           kOneOrphanQuestionText,
                                           kOrphansQuestionSkippedText,
                                           kOneOrphanQuestionSkippedText,
                                           kOrphansDeletedTitle,
                                           kOrphansNoneTitle,
                                           kOrphansNoneText,
                                           kSyncLibraryMissingLine,
                                           kSyncElementMissingLine,
                                           kSyncUpdatedText,
                                           kSyncOneUpdatedText,
                                           kSyncLibraryMissingText,
                                           kSyncElementMissingText,
                                           kSyncSeeLogText,
                                           kSyncPricesTitle,
                                           kSyncLogTitle,
                                           kJointsConnectedText,
                                           kOneJointConnectedText,
                                           kMissingFontsText,
                                           kSubstituteFontText,
                                           kMissingFontsTitle,
                                           kTextsMovedTitle,
                                           kTextsMovedText,
                                           kUnusableClipboardTitle,
                                           kUnusableClipboardText,
                                           kConnectedSelectedText,
                                           kOneConnectedSelectedText,
                                           kPointOutsideWorksheetText,
                                           kDragTooLargeTitle,
                                           kDragTooLargeText,
                                           kLegacyUnknownVersionText,
                                           kRailsetNoFolderTitle,
                                           kRailsetNoFolderText,
                                           kRailsetListedTitle,
                                           kRailsetListedText,
                                           kRailsetRenamedTitle,
                                           kRailsetRenamedText,
                                           kChooseRailsetPrompt};
