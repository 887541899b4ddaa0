#include "foundation/CCommanderView/CCommanderView.h"

CCommanderView::CCommanderView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo)
{
}
