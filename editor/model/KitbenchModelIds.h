/*
 * Gives names to item numbers of the shared string list, so that code passes a name such as
 * txt_GeneratorNotPositive to an alert or a formatter instead of a bare number. The constants are
 * inline constexpr, so any number of source files can include them without clashing definitions.
 * They are grouped by topic and not by number, and a group can draw on several number ranges. A
 * number must agree with the item's place in the list: a wrong one still compiles and shows
 * another text.
 */
#pragma once

// The texts of the shared list (string list 300) the library editor's model shows: its
// alerts, the generators' refusals and the comparison's lines. Each item has its one name
// here; the windows, dialogs and the program use these names for the same items.
#include "foundation/VKUStr/STextKey.h"

// --- Preferences: a file that cannot be read (the title, a file of another kind, another version)
inline constexpr STextKey txt_PrefsReadTitle = ProgramText(124);
inline constexpr STextKey txt_PrefsOtherKind = ProgramText(125);
inline constexpr STextKey txt_PrefsOtherVersion = ProgramText(126);

// --- Clipboard: pasting pieces of another scale or gauge, texts, merging polygons
inline constexpr STextKey txt_PasteOtherScaleTitle = ProgramText(137);
inline constexpr STextKey txt_PasteOtherScale = ProgramText(138);
// Titles and texts are separate items because VKUAlerts::ShowAlertStr takes them as two arguments;
// a title's number is followed here by that of its text.
inline constexpr STextKey txt_PasteOtherGaugeTitle = ProgramText(139);
inline constexpr STextKey txt_PasteOtherGauge = ProgramText(140);
inline constexpr STextKey txt_PasteTextTitle = ProgramText(141);
inline constexpr STextKey txt_PasteText = ProgramText(142);
inline constexpr STextKey txt_MergeTitle = ProgramText(143);
inline constexpr STextKey txt_MergeNoPolygon = ProgramText(144);
inline constexpr STextKey txt_MergeNotNow = ProgramText(145);

// --- Library operations: refused values, import, renamed pieces, joints
inline constexpr STextKey txt_ArcTooLargeTitle = ProgramText(16);
inline constexpr STextKey txt_ArcTooLarge = ProgramText(17);
inline constexpr STextKey txt_GaugeTitle = ProgramText(32);
// The gauge has one title, 32, and a text for either end of its range, 33 and 34.
inline constexpr STextKey txt_GaugeTooSmall = ProgramText(33);
inline constexpr STextKey txt_GaugeTooLarge = ProgramText(34);
inline constexpr STextKey txt_RailWidthTitle = ProgramText(35);
inline constexpr STextKey txt_RailWidthTooSmall = ProgramText(36);
// Stands with the rail width texts by topic, though its number is far from their 35 and 36.
inline constexpr STextKey txt_TrackbedTooSmall = ProgramText(163);
inline constexpr STextKey txt_ImportTitle = ProgramText(39);
// No library open: to import into, or for a generator to build for.
inline constexpr STextKey txt_ImportNoLibrary = ProgramText(41);
inline constexpr STextKey txt_ImportOtherScale = ProgramText(42);
inline constexpr STextKey txt_ImportOtherGauge = ProgramText(43);
inline constexpr STextKey txt_ImportedText = ProgramText(44);
// Numbered apart from txt_ImportedText, which is 44. The names ending in One take 501 to 504, so
// the two numbers of such a pair can't be derived from each other.
inline constexpr STextKey txt_ImportedTextOne = ProgramText(501);
inline constexpr STextKey txt_ImportedTitle = ProgramText(45);
inline constexpr STextKey txt_RadiusTooLargeTitle = ProgramText(58);
inline constexpr STextKey txt_RadiusTooLarge = ProgramText(59);
inline constexpr STextKey txt_RenamedTitle = ProgramText(128);
inline constexpr STextKey txt_RenamedText = ProgramText(129);
inline constexpr STextKey txt_JointsTitle = ProgramText(161);
inline constexpr STextKey txt_JointsText = ProgramText(162);

// --- Opening a library file: the title and the reasons it failed
inline constexpr STextKey txt_CantOpenTitle = ProgramText(130);
inline constexpr STextKey txt_CantOpenFile = ProgramText(131);
inline constexpr STextKey txt_NotALibrary = ProgramText(132);
inline constexpr STextKey txt_UnknownVersion = ProgramText(133);
inline constexpr STextKey txt_ShortHeader = ProgramText(134);

// --- Generators: their own refusals (the title, then the texts) and results
inline constexpr STextKey txt_GeneratorRefusedTitle = ProgramText(180);
// Shown by the generators for a size, radius, angle or step that fails IsPositive, which covers
// values that are not finite as well as 0 and below.
inline constexpr STextKey txt_GeneratorNotPositive = ProgramText(181);
inline constexpr STextKey txt_GeneratorCrossingAngle = ProgramText(182);
// Shown when the pit is not smaller than the outer diameter or the ring lies outside the two. 450,
// 600 and 750 pass; a ring of 400 with the same pit is refused.
inline constexpr STextKey txt_GeneratorTurntableSizes = ProgramText(183);
inline constexpr STextKey txt_GeneratorTransferTableSizes = ProgramText(184);
// Filled with two whole numbers in this order: the most components an element takes, then the
// number it would have needed. The text has to keep to that order.
inline constexpr STextKey txt_GeneratorTooManyComponents = ProgramText(185);
inline constexpr STextKey txt_GeneratorLineArc = ProgramText(186);
// Belongs to the generators like 180 to 186 above, but has a number outside that run.
inline constexpr STextKey txt_GeneratorCornerRadius = ProgramText(474);
inline constexpr STextKey txt_CrossingNoCurvesTitle = ProgramText(73);
inline constexpr STextKey txt_CrossingNoCurves = ProgramText(74);
// Filled with one whole number, the result of TrackCount: a step of 15 degrees gives 24 tracks, a
// step of 7 gives 52, since the last one at 357 degrees is still below a full turn.
inline constexpr STextKey txt_TurntableTrackCount = ProgramText(75);
inline constexpr STextKey txt_TransferTableTooFewTitle = ProgramText(76);
inline constexpr STextKey txt_TransferTableTooFew = ProgramText(77);
inline constexpr STextKey txt_FindReplaceSummaryTitle = ProgramText(78);
inline constexpr STextKey txt_FindReplaceSummary = ProgramText(79);
inline constexpr STextKey txt_FindReplaceSummaryOne = ProgramText(502);

// --- Comparison: one line per difference
inline constexpr STextKey txt_CmpOnlyInCurrent = ProgramText(82);
// The comparison's items run from 82 to 123 without 121, with 503 and 504 in addition.
inline constexpr STextKey txt_CmpOnlyInCompared = ProgramText(83);
// The library's header.
inline constexpr STextKey txt_CmpCurrency = ProgramText(84);
inline constexpr STextKey txt_CmpContentType = ProgramText(85);
inline constexpr STextKey txt_CmpAuthor = ProgramText(86);
inline constexpr STextKey txt_CmpPrefix = ProgramText(87);
inline constexpr STextKey txt_CmpManufacturer = ProgramText(88);
inline constexpr STextKey txt_CmpURL1 = ProgramText(89);
inline constexpr STextKey txt_CmpURL2 = ProgramText(90);
inline constexpr STextKey txt_CmpDescription = ProgramText(91);
// An element.
inline constexpr STextKey txt_CmpElementDescription = ProgramText(92);
// An element has its own items for description, manufacturer and currency, 92, 93 and 96, beside
// 91, 88 and 84 of the library's header. Mixing them up would put a difference down to the wrong
// one.
inline constexpr STextKey txt_CmpElementManufacturer = ProgramText(93);
inline constexpr STextKey txt_CmpAvailability = ProgramText(94);
inline constexpr STextKey txt_CmpPrice = ProgramText(95);
inline constexpr STextKey txt_CmpElementCurrency = ProgramText(96);
inline constexpr STextKey txt_CmpLibraryFlag = ProgramText(97);
inline constexpr STextKey txt_CmpComponentCount = ProgramText(98);
inline constexpr STextKey txt_CmpComponentType = ProgramText(99);
// Its components.
inline constexpr STextKey txt_CmpXOffset = ProgramText(100);
inline constexpr STextKey txt_CmpYOffset = ProgramText(101);
inline constexpr STextKey txt_CmpAngle = ProgramText(102);
inline constexpr STextKey txt_CmpJoint = ProgramText(103);
inline constexpr STextKey txt_CmpTrackbed = ProgramText(104);
inline constexpr STextKey txt_CmpRailWidth = ProgramText(105);
inline constexpr STextKey txt_CmpMidRail = ProgramText(106);
inline constexpr STextKey txt_CmpFixedColor = ProgramText(107);
inline constexpr STextKey txt_CmpLength = ProgramText(108);
inline constexpr STextKey txt_CmpRadius = ProgramText(109);
inline constexpr STextKey txt_CmpArcAngle = ProgramText(110);
inline constexpr STextKey txt_CmpMaxLength = ProgramText(111);
inline constexpr STextKey txt_CmpPointCount = ProgramText(112);
inline constexpr STextKey txt_CmpPointCountOne = ProgramText(503);
inline constexpr STextKey txt_CmpPoints = ProgramText(113);
inline constexpr STextKey txt_CmpPointsOne = ProgramText(504);
inline constexpr STextKey txt_CmpPolyThickness = ProgramText(114);
inline constexpr STextKey txt_CmpClosed = ProgramText(115);
inline constexpr STextKey txt_CmpRadiusX = ProgramText(116);
inline constexpr STextKey txt_CmpRadiusY = ProgramText(117);
// The line thickness of an oval and that of a polygon are separate items, 118 and 114.
inline constexpr STextKey txt_CmpOvalThickness = ProgramText(118);
inline constexpr STextKey txt_CmpTextSize = ProgramText(119);
inline constexpr STextKey txt_CmpTextStyle = ProgramText(120);
// The number before this one is 120, not 121, so don't close the gap by counting on from the line
// above.
inline constexpr STextKey txt_CmpFont = ProgramText(122);
inline constexpr STextKey txt_CmpText = ProgramText(123);
