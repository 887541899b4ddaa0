#pragma once

// The library editor's dialogs: the generators, individual alignment, the element tools, the
// library dialogs, preferences and comparison. Their windows, panes, string lists and texts;
// each number has its one name here.
#include "foundation/VKUStr/STextKey.h"

#include <cstdint>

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
inline constexpr STextKey txt_SVGSummaryTextOne = ProgramText(505);
inline constexpr STextKey txt_SVGSummaryTitle = ProgramText(160);
inline constexpr STextKey txt_AllElementsSet = ProgramText(164);
inline constexpr STextKey txt_AllElementsSetOne = ProgramText(506);
inline constexpr STextKey txt_ManufacturerSetTitle = ProgramText(165);
inline constexpr STextKey txt_MidRailSetTitle = ProgramText(166);
inline constexpr STextKey txt_AvailabilitySetTitle = ProgramText(167);
