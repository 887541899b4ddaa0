#pragma once

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/IPointEditCanvas.h"

#include <cmath>
#include <string>
#include <vector>

// The canvas around one element pane, installed while it lives: moving the pane moves the
// element, the registry holds the joints a test puts into it, and every call is listed.
class CFakePointEditCanvas : public IPointEditCanvas
{
public:
    explicit CFakePointEditCanvas(CCompositeItemGeometry* shown = nullptr) : element(shown)
    {
        PointEditCanvas::Install(this);
    }
    ~CFakePointEditCanvas() override { PointEditCanvas::Install(nullptr); }
    CFakePointEditCanvas(const CFakePointEditCanvas&) = delete;
    CFakePointEditCanvas& operator=(const CFakePointEditCanvas&) = delete;

    double GetZoom() override { return zoom; }
    void RefreshPane(CDDItem*) override { calls.push_back("refresh"); }
    void MovePaneBy(CDDItem*, double dx, double dy) override
    {
        calls.push_back("move");
        if (element) {
            CPoint p = element->GetPosition();
            p.MoveBy(dx, dy, 0.0);
            element->SetPosition(p);
        }
    }
    void ResizePaneFrame(CDDItem*, const SRect32& box) override
    {
        calls.push_back("resize");
        frame = box;
    }
    void DisconnectPaneJoints(CDDItem*) override { calls.push_back("disconnect"); }
    void SnapCloseJoints() override { calls.push_back("snap"); }
    // A joint is close when its pixel position lies within snapRadius pixels either way.
    void FindAllJointsCloseToPoint(const CPoint& pixel, std::vector<CJoint*>& out) override
    {
        for (CJoint* j : joints) {
            const CPoint& p = j->GetAbsolutePos();
            if (std::fabs(p.x * zoom - pixel.x) <= snapRadius && std::fabs(p.y * zoom - pixel.y) <= snapRadius) {
                out.push_back(j);
            }
        }
    }

    CCompositeItemGeometry* element;
    double zoom = 1.0;
    double snapRadius = 8.0;
    std::vector<CJoint*> joints;
    std::vector<std::string> calls;
    SRect32 frame;
};
