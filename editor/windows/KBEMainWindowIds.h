#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkMessages.h"

#include <cstdint>

// --- Main window: panes and messages (every control broadcasts its own pane id)
namespace KBEMainWindow
{
constexpr std::int32_t kLayout = 1000;
constexpr std::int32_t kStraightPanel = 1600;
constexpr std::int32_t kCurvePanel = 1700;
constexpr std::int32_t kPolygonPanel = 1800;
constexpr std::int32_t kCirclePanel = 1900;

// Messages of the lists and the element view.
constexpr MessageT msg_ElementSelected = 1000;
constexpr MessageT msg_ComponentSelected = 1001;
constexpr MessageT msg_DeleteElement = 1002;
constexpr MessageT msg_DeleteComponent = 1003;
constexpr MessageT msg_ComponentMoved = 1004;
constexpr MessageT msg_PolyPointSelected = 1005;
// The window's close box: close the library.
constexpr MessageT msg_CloseLibrary = 99999;

constexpr std::int32_t pane_ItemView = 1001;
constexpr std::int32_t pane_ItemList = 1002;
constexpr std::int32_t pane_CompList = 1004;
constexpr std::int32_t pane_ComponentArea = 1006;
constexpr std::int32_t pane_ElementArea = 1007;
constexpr std::int32_t pane_ZoomOut = 1008;
constexpr std::int32_t pane_ZoomIn = 1009;
constexpr std::int32_t pane_Name = 1010;
constexpr std::int32_t pane_PriceUnits = 1011;
constexpr std::int32_t pane_PriceHundredths = 1012;
constexpr std::int32_t pane_Description = 1013;
constexpr std::int32_t pane_Manufacturer = 1014;
constexpr std::int32_t pane_ManufacturerPopup = 1015;
constexpr std::int32_t pane_Availability = 1016;
constexpr std::int32_t pane_JointA = 1017;
constexpr std::int32_t pane_JointB = 1018;
constexpr std::int32_t pane_Zoom = 1019;
constexpr std::int32_t pane_MidRail = 1020;
constexpr std::int32_t pane_PositionX = 1021;
constexpr std::int32_t pane_PositionY = 1022;
constexpr std::int32_t pane_Angle = 1023;
constexpr std::int32_t pane_AngleControl = 1024;
constexpr std::int32_t pane_JointAAllowed = 1025;
constexpr std::int32_t pane_JointBAllowed = 1026;
constexpr std::int32_t pane_PositioningMode = 1027;
constexpr std::int32_t pane_ElementToTop = 1030;
constexpr std::int32_t pane_ElementUp = 1031;
constexpr std::int32_t pane_ElementDown = 1032;
constexpr std::int32_t pane_ElementToBottom = 1033;
constexpr std::int32_t pane_Ruler1034 = 1034;
constexpr std::int32_t pane_Ruler1035 = 1035;
constexpr std::int32_t pane_MoveUp = 1036;
constexpr std::int32_t pane_MoveDown = 1037;
constexpr std::int32_t pane_MoveLeft = 1038;
constexpr std::int32_t pane_MoveRight = 1039;
constexpr std::int32_t pane_ComponentPanels = 1050;
constexpr std::int32_t pane_ComponentKind = 1060;
constexpr std::int32_t pane_LibFileName = 1101;
constexpr std::int32_t pane_LibElementCount = 1102;
constexpr std::int32_t pane_LibPrefix = 1103;
constexpr std::int32_t pane_LibScale = 1104;
constexpr std::int32_t pane_LibGauge = 1105;
constexpr std::int32_t pane_LibCurrency = 1109;
constexpr std::int32_t pane_StraightLength = 1601;
constexpr std::int32_t pane_FlexTrack = 1602;
constexpr std::int32_t pane_SeveralComponentsNote = 1603;
constexpr std::int32_t pane_CurveRadius = 1701;
constexpr std::int32_t pane_CurveArc = 1702;
constexpr std::int32_t pane_CurveLength = 1703;
constexpr std::int32_t pane_PolyPointControl = 1801;
constexpr std::int32_t pane_PolyPoint = 1802;
constexpr std::int32_t pane_PolyInsertPoint = 1803;
constexpr std::int32_t pane_PolyRemovePoint = 1804;
constexpr std::int32_t pane_PolyTools = 1805;
constexpr std::int32_t pane_PolyPointX = 1810;
constexpr std::int32_t pane_PolyPointY = 1811;
constexpr std::int32_t pane_PolyLineThickness = 1812;
constexpr std::int32_t pane_PolyClosed = 1813;
constexpr std::int32_t pane_CircleRadius = 1901;
constexpr std::int32_t pane_CircleLineThickness = 1902;

// Panels of the component panel view 1050.
constexpr std::int32_t kPanelStraight = 1;
constexpr std::int32_t kPanelCurve = 2;
constexpr std::int32_t kPanelPolygon = 3;
constexpr std::int32_t kPanelCircle = 4;

// String list 300: component kinds, the custom scale, refusals and confirmations.
constexpr STextKey txt_ArcTooLargeTitle = ProgramText(16);
constexpr STextKey txt_ArcTooLarge = ProgramText(17);
constexpr STextKey txt_KindStraight = ProgramText(25);
constexpr STextKey txt_KindCurve = ProgramText(26);
constexpr STextKey txt_KindPolygon = ProgramText(27);
constexpr STextKey txt_KindCircle = ProgramText(28);
constexpr STextKey txt_RadiusTooLargeTitle = ProgramText(58);
constexpr STextKey txt_RadiusTooLarge = ProgramText(59);
constexpr STextKey txt_TooManyPointsTitle = ProgramText(60);
constexpr STextKey txt_TooManyPoints = ProgramText(61);
constexpr STextKey txt_TooFewPointsTitle = ProgramText(62);
constexpr STextKey txt_TooFewPoints = ProgramText(63);
constexpr STextKey txt_CustomScale = ProgramText(136);
constexpr STextKey txt_DeleteElement = ProgramText(154);
constexpr STextKey txt_DeleteComponent = ProgramText(155);
constexpr STextKey txt_DeleteElementTitle = ProgramText(156);
constexpr STextKey txt_DeleteComponentTitle = ProgramText(157);
} // namespace KBEMainWindow

namespace KBEMainWindow
{
// Values the fields refuse beyond the old limits: lengths and radii of 0 or less, hundredths
// outside 0-99.
constexpr STextKey txt_ValueRefusedTitle = ProgramText(440);
constexpr STextKey txt_NotPositive = ProgramText(441);
constexpr STextKey txt_HundredthsRange = ProgramText(442);
// The dialog that turns the active component: the angle (3013), its whole degrees (3003)
// and tenths (pop-up 3004).
constexpr std::int32_t kRotateDialog = 3000;
constexpr std::int32_t pane_RotateDegrees = 3003;
constexpr std::int32_t pane_RotateTenths = 3004;
constexpr std::int32_t pane_RotateAngle = 3013;
// The main window's own texts (captions, pop-up items).
constexpr std::int16_t kWindowTexts = 1000;
} // namespace KBEMainWindow
