#pragma once

#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/model/Generators/CMacroCTurnout.h"
#include "editor/model/Generators/CMacroLRTurnout.h"
#include "editor/model/Generators/CMacroTTurnout.h"
#include "platform/framework/LPane.h"

class CCompositeItemGeometry;
class LCommander;
class LWindow;

// The turnout generators' dialogs. Each shows its generator's values, and on OK hands what
// was typed to the generator's Build; a refusal keeps the dialog open.

// Plain turnout, window 7000.
class CLRTurnoutDialog
{
public:
    static constexpr std::int32_t kDialogID = win_TurnoutGenerator;
    static constexpr PaneIDT kRadius = 7003;
    static constexpr PaneIDT kArcDegrees = 7005;
    static constexpr PaneIDT kArcTenths = 7006;
    static constexpr PaneIDT kStraightLength = 7007;

    // Two new elements of one name; both tells whether the second was filled (both hands),
    // else the caller discards it. False after Cancel, nothing built.
    static bool CreateElement(LCommander* application, CCompositeItemGeometry& element1,
                              CCompositeItemGeometry& element2, bool& both);
    static void Show(LWindow& dialog, const CMacroLRTurnout::tValues& values);
    static CMacroLRTurnout::tValues Read(LWindow& dialog);
};

// Three-way turnout, window 8000.
class CTTurnoutDialog
{
public:
    static constexpr std::int32_t kDialogID = win_ThreeWayGenerator;
    static constexpr PaneIDT kRadius1 = 8003;
    static constexpr PaneIDT kShift1 = 8004;
    static constexpr PaneIDT kArc1Degrees = 8005;
    static constexpr PaneIDT kArc1Tenths = 8006;
    static constexpr PaneIDT kRadius2 = 8013;
    static constexpr PaneIDT kShift2 = 8014;
    static constexpr PaneIDT kArc2Degrees = 8015;
    static constexpr PaneIDT kArc2Tenths = 8016;
    static constexpr PaneIDT kStraightLength = 8020;

    static bool CreateElement(LCommander* application, CCompositeItemGeometry& element);
    static void Show(LWindow& dialog, const CMacroTTurnout::tValues& values);
    static CMacroTTurnout::tValues Read(LWindow& dialog);
};

// Curved turnout, window 9000.
class CCTurnoutDialog
{
public:
    static constexpr std::int32_t kDialogID = win_CurvedTurnoutGenerator;
    static constexpr PaneIDT kRadius1 = 9003;
    static constexpr PaneIDT kArc1Degrees = 9005;
    static constexpr PaneIDT kArc1Tenths = 9006;
    static constexpr PaneIDT kRadius2 = 9013;
    static constexpr PaneIDT kStraightLength = 9014;
    static constexpr PaneIDT kArc2Degrees = 9015;
    static constexpr PaneIDT kArc2Tenths = 9016;

    static bool CreateElement(LCommander* application, CCompositeItemGeometry& element1,
                              CCompositeItemGeometry& element2, bool& both);
    static void Show(LWindow& dialog, const CMacroCTurnout::tValues& values);
    static CMacroCTurnout::tValues Read(LWindow& dialog);
};
