#include "app/UGenericFlexTrack.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Algorithms/UConnectWithFlextrack.h"
#include "Source/Layouts/CEditData.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/UUnits/UUnits.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

namespace
{
constexpr int kStatusPlaceFlexTrack = 104;
} // namespace

double UGenericFlexTrack::LengthForScale(tModelScale scale)
{
    if (scale == 11) {
        return 300.0;
    }
    if (scale == 12) {
        return 500.0;
    }
    if ((scale >= 13 && scale <= 16) || scale == 22) {
        return 900.0;
    }
    if (scale >= 17 && scale <= 21) {
        return 1500.0;
    }
    return 1000.0;
}

std::unique_ptr<CCompositeItemGeometry> UGenericFlexTrack::MakeElement(const CRailSet& library)
{
    const double length = LengthForScale(library.GetModelScale());
    auto flex = std::make_unique<CFlexTrackBIG>();
    CErr::CheckNull(flex.get(), __PRETTY_FUNCTION__, "Failed to create CFlexTrackBIG object");
    flex->SpecifyFlexGeometry(0.0, 0.0, CPoint(0.0, 0.0, 0.0), CPoint(length / 2.0, 0.0, 0.0), length,
                              library.GetTrackGauge(), library.GetTrackbedWidth(), true, true);
    std::unique_ptr<CCompositeItemGeometry> element =
        UConnectWithFlextrack::CreateGenericItemFromFlextrack(flex.get(), library.GetModelScale());
    CErr::CheckNull(element.get(), __PRETTY_FUNCTION__, "Failed to create CCompositeItemGeometry object");
    return element;
}

void UGenericFlexTrack::OfferForPlacing(const CRailSet& library)
{
    std::unique_ptr<CCompositeItemGeometry> element = MakeElement(library);
    if (auto* canvas = dynamic_cast<CBackgroundView*>(EData.edCanvas)) {
        canvas->SetHeldElement(std::move(element));
    }
    CToolMode::Instance().SetTemporaryMode(kToolPlaceHeldElement);
    // A gauge reads better in the smaller unit: centimetres as millimetres, feet as inches.
    SInt32 unit = UUnits::GetPreferredUnit();
    unit = unit == 2 ? 1 : unit == 4 ? 3 : unit;
    CStatusBar::Instance().PrintStr(kStatusPlaceFlexTrack,
                                    URailConstants::GetModelScaleTxt(library.GetModelScale(), true).c_str(),
                                    UUnits::BuildMeasureUnitString(unit, library.GetTrackGauge()).c_str());
}
