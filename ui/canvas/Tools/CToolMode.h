#pragma once

#include <cstdint>

// The tools of the worksheet; kToolModeNone (0xFFFF) means none.
enum tToolMode : std::uint16_t
{
    kToolModeArrow = 0,
    kToolModeSelect = 1,
    kToolModeTapeMeasure = 2,
    kToolModeHand = 3,
    kToolModeInformation = 4,
    kToolModeEyedropper = 5,
    kToolModePaintBucket = 6,
    kToolModeText = 7,
    kToolModeRectangle = 8,
    kToolModePolygon = 9,
    kToolModeCircle = 10,
    kToolModeLine = 11,
    kToolModeUnused = 12,
    kToolModePlaceHeldElement = 13,
    kToolModeJointSelection = 14,
    kToolModeNone = 0xFFFF
};

// The current tool, with the saved mode a temporary tool returns to and the pending mode
// the next restore switches to.
class CToolMode
{
public:
    static CToolMode* Instance();
    // Back to the state after creation (tests).
    static void ResetForTesting();

    tToolMode GetToolMode() const { return mCurrent; }
    void SetToolMode(tToolMode mode) { mCurrent = mode; }

    bool HasSavedMode() const { return mSaved != kToolModeNone; }
    bool HasPendingMode() const { return mPending != kToolModeNone; }
    tToolMode GetSavedMode() const { return mSaved; }
    tToolMode GetPendingMode() const { return mPending; }

    void SetTemporaryMode(tToolMode mode);
    void RestoreMode();
    void ResetPendingMode() { mPending = mSaved; }

private:
    tToolMode mCurrent = kToolModeArrow;
    tToolMode mPending = kToolModeNone;
    tToolMode mSaved = kToolModeNone;
};
