/*
 * Copies the measurements of an element's components and writes them back later. The constructor
 * stores one entry per component in index order, and Restore walks the same indices, so the two
 * match only while the components keep their order. What is saved beyond the offsets depends on
 * the component's class, and Restore makes the same distinction.
 */
#include "ui/canvas/Editors/CShapeSnapshot.h"

#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

#include <algorithm>

CShapeSnapshot::CShapeSnapshot(const CCompositeItemGeometry& element) : mPosition(element.GetPosition())
{
    for (int i = 0; i < element.GetNumberOfBIGs(); ++i) {
        const CBasicItemGeometry* component = element.GetBIGAtIndex(i);
        SComponent saved;
        saved.xOffset = component->GetItemXOffset();
        saved.yOffset = component->GetItemYOffset();
        if (const auto* polygon = dynamic_cast<const CPolyBIG*>(component)) {
            saved.points = polygon->GetPoints();
            saved.closed = polygon->GetPolyCloseFlag();
            saved.subType = polygon->GetPolySubType();
        } else if (const auto* oval = dynamic_cast<const COvalBIG*>(component)) {
            saved.radiusX = oval->GetRadX();
            saved.radiusY = oval->GetRadY();
        }
        // Components that are neither polygon nor oval get an entry too, with offsets alone;
        // skipping them would shift the later indices.
        mComponents.push_back(std::move(saved));
    }
}

void CShapeSnapshot::Restore(CCompositeItemGeometry& element) const
{
    // The smaller count keeps both lists within bounds if the number of components has changed
    // since the snapshot.
    const int count = std::min(element.GetNumberOfBIGs(), static_cast<int>(mComponents.size()));
    for (int i = 0; i < count; ++i) {
        CBasicItemGeometry* component = element.GetBIGAtIndex(i);
        const SComponent& saved = mComponents[static_cast<std::size_t>(i)];
        if (auto* polygon = dynamic_cast<CPolyBIG*>(component)) {
            polygon->SetPolyCloseFlag(saved.closed);
            polygon->SetPolySubType(saved.subType);
            polygon->SetPoints(saved.points);
        } else if (auto* oval = dynamic_cast<COvalBIG*>(component)) {
            // Only the horizontal radius has a setter; the vertical one follows by the ratio.
            if (oval->GetRadY() != 0.0 && oval->GetRadY() != saved.radiusY) {
                // With 10 saved and 20 now the factor is 0.5. A present radius of 0 is left out
                // above, as it would be the divisor.
                oval->Scale(saved.radiusY / oval->GetRadY(), false);
            }
            oval->SetRadX(saved.radiusX);
        }
        // Offsets are written after the shape calls, so the saved values stand whatever those
        // calls did to them.
        component->SetItemXOffset(saved.xOffset);
        component->SetItemYOffset(saved.yOffset);
    }
    element.SetPosition(mPosition);
}
