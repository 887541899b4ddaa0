#include "ui/canvas/Painters/CDisplayOptionsManager.h"

CDisplayOptionsManager* CDisplayOptionsManager::Instance()
{
    static CDisplayOptionsManager sInstance;
    return &sInstance;
}
