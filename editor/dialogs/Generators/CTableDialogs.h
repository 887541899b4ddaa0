#pragma once

#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/model/Generators/CMacroCrossing.h"
#include "editor/model/Generators/CMacroTFTable.h"
#include "editor/model/Generators/CMacroTurntable.h"
#include "platform/framework/LPane.h"

class CCompositeItemGeometry;
class LCommander;
class LWindow;

// The dialogs of the crossing, turntable and transfer-table generators. Each shows its
// generator's values, and on OK hands what was typed to the generator's Build; a refusal
// keeps the dialog open.

// Crossing, window 6000.
class CCrossingDialog
{
public:
    static constexpr std::int32_t kDialogID = win_CrossingGenerator;
    static constexpr PaneIDT kAngleDegrees = 6003;
    static constexpr PaneIDT kAngleTenths = 6004;
    static constexpr PaneIDT kStraightLength = 6005;
    static constexpr PaneIDT kWithCurves = 6007;
    static constexpr PaneIDT kCurveRadius = 6008;

    static bool CreateElement(LCommander* application, CCompositeItemGeometry& element);
    static void Show(LWindow& dialog, const CMacroCrossing::tValues& values);
    static CMacroCrossing::tValues Read(LWindow& dialog);
};

// Turntable, window 10000. The number of tracks follows the chosen angle step.
class CTurntableDialog
{
public:
    static constexpr std::int32_t kDialogID = win_TurntableGenerator;
    static constexpr PaneIDT kTrackCount = 10005;
    static constexpr PaneIDT kAngleStep = 10006;
    static constexpr PaneIDT kOuterDiameter = 10007;
    static constexpr PaneIDT kRingDiameter = 10008;
    static constexpr PaneIDT kPitDiameter = 10009;

    static bool CreateElement(LCommander* application, CCompositeItemGeometry& element);
    static void Show(LWindow& dialog, const CMacroTurntable::tValues& values);
    static CMacroTurntable::tValues Read(LWindow& dialog);
    // The step of the chosen item; 0 when its text holds no number.
    static double AngleStep(LWindow& dialog);
    static void ShowTrackCount(LWindow& dialog);
};

// Transfer table, window 11000.
class CTFTableDialog
{
public:
    static constexpr std::int32_t kDialogID = win_TransferTableGenerator;
    static constexpr PaneIDT kTrackSpacing = 11006;
    static constexpr PaneIDT kTrackCount = 11007;
    static constexpr PaneIDT kOuterLength = 11008;
    static constexpr PaneIDT kPitLength = 11009;
    static constexpr PaneIDT kWidth = 11010;

    static bool CreateElement(LCommander* application, CCompositeItemGeometry& element);
    static void Show(LWindow& dialog, const CMacroTFTable::tValues& values);
    static CMacroTFTable::tValues Read(LWindow& dialog);
};
