#pragma once

#include "platform/system/MacTypes.h"

// The track style the elements are drawn with (CDrawingOptions bits); the worksheet sets it
// when it is created or loaded.
class CDisplayOptionsManager
{
public:
    static CDisplayOptionsManager* Instance();

    CDisplayOptionsManager(const CDisplayOptionsManager&) = delete;
    CDisplayOptionsManager& operator=(const CDisplayOptionsManager&) = delete;

    SInt32 GetTrackStyle() const { return mTrackStyle; }
    void SetTrackStyle(SInt32 style) { mTrackStyle = style; }

private:
    CDisplayOptionsManager() = default;

    SInt32 mTrackStyle = 4;
};
