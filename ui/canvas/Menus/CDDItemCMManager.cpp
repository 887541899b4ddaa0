#include "ui/canvas/Menus/CDDItemCMManager.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/Actions/CIA_PolyPointDel.h"
#include "Source/Layouts/Actions/CIA_PolyPointInsert.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LMenu.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/canvas/Menus/ContextCommands.h"

namespace
{
constexpr STextKey kTextShowInPalette = ProgramText(216);
constexpr STextKey kTextEdit = ProgramText(217);
constexpr STextKey kTextOrderToBack = ProgramText(218);
constexpr STextKey kTextOrderToFront = ProgramText(219);
constexpr STextKey kTextMove = ProgramText(220);
constexpr STextKey kTextRotate = ProgramText(221);
constexpr STextKey kTextJoinFlex = ProgramText(222);
constexpr STextKey kTextJoinTracks = ProgramText(223);
constexpr STextKey kTextConnectByMoving = ProgramText(224);
constexpr STextKey kTextDeletePoint = ProgramText(227);
constexpr STextKey kTextInsertBefore = ProgramText(228);
constexpr STextKey kTextInsertAfter = ProgramText(229);

CPolyBIG* PolygonOf(CDDItem* element)
{
    auto* polygon = dynamic_cast<CPolyBIG*>(element->GetElement()->GetBIGAtIndex(0));
    CErr::CheckNull(polygon, __PRETTY_FUNCTION__, "Not a polygon");
    return polygon;
}

} // namespace

CDDItemCMManager::CDDItemCMManager(CDDItem* element) : mElement(element)
{
}

void CDDItemCMManager::PopulateMenu(CQVCMAttachment& attachment, LMenu& menu, const SPoint32& clickPoint)
{
    CErr::CheckNull(mElement != nullptr ? mElement->GetElement() : nullptr, __PRETTY_FUNCTION__,
                    "Failed to fetch CCompositeItemGeometry from CDDItem instance");
    const CCompositeItemGeometry* element = mElement->GetElement();
    if (UElementInspector::IsEditableElement(element)) {
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMEditElement, kTextEdit);
    }
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMMoveDialog, kTextMove);
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMRotateDialog, kTextRotate);

    const int point = mElement->MouseIsCloseToPolyPoint(clickPoint);
    if (point >= 0) {
        CQVCMAttachment::SetActivePolyPoint(point);
        CQVCMAttachment::AppendSeparator(menu);
        const int count = PolygonOf(mElement)->GetNumberOfPoints();
        bool canDelete = false;
        bool canInsert = false;
        if (UElementInspector::IsFlexElement(element)) {
            // A flex track keeps its ends and between 3 and its maximum of control points.
            canDelete = count > 3 && point != 0 && point != count - 1;
            canInsert = count == 3 && point == 1;
        } else {
            canDelete = count > 2;
            canInsert = true;
        }
        if (canDelete) {
            CQVCMAttachment::AppendTextCommand(menu, cmd_CMDeletePolyPoint, kTextDeletePoint);
        }
        if (canInsert) {
            CQVCMAttachment::AppendTextCommand(menu, cmd_CMInsertPolyPointBefore, kTextInsertBefore);
            CQVCMAttachment::AppendTextCommand(menu, cmd_CMInsertPolyPointAfter, kTextInsertAfter);
        }
    }

    CQVCMAttachment::AppendSeparator(menu);
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMOrderToBack, kTextOrderToBack);
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMOrderToFront, kTextOrderToFront);
    CQVCMAttachment::AppendSeparator(menu);
    CQVCMAttachment::AppendTextCommand(menu, cmd_CMElementInfo, txt_ElementInfo);
    if (!UElementInspector::IsGenericElement(element)) {
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMShowInPalette, kTextShowInPalette);
    }

    CJoint* joint = FindJointAtPoint(mElement, clickPoint);
    CQVCMAttachment::SetLastFoundJoint(joint);
    if (joint != nullptr) {
        CQVCMAttachment::AppendSeparator(menu);
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMJoinWithFlexTrack, kTextJoinFlex);
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMJoinWithTracks, kTextJoinTracks);
        CQVCMAttachment::AppendSeparator(menu);
        CQVCMAttachment::AppendTextCommand(menu, cmd_CMConnectByMoving, kTextConnectByMoving);
    }
    (void)attachment;
}

CJoint* CDDItemCMManager::FindJointAtPoint(CDDItem* element, const SPoint32& portPoint)
{
    if (element == nullptr || EData.edWorksheet == nullptr) {
        return nullptr;
    }
    // The element's own pick of a joint at a click: the same reach as a click in the joint
    // selection.
    std::int32_t index = -1;
    return element->FindJointAtPoint(portPoint, index, true);
}

void CDDItemCMManager::MenuActionAddPolyPoint(int variant)
{
    const std::int32_t point = CQVCMAttachment::GetActivePolyPoint();
    if (point < 0) {
        VKUAlerts::ShowInternalError("Unable to find polygon point for performing contextual menu action");
        return;
    }
    PolygonOf(mElement);
    LCommander::PostToChain(std::make_unique<CIA_PolyPointInsert>(mElement, point, variant));
}

void CDDItemCMManager::MenuActionDeletePolyPoint()
{
    const std::int32_t point = CQVCMAttachment::GetActivePolyPoint();
    if (point < 0) {
        VKUAlerts::ShowInternalError("Unable to find polygon point for performing contextual menu action");
        return;
    }
    if (PolygonOf(mElement)->GetNumberOfPoints() < 3) {
        return;
    }
    LCommander::PostToChain(std::make_unique<CIA_PolyPointDel>(mElement, point));
}
