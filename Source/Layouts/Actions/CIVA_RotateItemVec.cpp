#include "Source/Layouts/Actions/CIVA_RotateItemVec.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"

CIVA_RotateItemVec::CIVA_RotateItemVec(CWorksheet* worksheet, const CPoint& centre, double angle)
    : CIVAction(worksheet, 28), mCentre(centre), mAngle(angle)
{
}

void CIVA_RotateItemVec::RedoSelf()
{
    mBefore.clear();
    for (const CDDItem* item : mItems) {
        mBefore.push_back({item->GetElement()->GetPosition(), item->GetElement()->GetAngle()});
    }
    UItemVecOperations::RotateItemVectorBy(mItems, mCentre, mAngle);
}

void CIVA_RotateItemVec::UndoSelf()
{
    if (mBefore.size() != mItems.size()) {
        UItemVecOperations::RotateItemVectorBy(mItems, mCentre, -mAngle);
        return;
    }
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        CDDItem* item = mItems[i];
        item->RotateTo(mBefore[i].angle, true, 1);
        item->MoveTo(mBefore[i].position.x, mBefore[i].position.y, true, 1);
        item->ResizeFrameToGeometry();
    }
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
}
