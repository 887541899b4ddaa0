/*
 * Counts an element's straights, curves and joints, and picks elements out of a list by those
 * counts. Count gathers the numbers, a sort key and the track length into one record, and the
 * extraction then works on records alone. The overload for plain element pointers builds the
 * records, runs the same extraction and writes both lists back. Records are snapshots, so an
 * element changed after Count needs a new record.
 */
#include "Source/Elements/Utilities/UComponentCounts.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>

namespace
{
template <typename Test> int CountComponents(const CCompositeItemGeometry* e, Test test)
{
    int count = 0;
    // Testing e in the loop condition makes a null element count as 0.
    for (int i = 0; e && i < e->GetNumberOfBIGs(); ++i) {
        const CBasicItemGeometry* component = e->GetBIGAtIndex(i);
        if (component && test(component)) {
            ++count;
        }
    }
    return count;
}
} // namespace

int UComponentCounts::GetNumberOfStraightComponents(const CCompositeItemGeometry* e)
{
    return CountComponents(e, [](const CBasicItemGeometry* c) {
        // Flexible tracks derive from the polygon class, not from the straight one, so they need a
        // cast of their own.
        return dynamic_cast<const CStraightBIG*>(c) || dynamic_cast<const CFlexTrackBIG*>(c);
    });
}

int UComponentCounts::GetNumberOfCurveComponents(const CCompositeItemGeometry* e)
{
    return CountComponents(e, [](const CBasicItemGeometry* c) { return dynamic_cast<const CCurveBIG*>(c) != nullptr; });
}

int UComponentCounts::GetNumberOfJoints(CCompositeItemGeometry* e)
{
    if (!e) {
        return 0;
    }
    std::vector<CJoint*> joints;
    e->GetJoints(joints, true, false);
    return static_cast<int>(joints.size());
}

UComponentCounts::tCountedElement UComponentCounts::Count(CCompositeItemGeometry* e)
{
    // The element must not be null here, although the counting functions accept null. The values
    // follow the field order of tCountedElement; straights, curves and joints are all int, so
    // swapping them would still compile.
    return {e,
            VKUStr::SortKey(e->GetName()),
            GetNumberOfStraightComponents(e),
            GetNumberOfCurveComponents(e),
            GetNumberOfJoints(e),
            e->GetTrackLength(0)};
}

int UComponentCounts::ExtractByComponentCounts(std::vector<CCompositeItemGeometry*>& input,
                                               std::vector<CCompositeItemGeometry*>& output, int straights, int curves,
                                               int joints)
{
    std::vector<tCountedElement> counted;
    counted.reserve(input.size());
    for (CCompositeItemGeometry* e : input) {
        counted.push_back(Count(e));
    }
    std::vector<tCountedElement> moved;
    const int count = ExtractByComponentCounts(counted, moved, straights, curves, joints);
    input.clear();
    // The input is rebuilt from what was left over, so it comes back sorted by name even when
    // nothing matched.
    for (const tCountedElement& c : counted) {
        input.push_back(c.element);
    }
    for (const tCountedElement& c : moved) {
        output.push_back(c.element);
    }
    return count;
}

int UComponentCounts::ExtractByComponentCounts(std::vector<tCountedElement>& input,
                                               std::vector<tCountedElement>& output, int straights, int curves,
                                               int joints)
{
    const auto byName = [](const tCountedElement& a, const tCountedElement& b) { return a.nameKey < b.nameKey; };
    // Repeated extractions find the input sorted already.
    if (!std::is_sorted(input.begin(), input.end(), byName)) {
        // The sort is not stable: elements with equal name keys may end up in either order.
        std::sort(input.begin(), input.end(), byName);
    }
    const auto matches = [&](const tCountedElement& e) {
        // Straights 1, curves 0 and joints -1 take an element with one straight and no curve,
        // however many joints it has.
        return (straights == -1 || e.straights == straights) && (curves == -1 || e.curves == curves) &&
               (joints == -1 || e.joints == joints);
    };
    // Matches go straight to the output and the rest closes up in place: a sort of many
    // elements runs eleven extractions, which must not each allocate the library anew.
    const std::size_t first = output.size();
    // Marks the slot for the next record that stays. With A, B, C where only B matches, A stays
    // put, C moves into B's slot, and the erase below drops the last slot.
    auto kept = input.begin();
    for (auto e = input.begin(); e != input.end(); ++e) {
        if (matches(*e)) {
            output.push_back(std::move(*e));
        } else {
            // Until the first match both iterators are equal, and moving a record onto itself
            // could lose its name key.
            if (kept != e) {
                *kept = std::move(*e);
            }
            ++kept;
        }
    }
    input.erase(kept, input.end());
    // Sorts just the records added by this call; what output held before keeps its place.
    std::sort(output.begin() + static_cast<std::ptrdiff_t>(first), output.end(),
              [](const tCountedElement& a, const tCountedElement& b) { return a.trackLength > b.trackLength; });
    const int count = static_cast<int>(output.size() - first);
    return count;
}
