#pragma once

#include "platform/framework/LPane.h"
#include "ui/canvas/CanvasIds.h"

#include <cstdint>
#include <vector>

class CDDItem;
class CWorksheet;
class LCommander;
class LWindow;

// The modal dialog that asks for an angle in whole degrees and tenths (or as a decimal) and
// whether the selection is turned to it or by it. It only answers; the caller turns.
class CRotateElementsDialog
{
public:
    static constexpr std::int32_t kDialogID = kRotateElementsDialog;
    static constexpr PaneIDT kDegrees = 11003;
    static constexpr PaneIDT kTenths = 11004;
    static constexpr PaneIDT kAngle = 11013;
    static constexpr PaneIDT kTurnBy = 11020;
    static constexpr PaneIDT kTurnTo = 11021;

    // The answers: nothing, turn to the angle, turn by it.
    static constexpr std::int16_t kCancelled = 0;
    static constexpr std::int16_t kTurnToAngle = 1;
    static constexpr std::int16_t kTurnByAngle = 2;

    static CRotateElementsDialog& Instance();

    void PrepareDialog(CWorksheet* worksheet);
    // The mode (kCancelled, kTurnToAngle, kTurnByAngle) and the angle in degrees.
    void Execute(LCommander* application, CWorksheet* worksheet, std::int16_t& outMode, double& outAngle);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CRotateElementsDialog() = default;
    template <class T> friend class TNeverDestroyed;

    // Degrees and tenths from the angle.
    void ShowDegreesAndTenths();
    // The angle from degrees and tenths.
    void ReadDegreesAndTenths();

    LWindow* mDialog = nullptr;
    std::vector<CDDItem*> mSelection;
    double mAngle = 0.0;
};
