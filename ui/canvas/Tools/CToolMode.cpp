#include "ui/canvas/Tools/CToolMode.h"

namespace
{
CToolMode gToolMode;
}

CToolMode* CToolMode::Instance()
{
    return &gToolMode;
}

void CToolMode::ResetForTesting()
{
    gToolMode = CToolMode();
}

void CToolMode::SetTemporaryMode(tToolMode mode)
{
    if (mPending == kToolModeNone) {
        mSaved = mCurrent;
        mCurrent = mode;
    } else {
        mPending = mode;
    }
}

void CToolMode::RestoreMode()
{
    if (mSaved == kToolModeNone) {
        return;
    }
    if (mPending == kToolModeNone) {
        mCurrent = mSaved;
        mSaved = kToolModeNone;
    } else if (mPending == mSaved) {
        mCurrent = mPending;
        mSaved = kToolModeNone;
        mPending = kToolModeNone;
    } else {
        mCurrent = mPending;
        mPending = kToolModeNone;
    }
}
