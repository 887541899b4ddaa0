/*
 * Places help tags for one element. The ShowAt variants format their arguments into a string and
 * pass it to ShowText, which adds the enclosing characters when both are set and hands the tag to
 * the ToolTip service.
 */
#include "ui/canvas/Info/CItemTooltip.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/services/IToolTip.h"

#include <cstdarg>

SPoint32 CItemTooltip::GetItemCenterPoint() const
{
    CCompositeItemGeometry* element = mPane != nullptr ? mPane->GetElement() : nullptr;
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Failed to get geometry from item");
    // Without an open worksheet the centre is taken at zoom 1.0.
    const CWorksheet* worksheet = EData.edWorksheet.get();
    CPoint centre;
    element->GetCenterPt(centre, worksheet != nullptr ? worksheet->GetZoomFactor() : 1.0);
    // The centre is added to the pane frame's corner to give a port point: a centre of (40, 10) in
    // a frame with left 100 and top 50 gives (140, 60).
    const SRect32 frame = mPane->CalcPortFrameRect();
    return SPoint32{VKUNum::d2i(centre.x) + frame.left, VKUNum::d2i(centre.y) + frame.top};
}

void CItemTooltip::ShowText(const SPoint32& portPoint, const std::string& text) const
{
    if (mOpening != 0 && mClosing != 0) {
        std::string enclosed = VKUStr::Format("%c%s%c", mOpening, text.c_str(), mClosing);
        if (enclosed.size() > kMaxEnclosedLength) {
            enclosed.resize(kMaxEnclosedLength);
        }
        ToolTip::Get().ShowTag(portPoint.h, portPoint.v, enclosed);
        return;
    }
    ToolTip::Get().ShowTag(portPoint.h, portPoint.v, text);
}

void CItemTooltip::ShowAt(const SPoint32& portPoint, const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    const std::string text = UDisplayFormat::FormatV(format, args);
    va_end(args);
    ShowText(portPoint, text);
}

void CItemTooltip::ShowAtCenter(const char* format, ...) const
{
    // The centre is found before the argument list is opened, so a failed check there cannot leave
    // va_start without its va_end.
    const SPoint32 centre = GetItemCenterPoint();
    va_list args;
    va_start(args, format);
    const std::string text = UDisplayFormat::FormatV(format, args);
    va_end(args);
    ShowText(centre, text);
}
