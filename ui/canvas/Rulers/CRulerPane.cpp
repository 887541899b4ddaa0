/*
 * Draws a ruler that follows the scrolling of another view. Its layout gives only that view's id,
 * so FinishCreate must run once the superview holds the view, or SetLinkedView must supply it;
 * until then only the plain background appears. At each drawing the scroll position, origin
 * offset, unit and zoom are packed into a draw info, and URuler does the marks and labels.
 */
#include "ui/canvas/Rulers/CRulerPane.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/IDrawPort.h"
#include "platform/framework/LView.h"
#include "platform/framework/StColorPenState.h"
#include "platform/framework/URect32.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/MacTypes.h"
#include "ui/canvas/Rulers/URuler.h"

#include <cmath>
#include <cstdio>

CRulerPane::CRulerPane(const SPaneInfo& paneInfo, const SRulerPaneInfo& rulerInfo) : LPane(paneInfo), mInfo(rulerInfo)
{
}

void CRulerPane::RegisterClass()
{
    std::vector<SAttributeDef> attributes{
        {"linkedView", EAttributeType::PaneRef},
        {"orientation", EAttributeType::Integer, 0, 1},
        {"cornerSize", EAttributeType::Integer, 0, 32767},
        {"corner", EAttributeType::Boolean},
    };
    // The attribute names read here must match those declared above.
    URegistrar::RegisterPaneClass(kClassID, std::move(attributes), [](const SResourceObject& o, const SCreateContext&) {
        const SRulerPaneInfo info{o.Number("linkedView"), o.Number("orientation"), o.Number("cornerSize"),
                                  o.Flag("corner", false) ? 1 : 0};
        return std::make_unique<CRulerPane>(o.paneInfo, info);
    });
}

void CRulerPane::FinishCreate()
{
    LView* super = GetSuperView();
    if (!super) {
        return;
    }
    // The cast gives null when the id is not found or belongs to a pane that is not a view, and
    // DrawSelf then leaves out the scale.
    mLinkedView = dynamic_cast<LView*>(super->FindPaneByID(mInfo.linkedViewID));
}

bool CRulerPane::SetZoom(double zoom)
{
    // The finite test comes first because a NaN would pass the comparison with 0.00001; the zoom
    // is later a divisor when positions become millimetres.
    if (!std::isfinite(zoom) || std::fabs(zoom) < 0.00001) {
        char text[96];
        std::snprintf(text, sizeof text, "Illegal zoom factor for ruler pane (%.5f)", zoom);
        CErr::MinorError(paramErr, __PRETTY_FUNCTION__, text);
        return false;
    }
    mZoom = zoom;
    Refresh();
    return true;
}

void CRulerPane::DrawSelf()
{
    IDrawPort* port = UDrawPort::Current();
    SRect32 frame;
    if (!port || !CalcLocalFrameRect(frame)) {
        return;
    }
    const SRect32 savedClip = port->GetClipRect();
    // Label boxes reach beyond the ruler's frame, so clipping to it keeps the text off
    // neighbouring panes; the old clip is put back at the end.
    port->SetClipRect(URect32::Intersection(frame, savedClip));
    {
        StColorPenState saved(*port);
        port->RGBBackColor(URuler::kBackground);
        port->EraseRect(frame);
    }
    if (mLinkedView) {
        const SPoint32 scroll = mLinkedView->GetScrollPosition();
        // The image pixel at the start of the ruler, counted from the zero mark: scrolled by 50
        // with an offset of 20 gives 30, and unscrolled it gives -20.
        const int origin = (IsVertical() ? scroll.v : scroll.h) - mOriginOffset;
        const double tickValue = URuler::CalculateTickVal(mUnit);
        SRect32 rulerFrame = frame;
        if (mInfo.cornerFlag) {
            rulerFrame.top += kCornerInset;
        }
        SRulerDrawInfo info;
        URuler::InitDrawInfo(info, rulerFrame, nullptr, mUnit, mZoom, origin,
                             IsVertical() ? URuler::kVertical : URuler::kHorizontal, "Lucida Grande", 9);
        URuler::DrawRuler(info, tickValue);
        if (mInfo.cornerFlag) {
            // Has to follow DrawRuler, which erases its own frame and would wipe the part of a
            // corner larger than the 16 pixel inset.
            URuler::DrawCorner(
                info, SRect32{frame.top, frame.left, frame.top + mInfo.cornerSize, frame.left + mInfo.cornerSize},
                true);
        }
    }
    port->SetClipRect(savedClip);
}
