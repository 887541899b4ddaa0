/*
 * Declares renderers that replace the plan view's drawing with a side view. Each class joins two
 * bases: the renderer for its component type, through which the strategy can call it, and
 * CGenericHiProfileRenderer, which is common to the whole set. The three track classes implement
 * Render in the source file, while the other three override it with an empty body.
 */
#pragma once

#include "Source/Elements/Rendering/CCurveRenderer.h"
#include "Source/Elements/Rendering/CFlextrackRenderer.h"
#include "Source/Elements/Rendering/COvalRenderer.h"
#include "Source/Elements/Rendering/CPolyRenderer.h"
#include "Source/Elements/Rendering/CStraightRenderer.h"
#include "Source/Elements/Rendering/CTextRenderer.h"
#include "ui/canvas/HeightProfile/CGenericHiProfileRenderer.h"

// The height profile's renderers, one per component type: track is drawn as its centre
// line from the side; polygons, ovals and texts have no place in a profile.

class CHiProfileStraightRenderer : public CStraightRenderer, public CGenericHiProfileRenderer
{
public:
    void Render(CStraightBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;
};

class CHiProfileCurveRenderer : public CCurveRenderer, public CGenericHiProfileRenderer
{
public:
    void Render(CCurveBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;
};

class CHiProfileFlextrackRenderer : public CFlextrackRenderer, public CGenericHiProfileRenderer
{
public:
    void Render(CFlexTrackBIG& component, const CPoint& position, double zoom, double angle, const CGradeVector& grade,
                const CDrawingOptions& options) override;
};

class CHiProfilePolyRenderer : public CPolyRenderer, public CGenericHiProfileRenderer
{
public:
    // The empty override is what keeps polygons out of the profile: the strategy still has a
    // renderer to call, and the call draws nothing.
    void Render(CPolyBIG&, const CPoint&, double, double, const CGradeVector&, const CDrawingOptions&) override {}
};

class CHiProfileOvalRenderer : public COvalRenderer, public CGenericHiProfileRenderer
{
public:
    void Render(COvalBIG&, const CPoint&, double, double, const CGradeVector&, const CDrawingOptions&) override {}
};

class CHiProfileTextRenderer : public CTextRenderer, public CGenericHiProfileRenderer
{
public:
    // Parameters stay unnamed because nothing is read from them; a text takes part in the drawing
    // pass without leaving a mark.
    void Render(CTextBIG&, const CPoint&, double, double, const CGradeVector&, const CDrawingOptions&) override {}
};
