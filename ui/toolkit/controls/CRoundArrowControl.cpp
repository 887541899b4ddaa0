#include "ui/toolkit/controls/CRoundArrowControl.h"

namespace
{
SPushButtonInfo WithRoundArrowImp(SPushButtonInfo info)
{
    if (info.impID == imp_PushButton) {
        info.impID = imp_RoundArrow;
    }
    return info;
}
} // namespace

CRoundArrowControl::CRoundArrowControl(const SPaneInfo& paneInfo, const SPushButtonInfo& info)
    : LPushButton(paneInfo, WithRoundArrowImp(info))
{
}

bool CRoundArrowControl::PointsBack() const
{
    const std::string& title = GetDescriptor();
    return !title.empty() && title[0] == '<';
}
