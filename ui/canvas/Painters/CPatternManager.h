#pragma once

#include "platform/framework/DrawTypes.h"

#include <array>

// The pen patterns of selections, text frames, element pictures and the grid. The selection
// patterns follow the preference QVOptSelPattern; ReloadPatterns after it changed.
class CPatternManager
{
public:
    // The slots, in the order the drawing code asks for them.
    enum ESlot : int
    {
        kSelectionHighZoom = 1, // zooms above 0.99
        kSelectionLowZoom = 2,
        kPicture = 3,
        kTextFrame = 4,
        kGrid = 5
    };

    static CPatternManager* Instance();

    CPatternManager(const CPatternManager&) = delete;
    CPatternManager& operator=(const CPatternManager&) = delete;

    // Fills the slots unless they are filled.
    void LoadPatterns();
    // Empties the slots and fills them again (the preference may have changed).
    void ReloadPatterns();
    // The pattern of a slot (1-5); black outside them.
    const SPattern& GetPattern(int slot) const;

    // The application's patterns by resource id (128-133); black for any other id.
    static SPattern GetPatternResource(int id);

private:
    CPatternManager();

    bool mLoaded = false;
    std::array<SPattern, 5> mSlots{};
};
