/*
 * Places a copy of an element at a joint by way of UConnectRails::AppendItem, gives it its grade
 * and hands it to the open worksheet.
 */
#include "Source/Elements/Algorithms/ICanvasAppender.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/UConnectRails.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/Program.h"

#include <memory>

bool CWorksheetCanvasAppender::AppendItem(CJoint* target, int index, CDDItem* source, const CGradeVector* grade)
{
    if (!source || !target) {
        return false;
    }
    bool autoColour = true;
    VKUPrefsValue::ReadValue("QVAutoColorize", Program::Identity().identifier, autoColour);
    std::unique_ptr<CDDItem> pane = UConnectRails::AppendItem(target, index, source->GetElement(), autoColour);
    if (!pane) {
        return false;
    }
    CCompositeItemGeometry* e = pane->GetElement();
    // AppendItem has put the copy at the target's height; a graded piece goes back to the height
    // of its source.
    if (grade) {
        pane->SetZPosition(source->GetElement()->GetPosition().z);
        e->SetGrade(*grade);
    } else {
        e->SetGrade(CGradeVector());
    }
    // The joints have to follow the grade before the worksheet takes the pane over.
    e->DefineAllJoints();
    return CDDItem::AddToWorksheet(std::move(pane), CDDItem::kKeepOnTop, true, 1) != nullptr;
}
