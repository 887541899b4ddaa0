/*
 * Builds new elements for the drawing tools and wraps the status line, the beep and the unit text.
 * NewPolyShape makes the polygon and passes it to NewShape, which wraps it in an element, so
 * settings common to new shapes belong in NewShape.
 */
#include "ui/canvas/Tools/UToolSupport.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CEditData.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/ISoundPlayer.h"
#include "platform/system/services/IStatusText.h"

namespace
{
constexpr std::int32_t kBeepTicks = 50;
} // namespace

std::unique_ptr<CCompositeItemGeometry> UToolSupport::NewShape(std::unique_ptr<CBasicItemGeometry> component)
{
    auto element = std::make_unique<CCompositeItemGeometry>();
    element->AppendBIG(component);
    element->SetName("");
    element->SetDescription("");
    element->SetLineThickness(EData.edLineThickness);
    return element;
}

std::unique_ptr<CCompositeItemGeometry> UToolSupport::NewPolyShape(const std::vector<CPoint>& points, SInt32 subType,
                                                                   bool closed)
{
    auto poly = std::make_unique<CPolyBIG>();
    // The current thickness goes into the polygon here and into the element in NewShape, so both
    // start out equal.
    poly->SpecifyPolyGeometry(0.0, 0.0, points, 0.0, EData.edLineThickness, subType);
    poly->SetPolyCloseFlag(closed);
    return NewShape(std::move(poly));
}

void UToolSupport::ShowStatus(STextKey text)
{
    // The program's texts are in MacRoman, the status line takes UTF-8.
    StatusText::Get().Print(MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(text)));
}

void UToolSupport::Beep()
{
    SoundPlayer::Get().SysBeep(kBeepTicks);
}

std::string UToolSupport::UnitText(double mm)
{
    const SInt32 unit = UUnits::GetPreferredUnit();
    // One decimal is kept: with millimetres preferred, 12.34 reads "12.3 mm".
    return UDisplayFormat::Format("%.1f %s", UUnits::MM2Unit(unit, mm), UUnits::GetUnitStr(unit, true).c_str());
}
