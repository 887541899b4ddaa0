#pragma once

// The library editor's main window: its panes, the messages its lists and element view
// broadcast, its component panels and the texts it shows. Each number has its one name here;
// the program and its tests use these names for the same panes.
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"

#include <cstdint>

// --- The panes the program names too (keys, start-up)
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
    pane_FileName = 1101
};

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
// The element view's tag after a component was turned (its angle in degrees).
inline constexpr STextKey txt_TurnedAngleTag = ProgramText(510);
