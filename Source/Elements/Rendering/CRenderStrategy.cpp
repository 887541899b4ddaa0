/*
 * Dispatches one component to the renderer slot that matches its GetType() code. The code picks
 * both the slot and the class to cast to, and Hand makes the call when the slot is filled and the
 * cast succeeds. Position, zoom, angle, grade and options pass through unchanged.
 */
#include "Source/Elements/Rendering/CRenderStrategy.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/Elements/Rendering/CCurveRenderer.h"
#include "Source/Elements/Rendering/CFlextrackRenderer.h"
#include "Source/Elements/Rendering/COvalRenderer.h"
#include "Source/Elements/Rendering/CPolyRenderer.h"
#include "Source/Elements/Rendering/CStraightRenderer.h"
#include "Source/Elements/Rendering/CTextRenderer.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

namespace
{
// The renderer, when there is one, gets the component as its own class.
template <typename Component, typename Renderer>
void Hand(Renderer* renderer, CBasicItemGeometry& component, const CPoint& position, double zoom, double angle,
          const CGradeVector& grade, const CDrawingOptions& options)
{
    // Casting the address rather than the reference makes a mismatch between type code and real
    // class yield null instead of throwing std::bad_cast.
    auto* typed = dynamic_cast<Component*>(&component);
    // An empty slot or a failed cast ends here without an alert.
    if (renderer && typed) {
        renderer->Render(*typed, position, zoom, angle, grade, options);
    }
}
} // namespace

void CRenderStrategy::RenderComponent(CBasicItemGeometry* component, const CPoint& position, double zoom, double angle,
                                      const CGradeVector& grade, const CDrawingOptions& options)
{
    // A null component is skipped silently, before GetType() would dereference it.
    if (!component) {
        return;
    }
    switch (component->GetType()) {
    case CBasicItemGeometry::kStraight:
        // The component class must be spelled out because the base reference cannot supply it; the
        // renderer class is deduced from the slot.
        Hand<CStraightBIG>(mStraightRenderer, *component, position, zoom, angle, grade, options);
        break;
    case CBasicItemGeometry::kCurve:
        Hand<CCurveBIG>(mCurveRenderer, *component, position, zoom, angle, grade, options);
        break;
    case CBasicItemGeometry::kPoly:
        Hand<CPolyBIG>(mPolyRenderer, *component, position, zoom, angle, grade, options);
        break;
    case CBasicItemGeometry::kText:
        Hand<CTextBIG>(mTextRenderer, *component, position, zoom, angle, grade, options);
        break;
    case CBasicItemGeometry::kOval:
        Hand<COvalBIG>(mOvalRenderer, *component, position, zoom, angle, grade, options);
        break;
    case CBasicItemGeometry::kFlexTrack:
        Hand<CFlexTrackBIG>(mFlextrackRenderer, *component, position, zoom, angle, grade, options);
        break;
    // A new type code needs its own case even where no strategy renders it, or it raises this
    // alert.
    default:
        VKUAlerts::ShowInternalError("Cannot render element:\rUnknown type.");
        break;
    }
}
