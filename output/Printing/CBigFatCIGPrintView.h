#pragma once

#include "foundation/CRect/CRect.h"
#include "foundation/CRect/DRect.h"
#include "platform/framework/LView.h"
#include "platform/framework/PanelPosition.h"
#include "platform/framework/ResourceFile.h"
#include "ui/canvas/Heights/CJointZPosPainter.h"

#include <optional>
#include <set>
#include <vector>

class CCompositeItemGeometry;

// The printed layout: the whole layout is the view's image at the print zoom, and each page
// draws the part that falls on its panel (background and grid, elements, names and height
// labels) as the canvas draws them, in printer dots. The element boxes and the height labels
// are worked out once per job and zoom.
class CBigFatCIGPrintView : public LView
{
public:
    static constexpr ClassIDT kClassID = MakeFourCharCode("BFPv");

    CBigFatCIGPrintView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    ~CBigFatCIGPrintView() override;

    // The layout's elements to print, in layout order (not owned).
    virtual void SetElements(const std::vector<CCompositeItemGeometry*>& elements);
    // Printer dots per millimetre of the layout.
    virtual void SetPrintZoom(double zoom);
    double GetPrintZoom() const { return mPrintZoom; }
    // Whether the worksheet's left and top edges are drawn (the right and bottom ones always
    // are): a printed page shows where the layout begins; an exported image, drawn as the
    // canvas shows the layout, leaves them out.
    void SetDrawsLeftTopEdges(bool draws) { mDrawsLeftTopEdges = draws; }
    // Whether names are centred where the canvas centres them: in the element's pane, which
    // lies at the element's rounded position whatever the box reaches left of or above it.
    // A page centres them in the element's box.
    void SetCentresNamesAsCanvas(bool asCanvas) { mCentresNamesAsCanvas = asCanvas; }
    // Scrolls to the panel; true when an element on a visible layer meets it (touching counts).
    virtual bool PanelHasElements(const PanelPosition& panel);

    // What the frame shows of the image (image coordinates); empty when nothing is revealed.
    CRect GetPanelImageRect() const;
    // Whether the element's box at the print zoom meets the panel rectangle (touching counts).
    bool ElementIntersectsPanel(const CCompositeItemGeometry* element, const CRect& panel);

    int GetDrawCount() const { return mDrawCount; }
    std::size_t GetDrawnElementCount() const { return mDrawnElements.size(); }

protected:
    // The part of the layout on the panel the view is scrolled to.
    void DrawSelf() override;

private:
    void DrawPanelBackground();
    void DrawElementNames(const CRect& panel);
    void DrawHeightLabels();
    // The boxes of the elements at the zoom, moved to their places; made once.
    const std::vector<CRect>& Boxes();
    static bool IsOnVisibleLayer(const CCompositeItemGeometry* element);
    // The index of the element in the vector, or -1.
    std::ptrdiff_t IndexOf(const CCompositeItemGeometry* element) const;

    std::vector<CCompositeItemGeometry*> mElements;
    std::set<CCompositeItemGeometry*> mDrawnElements;
    double mPrintZoom = 1.0;
    bool mDrawsLeftTopEdges = true;
    bool mCentresNamesAsCanvas = false;
    int mDrawCount = 0;
    std::vector<CRect> mBoxes;
    bool mBoxesMade = false;
    // The height labels of the job, at the zoom and in the style they were made for.
    struct SHeightLabels
    {
        double zoom = 0.0;
        STextStyle style;
        std::vector<CJointZPosPainter::SLabel> labels;
    };
    std::optional<SHeightLabels> mHeightLabels;
};
