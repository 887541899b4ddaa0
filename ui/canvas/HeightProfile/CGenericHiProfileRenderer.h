#pragma once

#include "foundation/CPoint/CPoint.h"
#include "platform/system/MacTypes.h"

#include <vector>

class CBasicItemGeometry;
class CDrawingOptions;
class CGradeVector;
class CHiProfileRenderOptions;
class IDrawPort;

// What every height-profile renderer shares: a track component's centre line drawn from
// the side, its height as the vertical coordinate.
class CGenericHiProfileRenderer
{
public:
    // Distance of height 0 above the pane's bottom edge, in pixels.
    static constexpr double kBaseOffset = 2.5;

    virtual ~CGenericHiProfileRenderer() = default;

    // A wide edge line (red when selected), then a narrower one in the element's colour.
    virtual void RenderTrackComponent(CBasicItemGeometry& component, const CPoint& position, double zoom, double angle,
                                      const CGradeVector& grade, const CDrawingOptions& options);
    virtual void DrawPolyline(const CPoint& position, double horizontalScale, double verticalScale,
                              const CHiProfileRenderOptions& context, IDrawPort& port,
                              const std::vector<CPoint>& points, double lineWidth);
    virtual void SetStrokeColor(IDrawPort& port, const RGBColor& colour, double brightness);
};
