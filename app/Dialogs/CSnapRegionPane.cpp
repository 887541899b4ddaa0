#include "app/Dialogs/CSnapRegionPane.h"

#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/URegistrar.h"

#include <cmath>
#include <vector>

namespace
{
constexpr std::int32_t kNarrowing = 30;
constexpr std::int32_t kFadeSteps = 19;
constexpr RGBColor kPieceColor{0x2200, 0x4400, 0x6600};
constexpr RGBColor kYellow{0xFC00, 0xF37D, 0x052F}; // the old platform's standard yellow
constexpr RGBColor kCircleFrame{0x8800, 0x8800, 0x3000};

RGBColor Grey(std::uint16_t value)
{
    return RGBColor{value, value, value};
}
} // namespace

CSnapRegionPane::CSnapRegionPane(const SPaneInfo& paneInfo) : LPane(paneInfo), mPiece(std::make_unique<CStraightBIG>())
{
    const double gauge = URailConstants::GetModelScaleTW(kModelScaleH0);
    mPiece->SpecifyStraightGeometry(0.0, 0.0, 175.0, 0.0, gauge, 2.0 * gauge, true, true);
}

CSnapRegionPane::~CSnapRegionPane() = default;

void CSnapRegionPane::RegisterClass()
{
    URegistrar::RegisterPaneClass(kClassID, {}, [](const SResourceObject& object, const SCreateContext&) {
        return std::make_unique<CSnapRegionPane>(object.paneInfo);
    });
}

std::int32_t CSnapRegionPane::SnapSizeForItem(std::int32_t item)
{
    constexpr std::int32_t kSizes[] = {25, 50, 100, 150, 200, 250};
    return item >= 1 && item <= 6 ? kSizes[item - 1] : 0;
}

void CSnapRegionPane::ListenToMessage(MessageT message, void* ioParam)
{
    if (message != msg_SnapSize || ioParam == nullptr) {
        return;
    }
    const std::int32_t size = SnapSizeForItem(*static_cast<const std::int32_t*>(ioParam));
    if (size == 0) {
        return; // not an item of the popup: keep what is shown
    }
    mSnapSize = size;
    Refresh();
}

double CSnapRegionPane::SnapRadius() const
{
    return mPiece->GetGauge() * (mSnapSize / 100.0) * kZoom;
}

void CSnapRegionPane::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (port == nullptr || !CalcLocalFrameRect(frame)) {
        return;
    }
    StColorPenState saved(*port);
    port->PenNormal();
    port->EraseRect(frame);
    const SRect32 narrowed{frame.top, frame.left + kNarrowing, frame.bottom, frame.right - kNarrowing};

    DRect box;
    mPiece->CalcBoundingBox(box, kZoom, 0.0);
    const CPoint origin(narrowed.left + (narrowed.Width() - (box.right - box.left)) / 2.0 - box.left,
                        narrowed.top + (narrowed.Height() - (box.bottom - box.top)) / 2.0 - box.top, 0.0);
    std::vector<CJoint*> joints;
    mPiece->GetScaledJoints(CPoint(), kZoom, 0.0, CGradeVector(), joints);
    if (joints.size() >= 2) {
        const CPoint end = joints[1]->GetAbsolutePos();
        mJointPoint =
            SPoint32{std::int32_t(std::lround(origin.x + end.x)), std::int32_t(std::lround(origin.y + end.y))};
    }

    // Drawn over and over, each time wiping a shorter strip at the left: the piece fades in.
    CDrawingOptions options(CDrawingOptions::kDefaultTrackStyle & ~CDrawingOptions::kTrackMarks, true);
    options.fillColor = kPieceColor;
    for (std::int32_t i = 1; i <= kFadeSteps; ++i) {
        port->PenNormal();
        port->PenMode(EPenMode::Blend);
        port->OpColor(Grey(0x1100));
        port->RGBForeColor(kPieceColor);
        mPiece->Paint(origin, kZoom, 0.0, options);
        port->PenMode(EPenMode::Blend);
        port->RGBForeColor(kPieceColor);
        mPiece->Frame(origin, kZoom, 0.0, options, false);
        port->PenNormal();
        port->EraseRect(SRect32{frame.top, frame.left, frame.bottom, narrowed.left + kFadeSteps + 1 - i});
    }
    port->PenNormal();
    port->RGBForeColor(RGBColor{0, 0, 0});
    mPiece->DrawTrackMarks(origin, kZoom, 0.0);

    const double radius = SnapRadius();
    const double cx = mJointPoint.h + 1;
    const double cy = mJointPoint.v + 1;
    const SRect32 circle{std::int32_t(std::lround(cy - radius)), std::int32_t(std::lround(cx - radius)),
                         std::int32_t(std::lround(cy + radius)), std::int32_t(std::lround(cx + radius))};
    port->PenNormal();
    port->PenMode(EPenMode::Blend);
    port->OpColor(Grey(0x8800));
    port->RGBForeColor(kYellow);
    port->PaintOval(circle);
    port->PenNormal();
    port->RGBForeColor(kCircleFrame);
    port->FrameOval(circle);
}
