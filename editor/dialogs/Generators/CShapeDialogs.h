#pragma once

#include "editor/dialogs/KitbenchDialogIds.h"
#include "editor/model/Generators/CMacroLine.h"
#include "editor/model/Generators/CMacroPoly.h"
#include "platform/framework/LPane.h"

class CCompositeItemGeometry;
class LCommander;
class LWindow;

// The dialogs of the application's rectangle and line generators, which the application
// owns. Each shows its generator's values, and on OK hands what was typed to the generator's
// Build; a refusal keeps the dialog open.

// Rectangle, window 16000.
class CPolyDialog
{
public:
    static constexpr std::int32_t kDialogID = win_PolygonGenerator;
    static constexpr PaneIDT kWidth = 16003;
    static constexpr PaneIDT kHeight = 16004;
    static constexpr PaneIDT kRoundedCorners = 16005;
    static constexpr PaneIDT kCornerRadius = 16006;

    static bool CreateElement(LCommander* application, CMacroPoly& generator, CCompositeItemGeometry& element);
    static void Show(LWindow& dialog, const CMacroPoly::tValues& values);
    static CMacroPoly::tValues Read(LWindow& dialog);
};

// Line, window 17000: its image well shows the chosen kind.
class CLineDialog
{
public:
    static constexpr std::int32_t kDialogID = win_LineGenerator;
    static constexpr PaneIDT kLength = 17003;
    static constexpr PaneIDT kRadius = 17004;
    static constexpr PaneIDT kArcAngle = 17005;
    static constexpr PaneIDT kAngleStep = 17006;
    static constexpr PaneIDT kCtrl_LineImgWell = 17010;

    static bool CreateElement(LCommander* application, CMacroLine& generator, CCompositeItemGeometry& element);
    static void Show(LWindow& dialog, const CMacroLine::tValues& values);
    static CMacroLine::tValues Read(LWindow& dialog);
    // The step of the chosen item; 0 when its text holds no number.
    static double AngleStep(LWindow& dialog);
    // The well shows the picture of the kind.
    static void ShowPicture(LWindow& dialog, SInt32 kind);
};
