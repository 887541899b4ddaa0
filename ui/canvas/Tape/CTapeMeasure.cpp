/*
 * Runs one tape measurement at a time through a single shared instance. HandleStartPoint fixes the
 * start and puts a new pane into the canvas, HandleEndPoint moves the end and does nothing without
 * a pane, and EndMeasurement takes the pane out and forgets both joints. Mouse points arrive in
 * image pixels and are divided by the worksheet's zoom, while joint positions are already in
 * layout units and are used as they are. The joints are plain pointers that this class does not
 * own.
 */
#include "ui/canvas/Tape/CTapeMeasure.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Stock/UElementNameDescriptionHelper.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CRect/DRect.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LView.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/ISoundPlayer.h"
#include "platform/system/services/IStatusText.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Tape/CTapeMeasurePane.h"

namespace
{
std::unique_ptr<CTapeMeasure> sInstance;

double WorksheetZoom()
{
    // Callers divide by this value, so without a worksheet it is 1, not 0.
    const CWorksheet* worksheet = EData.edWorksheet.get();
    return worksheet != nullptr ? worksheet->GetZoomFactor() : 1.0;
}

const CCompositeItemGeometry* ElementOf(const CJoint* joint)
{
    return joint != nullptr && joint->GetOwner() != nullptr ? joint->GetOwner()->GetElement() : nullptr;
}
} // namespace

CTapeMeasure& CTapeMeasure::Instance()
{
    if (!sInstance) {
        // The constructor is private, so std::make_unique could not call it.
        sInstance.reset(new CTapeMeasure);
        CErr::CheckNull(sInstance.get(), __PRETTY_FUNCTION__, "Failed to construct CTapeMeasure singleton member");
    }
    return *sInstance;
}

void CTapeMeasure::ResetForTesting()
{
    sInstance.reset();
}

CTapeMeasure::~CTapeMeasure()
{
    EndMeasurement();
}

void CTapeMeasure::HandleStartPoint(const CPoint& imagePoint, std::uint16_t modifiers)
{
    mSnapping = (modifiers & cmdKey) == 0;
    StatusText::Get().Print(MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(txt_TapeStarted)));
    CWSJointsManager* joints = CWSJointsManager::Instance();
    if (joints != nullptr) {
        // The radius lives in the shared joints manager and may still be the track gauge set by
        // the last measurement, so it is put back before the search.
        joints->SetSnapRadius(kDefaultGauge);
    }
    if (mPane) {
        // This clears both joints too, so it has to come before the new start joint is stored.
        EndMeasurement();
    }
    mStartJoint = mSnapping && joints != nullptr ? joints->FindJointClosestToPoint(imagePoint) : nullptr;

    const double zoom = WorksheetZoom();
    CPoint start(imagePoint.x / zoom, imagePoint.y / zoom, 0.0);
    if (mStartJoint != nullptr) {
        // A joint brings its own height along, while a free point has height 0; the Z difference
        // in the read-out depends on this.
        start = mStartJoint->GetAbsolutePos();
        if (const CCompositeItemGeometry* element = ElementOf(mStartJoint)) {
            std::string name;
            std::string description;
            UElementNameDescriptionHelper::GetNameAndDescription(element, UUnits::GetPreferredUnit(), name,
                                                                 description);
            StatusText::Get().Print(
                MacRoman::ToUtf8(VKUStr::FormatIndString(txt_TapeStartJoint, name.c_str(), description.c_str())));
        }
        SoundPlayer::Get().Play(kSndTapeSnap);
    }

    mPane = std::make_unique<CTapeMeasurePane>(mStartJoint != nullptr);
    CErr::CheckNull(mPane.get(), "void CTapeMeasure::HandleStartPoint(CPoint, const EventModifiers&)",
                    "Failed to create CTapeMeasurePane");
    // The canvas keeps its overlay pane last: the tape goes below it.
    if (EData.edCanvas != nullptr) {
        EData.edCanvas->AddSubPane(mPane.get());
        EData.edCanvas->Refresh();
    }
    // The pane works out its frame within its superview, so it has to be in the canvas by now.
    mPane->SetStartPoint(start);
    mEndJoint = nullptr;
}

void CTapeMeasure::HandleEndPoint(const CPoint& imagePoint, std::uint16_t modifiers)
{
    CWSJointsManager* joints = CWSJointsManager::Instance();
    if (!mPane || joints == nullptr) {
        return;
    }
    double gauge = kDefaultGauge;
    // The snap radius follows the first track of the element the tape starts on; a free start, or
    // an element without a track, keeps the default gauge.
    if (const CCompositeItemGeometry* element = ElementOf(mStartJoint)) {
        if (const CBasicItemGeometry* track = element->GetFirstTrackBIG()) {
            gauge = track->GetGauge();
        }
    }
    joints->SetSnapRadius(gauge);
    mSnapping = (modifiers & cmdKey) == 0;
    mPane->SetLabelLeft((modifiers & optionKey) != 0);
    mPane->SetShowComponents((modifiers & shiftKey) != 0);

    const double zoom = WorksheetZoom();
    if (mEndJoint != nullptr) {
        // The end stays on its joint until the joint leaves the square of a quarter of the
        // snap radius around the mouse.
        joints->SetSnapRadius(gauge / 4.0);
        DRect area;
        joints->GetSnapArea(area, imagePoint);
        // The full radius is put back at once, so that it holds after the early return as well as
        // for the search below.
        joints->SetSnapRadius(gauge);
        const CPoint& at = mEndJoint->GetAbsolutePos();
        // The area is compared in image pixels, so the joint's position is scaled up first: 150 at
        // zoom 2 lies at 300.
        const double h = at.x * zoom;
        const double v = at.y * zoom;
        if (h >= area.left && h <= area.right && v >= area.top && v <= area.bottom) {
            // Setting the same end again is not idle: it redraws the tape and renews the read-out,
            // which is how a change of the option or shift key shows while the end stays put.
            mPane->SetEndPoint(mPane->GetEndPoint());
            return;
        }
        SoundPlayer::Get().Play(kSndTapeUnsnap);
    }

    mEndJoint = mSnapping ? joints->FindJointClosestToPoint(imagePoint) : nullptr;
    CPoint end(imagePoint.x / zoom, imagePoint.y / zoom, 0.0);
    // The start's own joint does not count as an end, otherwise a short drag would snap back to
    // length 0.
    if (mEndJoint == nullptr || mEndJoint == mStartJoint) {
        mEndJoint = nullptr;
        mPane->SetEndSnapped(false);
    } else {
        end = mEndJoint->GetAbsolutePos();
        mPane->SetEndSnapped(true);
        SoundPlayer::Get().Play(kSndTapeSnap);
    }
    mPane->SetEndPoint(end);
}

void CTapeMeasure::EndMeasurement()
{
    if (mPane) {
        mPane->Refresh();
        if (LView* canvas = mPane->GetSuperView()) {
            // The canvas was given a bare pointer, so it must let go of the pane before reset
            // deletes it.
            canvas->RemoveSubPane(mPane.get());
        }
        mPane.reset();
    }
    mStartJoint = nullptr;
    mEndJoint = nullptr;
}

void CTapeMeasure::ZoomChanged()
{
    if (mPane) {
        mPane->SetZoom(WorksheetZoom());
    }
}
