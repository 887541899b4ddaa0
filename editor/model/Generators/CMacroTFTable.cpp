/*
 * Builds a transfer table: two rectangles, pairs of approach tracks, a bridge and its edge lines.
 * Build checks everything first, then derives the offsets x0 and y0, from which all parts inside
 * the outline are placed. The order of the Append calls fixes the order of the components.
 */
#include "editor/model/Generators/CMacroTFTable.h"

#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/Generators/UGeneratorSupport.h"
#include "editor/model/Generators/UPolyFactory.h"
#include "editor/model/KitbenchModelIds.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

namespace
{
// Outline, pit, bridge and its two edges.
constexpr int kFixedComponents = 5;
constexpr SInt32 kOutlineThickness = 1;
constexpr SInt32 kEdgeThickness = 2;
} // namespace

CMacroTFTable& CMacroTFTable::Instance()
{
    static CMacroTFTable instance;
    return instance;
}

bool CMacroTFTable::Build(const tValues& entered, CCompositeItemGeometry& element)
{
    const auto track = UGeneratorSupport::OpenLibraryTrack();
    if (!track) {
        return false;
    }
    const SInt32 n = entered.trackCount;
    const double s = entered.trackSpacing;
    const double outer = entered.outerLength;
    const double pit = entered.pitLength;
    const double height = entered.width;
    const double g = track->gauge;
    // Tested before the sizes, which need at least one spacing between tracks.
    if (n < 2) {
        VKUAlerts::ShowAlertStr(txt_TransferTableTooFewTitle, txt_TransferTableTooFew);
        return false;
    }
    if (!UGeneratorSupport::IsPositive(s) || !UGeneratorSupport::IsPositive(outer) ||
        !UGeneratorSupport::IsPositive(pit) || !UGeneratorSupport::IsPositive(height)) {
        return UGeneratorSupport::Refuse(txt_GeneratorNotPositive);
    }
    // A track component spans two gauges across; the outer ones stay inside the outline.
    if (!(pit < outer) || !(double(n - 1) * s <= height - 2.0 * g)) {
        return UGeneratorSupport::Refuse(txt_GeneratorTransferTableSizes);
    }
    // Counted in 64 bits so that doubling a huge track count cannot overflow; 9 tracks need 23
    // components.
    if (!UGeneratorSupport::HasRoomFor(element, 2 * std::int64_t(n) + kFixedComponents)) {
        return false;
    }
    // y0 is the upper edge of the first track, one gauge before its centre line. With width 550, 9
    // tracks at 50 and a gauge of 16 it is 75 - 16 = 59. The size check above keeps it from going
    // below 0.
    const double y0 = (height - double(n - 1) * s) / 2.0 - g;
    // The strip on either side of the pit, and so the length of each approach: (400 - 340) / 2 =
    // 30.
    const double x0 = (outer - pit) / 2.0;
    UGeneratorSupport::Append(element, UPolyFactory::Rect(outer, height, kOutlineThickness));
    auto pitRect = UPolyFactory::Rect(pit, height - g, kOutlineThickness);
    pitRect->MoveItemBy(x0, g / 2.0);
    UGeneratorSupport::Append(element, std::move(pitRect));
    for (SInt32 i = 0; i < n; ++i) {
        const double y = y0 + double(i) * s;
        UGeneratorSupport::Append(element, UGeneratorSupport::NewStraight(0.0, y, x0, 0.0, *track, true, false));
        // Starts at the far side of the pit, at 340 + 30 = 370, and ends at the outline at 400.
        UGeneratorSupport::Append(element, UGeneratorSupport::NewStraight(pit + x0, y, x0, 0.0, *track, false, true));
    }
    UGeneratorSupport::Append(element, UGeneratorSupport::NewStraight(x0, y0, pit, 0.0, *track, false, false));
    // The edges lie a quarter gauge inside the bridge's two-gauge width: at 63 and 87 for y0 = 59
    // and a gauge of 16.
    for (const double edge : {0.25, 1.75}) {
        auto line = UPolyFactory::Line(pit, kEdgeThickness);
        line->MoveItemBy(x0, y0 + edge * g);
        UGeneratorSupport::Append(element, std::move(line));
    }
    if (UGeneratorSupport::KeepValues()) {
        mValues = entered;
    }
    return true;
}
