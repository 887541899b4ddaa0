/*
 * Answers questions about one library by walking its pieces: how many have tracks, which radii
 * occur, and which curved or flex tracks can be offered under a readable label. UElementInspector
 * decides which pieces count, and a cast of the piece's first track component then gives access to
 * its measures. Results are added to the caller's containers, so several libraries can be gathered
 * by calling again with the same ones. Only the scale and type query opens a file itself, through
 * a short-lived library object.
 */
#include "Source/TrackLibraries/URailsetQueries.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>

namespace
{
constexpr double kRadiusTolerance = 0.001;

// The first track component of a curved track, which must be a curve.
const CCurveBIG* CurveOf(const CCompositeItemGeometry& element)
{
    // The cast gives null both for a missing component and for one of another kind, so the one
    // check below covers both. Callers use the result without testing it again.
    const auto* curve = dynamic_cast<const CCurveBIG*>(element.GetFirstTrackBIG());
    CErr::CheckNull(curve, __PRETTY_FUNCTION__, "No curve component found in geometry?");
    return curve;
}

template <class Count> int CountElements(const CRailSet& library, Count count)
{
    const auto& elements = library.GetElements();
    return static_cast<int>(
        std::count_if(elements.begin(), elements.end(), [&](const auto& e) { return count(e.get()); }));
}
} // namespace

bool URailsetQueries::VectorContainsRadius(double radius, const std::vector<double>& radii)
{
    return std::any_of(radii.begin(), radii.end(),
                       [&](double r) { return VKUNum::DeltaEquals(r, radius, kRadiusTolerance); });
}

int URailsetQueries::GetNumberOfTrackElements(const CRailSet& library)
{
    return CountElements(library, UElementInspector::IsTrackElement);
}

int URailsetQueries::GetNumberOfSingleTrackElements(const CRailSet& library)
{
    return CountElements(library, UElementInspector::IsSingleTrackElement);
}

bool URailsetQueries::GetModelScaleAndType(const std::filesystem::path& file, tModelScale& scale,
                                           tRailSetContentType& contentType)
{
    CRailSet library(file);
    // The outputs are written only after this test, so a caller can preset defaults and ignore the
    // result.
    if (!CRailSet::IsRead(library.LoadHeader())) {
        return false;
    }
    scale = library.GetModelScale();
    contentType = library.GetContentType();
    return true;
}

void URailsetQueries::GetRadii(const CRailSet& library, SInt32 unit, std::vector<double>& radii,
                               std::vector<std::string>& labels)
{
    // Counts only the radii added by this call. If radii already holds 360 and the library has
    // curves of 360, 437.5 and 437.5, one label is added, numbered 1.
    int number = 0;
    const std::string name = library.GetName();
    for (const auto& element : library.GetElements()) {
        if (!UElementInspector::IsCurvedTrack(element.get())) {
            continue;
        }
        const double radius = CurveOf(*element)->GetRadius();
        if (VectorContainsRadius(radius, radii)) {
            continue;
        }
        radii.push_back(radius);
        ++number;
        labels.push_back(
            VKUStr::Format("%s, %2d:  %s", name.c_str(), number, UUnits::BuildMeasureUnitString(unit, radius).c_str()));
    }
}

void URailsetQueries::GetCurvedTracks(const CRailSet& library, SInt32 unit,
                                      std::map<std::string, CCompositeItemGeometry*>& tracks)
{
    for (const auto& element : library.GetElements()) {
        if (!UElementInspector::IsCurvedTrack(element.get())) {
            continue;
        }
        const CCurveBIG* curve = CurveOf(*element);
        // emplace leaves an existing label alone. As the angle is shown to one decimal, curves of
        // 7.52 and 7.54 degrees that agree in the rest share a label, and the first is kept.
        tracks.emplace(UDisplayFormat::Format(
                           "%s %s (R %s, %.1f)", element->GetManufacturer().c_str(), element->GetName().c_str(),
                           UUnits::BuildMeasureUnitString(unit, curve->GetRadius()).c_str(), curve->GetArcAngle()),
                       element.get());
    }
}

void URailsetQueries::GetFlexTracks(const CRailSet& library, SInt32 unit,
                                    std::map<std::string, CCompositeItemGeometry*>& tracks)
{
    for (const auto& element : library.GetElements()) {
        if (!UElementInspector::HasFlexComponent(element.get())) {
            continue;
        }
        // The flex component has to be the piece's first track component, since its greatest
        // length goes into the label.
        const auto* flex = dynamic_cast<const CFlexTrackBIG*>(element->GetFirstTrackBIG());
        CErr::CheckNull(flex, __PRETTY_FUNCTION__, "No flex component found in geometry?");
        tracks.emplace(VKUStr::Format("%s %s (%s)", element->GetManufacturer().c_str(), element->GetName().c_str(),
                                      UUnits::BuildMeasureUnitString(unit, flex->GetMaxLength()).c_str()),
                       element.get());
    }
}
