#pragma once

// What both element fuzz targets do with an element that was read: measure, turn, draw and
// hit-test it, and check that its raw block reads back. Alerts are counted
// instead of printed, and layer names resolve to one layer.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerNameResolver.h"
#include "Source/Utilities/Geometry/CCIGHitDetection.h"
#include "platform/framework/CRecordingDrawPort.h"
#include "platform/system/services/IAlertService.h"

#include <cstdlib>
#include <vector>

namespace ElementFuzz
{
inline void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

class CCountingAlerts : public IAlertService
{
public:
    void ShowAlert(EAlertLevel, const std::string&, const std::string&) override { ++count; }
    bool AskOKCancel(const std::string&, const std::string&) override { return false; }
    bool AskWithButtons(const std::string&, const std::string&, const std::string&, const std::string&) override
    {
        return false;
    }
    int count = 0;
};

class COneLayer : public CLayerNameResolver
{
public:
    CLayer* GetLayer(const char*) override { return &mLayer; }

private:
    CLayer mLayer{"Layer"};
};

// Installs both for the process.
inline CCountingAlerts& Setup()
{
    static CCountingAlerts alerts;
    static COneLayer layers;
    AlertService::Install(&alerts);
    CLayer::ConfigureLayerNameResolver(&layers);
    return alerts;
}

inline std::vector<std::uint8_t> Raw(const CCompositeItemGeometry& e)
{
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(e.GetParameterRawSize()));
    Require(e.GetParameterAsRaw(raw.data()) == raw.data() + raw.size());
    return raw;
}

// The raw block of e read back; it must read whole.
inline std::vector<std::uint8_t> Pasted(const CCompositeItemGeometry& e)
{
    const std::vector<std::uint8_t> raw = Raw(e);
    CRawBlockReader reader(raw.data(), raw.size());
    CCompositeItemGeometry pasted(reader);
    Require(!reader.Failed() && reader.Remaining() == 0);
    return Raw(pasted);
}

inline void Exercise(CCompositeItemGeometry& e)
{
    // Pasting gives the components the first one's mid-rail flag; after that it is exact.
    const std::vector<std::uint8_t> once = Pasted(e);
    CRawBlockReader reader(once.data(), once.size());
    CCompositeItemGeometry pasted(reader);
    Require(Pasted(pasted) == once);

    CRecordingDrawPort port;
    StDrawPortSetter current(&port);
    DRect box;
    e.CalcBoundingBox(box, 0.5);
    CPoint centre;
    e.GetCenterPt(centre, 1.0);
    std::vector<CJoint*> joints;
    e.GetJoints(joints, true, true);
    e.GetTrackLength(0);
    CDrawingOptions options(0x1FF, true);
    e.PaintComponents({10.0, 10.0, 0.0}, 0.5, options);
    e.FrameComponents({10.0, 10.0, 0.0}, 0.5, options, true);
    e.DrawInRect({0, 0, 60, 80}, CPoint::ZeroPos, 0.5, 1, nullptr);
    CCIGHitDetection(&e, 0x69).IsHit(5.0, 5.0, 1.0);
    e.SetAngle(e.GetAngle() + 30.0);
    e.AlignComponentsLeftTop(nullptr);
}
} // namespace ElementFuzz
