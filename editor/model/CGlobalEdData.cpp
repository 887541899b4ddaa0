#include "editor/model/CGlobalEdData.h"

void CGlobalEdData::Reset()
{
    gdItVwZoom = 0.0;
    gdListZoom = 0;
    gdSelectedPoint = 0;
    gdActiveBIG = nullptr;
    gdActiveCIG = nullptr;
    gdPrefs = nullptr;
    gdRailSet = nullptr;
    gdMainWindow = nullptr;
    gdOptUseLMF = false;
    gdModified = false;
}
