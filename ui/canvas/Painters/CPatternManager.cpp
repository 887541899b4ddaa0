#include "ui/canvas/Painters/CPatternManager.h"

#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/Program.h"

CPatternManager* CPatternManager::Instance()
{
    static CPatternManager sInstance;
    return &sInstance;
}

CPatternManager::CPatternManager()
{
    LoadPatterns();
}

SPattern CPatternManager::GetPatternResource(int id)
{
    switch (id) {
    case 128: // half grey: selections at low zoom, the grid
        return SPattern::Gray();
    case 129: // dense grey: selections at high zoom
        return SPattern::DarkGray();
    case 130: // diagonal stripes: the optional selection pattern
        return SPattern{{0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}};
    case 131: // dots
        return SPattern{{0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}};
    case 132: // dashes: the frame of a selected text
        return SPattern{{0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}};
    case 133: // light grey: element pictures
        return SPattern::LightGray();
    default:
        return SPattern::Black();
    }
}

void CPatternManager::LoadPatterns()
{
    if (mLoaded) {
        return;
    }
    bool stripes = false;
    VKUPrefsValue::ReadValue("QVOptSelPattern", Program::Identity().identifier, stripes);
    mSlots = {GetPatternResource(stripes ? 130 : 129), GetPatternResource(stripes ? 130 : 128), GetPatternResource(133),
              GetPatternResource(132), GetPatternResource(128)};
    mLoaded = true;
}

void CPatternManager::ReloadPatterns()
{
    mLoaded = false;
    LoadPatterns();
}

const SPattern& CPatternManager::GetPattern(int slot) const
{
    static constexpr SPattern kBlack = SPattern::Black();
    if (slot < kSelectionHighZoom || slot > kGrid) {
        return kBlack;
    }
    return mSlots[std::size_t(slot - 1)];
}
