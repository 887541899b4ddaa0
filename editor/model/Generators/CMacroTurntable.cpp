#include "editor/model/Generators/CMacroTurntable.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/Generators/UGeneratorSupport.h"
#include "editor/model/Generators/UPolyFactory.h"
#include "editor/model/KitbenchModelIds.h"
#include "foundation/VKUStr/VKUStr.h"

#include <cmath>

namespace
{
// A track within this of a full turn would lie on the first one (degrees). The old
// threshold of 359 degrees lost the last track of steps of one degree or less.
constexpr double kFullTurn = 360.0 - 1e-6;
// Pit circle, ring circle, bridge and its two edges.
constexpr int kFixedComponents = 5;
// More tracks than any element takes; stops the count of a vanishing step.
constexpr double kCountCeiling = 1e6;
constexpr SInt32 kCircleThickness = 1;
constexpr SInt32 kEdgeThickness = 2;
// The bridge's edges lie this many gauges to either side of its centre line.
constexpr double kEdgeOffset = 0.75;
} // namespace

CMacroTurntable& CMacroTurntable::Instance()
{
    static CMacroTurntable instance;
    return instance;
}

int CMacroTurntable::TrackCount(double angleStep)
{
    if (!UGeneratorSupport::IsPositive(angleStep)) {
        return 0;
    }
    // The multiples k step with k step < kFullTurn, counted rather than summed so that no
    // rounding adds or loses a track.
    const double count = std::ceil(kFullTurn / angleStep);
    return count > kCountCeiling ? static_cast<int>(kCountCeiling) : static_cast<int>(count);
}

std::string CMacroTurntable::TrackCountText(double angleStep)
{
    return VKUStr::FormatIndString(txt_TurntableTrackCount, TrackCount(angleStep));
}

bool CMacroTurntable::Build(const tValues& entered, double angleStep, CCompositeItemGeometry& element)
{
    const auto track = UGeneratorSupport::OpenLibraryTrack();
    if (!track) {
        return false;
    }
    const double outer = entered.outerDiameter;
    const double ring = entered.ringDiameter;
    const double pit = entered.pitDiameter;
    if (!UGeneratorSupport::IsPositive(outer) || !UGeneratorSupport::IsPositive(ring) ||
        !UGeneratorSupport::IsPositive(pit) || !UGeneratorSupport::IsPositive(angleStep)) {
        return UGeneratorSupport::Refuse(txt_GeneratorNotPositive);
    }
    if (!(pit < outer && pit <= ring && ring <= outer)) {
        return UGeneratorSupport::Refuse(txt_GeneratorTurntableSizes);
    }
    const int tracks = TrackCount(angleStep);
    if (!UGeneratorSupport::HasRoomFor(element, kFixedComponents + tracks)) {
        return false;
    }
    const double m = outer / 2.0;
    const double length = (outer - pit) / 2.0;
    for (const double diameter : {pit, ring}) {
        auto circle = UGeneratorSupport::NewCircle(diameter / 2.0, kCircleThickness);
        circle->SetCenter(m, m);
        UGeneratorSupport::Append(element, std::move(circle));
    }
    for (int k = 0; k < tracks; ++k) {
        const double theta = double(k) * angleStep;
        auto straight = UGeneratorSupport::NewStraight(0.0, 0.0, length, theta, *track, false, true);
        // Joint 0 on the pit circle, the track pointing outwards.
        CPoint start(m, length, 0.0);
        start.Rotate(m, m, theta + 90.0);
        straight->SetJointPos(0, start.x, start.y);
        UGeneratorSupport::Append(element, std::move(straight));
    }
    auto bridge = UGeneratorSupport::NewStraight(0.0, 0.0, pit, 0.0, *track, false, false);
    bridge->SetJointPos(0, length, m);
    UGeneratorSupport::Append(element, std::move(bridge));
    for (const double side : {-kEdgeOffset, kEdgeOffset}) {
        auto edge = UPolyFactory::Line(pit, kEdgeThickness);
        edge->MoveItemBy(length, m + side * track->gauge);
        UGeneratorSupport::Append(element, std::move(edge));
    }
    if (UGeneratorSupport::KeepValues()) {
        mValues = entered;
    }
    return true;
}
