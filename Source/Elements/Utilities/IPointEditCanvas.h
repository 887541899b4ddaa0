#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/TService.h"

#include <vector>

class CDDItem;
class CJoint;
class CPoint;

// What editing the points of a polygon or flex track asks of the worksheet around the
// element: its pane and the registry of the open worksheet's joints. The default acts on
// the open worksheet (EData) and its joint registry; tests install a fake.
class IPointEditCanvas
{
public:
    virtual ~IPointEditCanvas() = default;
    // The worksheet's zoom in pixels per millimetre.
    virtual double GetZoom() = 0;
    virtual void RefreshPane(CDDItem* pane) = 0;
    // Moves pane and element by millimetres without a position tooltip.
    virtual void MovePaneBy(CDDItem* pane, double dx, double dy) = 0;
    // Sizes the pane's frame to a box of the element in pixels (with the pane's margins).
    virtual void ResizePaneFrame(CDDItem* pane, const SRect32& box) = 0;
    // Disconnects every connected joint of the pane's element.
    virtual void DisconnectPaneJoints(CDDItem* pane) = 0;
    // Connects the free joints of the worksheet that lie on each other, quietly.
    virtual void SnapCloseJoints() = 0;
    // Appends every registered joint, open or connected, whose snap area holds the pixel
    // point, in registration order.
    virtual void FindAllJointsCloseToPoint(const CPoint& pixel, std::vector<CJoint*>& out) = 0;
};

// The element pane itself (a null pane is left alone), the open worksheet's zoom (1 without
// one) and the joint registry.
class CWorksheetPointEditCanvas : public IPointEditCanvas
{
public:
    double GetZoom() override;
    void RefreshPane(CDDItem* pane) override;
    void MovePaneBy(CDDItem* pane, double dx, double dy) override;
    void ResizePaneFrame(CDDItem* pane, const SRect32& box) override;
    void DisconnectPaneJoints(CDDItem* pane) override;
    void SnapCloseJoints() override;
    void FindAllJointsCloseToPoint(const CPoint& pixel, std::vector<CJoint*>& out) override;
};

using PointEditCanvas = TService<IPointEditCanvas, CWorksheetPointEditCanvas>;
