#include "app/Toolbar/CToolbarSegment.h"

#include "app/Toolbar/CTBEnablerAttachments.h"
#include "app/Toolbar/CTBSegmentLayouter.h"
#include "app/Toolbar/CToolbarBuilder.h"
#include "app/Toolbar/CToolbarCmdControl.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LAttachable.h"
#include "platform/framework/LListener.h"
#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"
#include "ui/toolkit/toolbar/CToolbarLineWidthCtrl.h"
#include "ui/toolkit/toolbar/CToolbarRotateControl.h"

#include <string>

namespace
{
MessageT ValueMessage(std::int32_t row)
{
    return CToolbarBuilder::kFirstButtonID + row;
}

std::int16_t LabelItem(std::int32_t row)
{
    return static_cast<std::int16_t>(row + 1);
}

template <class T> std::unique_ptr<CToolbarControl> Checked(std::unique_ptr<T> control, const char* className)
{
    const std::string text = std::string("Failed to create ") + className + " instance";
    CErr::CheckNull(control.get(), __PRETTY_FUNCTION__, text.c_str());
    return control;
}
} // namespace

CToolbarSegment::CToolbarSegment(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int32_t segmentID,
                                 const std::int32_t* rows, std::int32_t iconSizeCode, LListener* listener,
                                 LAttachable* host)
    : LView(paneInfo, viewInfo), mSegmentID(segmentID), mIconSizeCode(iconSizeCode), mListener(listener), mHost(host)
{
    BuildControls(rows);
}

CToolbarSegment::~CToolbarSegment() = default;

void CToolbarSegment::BuildControls(const std::int32_t* rows)
{
    if (rows == nullptr) {
        return;
    }
    CTBSegmentHorizontalLayouter layouter(this, kMargin, kSpacing);
    for (const std::int32_t* it = rows; *it != CToolbarBuilder::kEndOfRows; ++it) {
        const std::int32_t row = *it;
        if (row < 0 || row >= kTBButtonCount) {
            continue;
        }
        const STBButtonDef& def = kTBButtonDef[std::size_t(row)];
        if (def.index != row) {
            // Built all the same: the table's order is what went wrong, not the button.
            VKUAlerts::ShowAlert(VKUAlerts::InternalErrorTitle().c_str(),
                                 "Control index %d doesn't match kTBButtonDef[%d]", static_cast<int>(row),
                                 static_cast<int>(def.index));
        }
        SRect32 frame;
        layouter.CalcNextControlFrame(frame);
        SPaneInfo pane;
        pane.paneID = CToolbarBuilder::kFirstButtonID + row;
        pane.left = frame.left;
        pane.top = frame.top;
        pane.width = frame.Width();
        pane.height = frame.Height();

        std::unique_ptr<CToolbarControl> control;
        bool listens = true;
        if (row == kColorRow) {
            control = NewToolbarColorControl(pane, row);
        } else if (row == kLineWidthRow) {
            control = NewToolbarLineWidthControl(pane, row);
        } else if (row == kRotateRow) {
            control = NewToolbarRotateControl(pane, row);
        } else if (def.command != 0) {
            control = NewCmdToolbarControl(pane, row);
            listens = false;
        } else {
            control = NewVanillaToolbarControl(pane, row, row >= tbslot_FirstTool && row <= tbslot_LastTool);
        }
        control->SetIconSizeCode(mIconSizeCode);
        CToolbarControl* button = control.get();
        AdoptSubPane(std::move(control));
        mControls.push_back(button);
        if (listens) {
            if (mListener != nullptr) {
                button->AddListener(mListener);
            }
        } else if (mHost != nullptr) {
            auto enabler = std::make_unique<CTBCmdCtrlEnablerAttachment>(button);
            CErr::CheckNull(enabler.get(), __PRETTY_FUNCTION__,
                            "Failed to create CTBCmdCtrlEnablerAttachment instance");
            mHost->AdoptAttachment(std::move(enabler));
        }
    }
}

void CToolbarSegment::SetIconSize(std::int32_t code)
{
    mIconSizeCode = code;
    for (CToolbarControl* control : mControls) {
        control->SetIconSizeCode(code);
    }
}

void CToolbarSegment::RelayoutControls()
{
    CTBSegmentHorizontalLayouter layouter(this, kMargin, kSpacing);
    for (CToolbarControl* control : mControls) {
        SRect32 frame;
        layouter.CalcNextControlFrame(frame);
        control->PlaceInSuperImageAt(frame.left, frame.top, false);
        control->ResizeFrameTo(frame.Width(), frame.Height(), false);
    }
    Refresh();
}

std::unique_ptr<CToolbarControl> CToolbarSegment::NewVanillaToolbarControl(const SPaneInfo& paneInfo, std::int32_t row,
                                                                           bool sticky)
{
    return Checked(std::make_unique<CToolbarControl>(paneInfo, ValueMessage(row), sticky,
                                                     static_cast<std::int16_t>(row), mIconSizeCode,
                                                     CToolbarBuilder::kLabelList, LabelItem(row)),
                   "CToolbarControl");
}

std::unique_ptr<CToolbarControl> CToolbarSegment::NewCmdToolbarControl(const SPaneInfo& paneInfo, std::int32_t row)
{
    return Checked(std::make_unique<CToolbarCmdControl>(paneInfo, ValueMessage(row), static_cast<std::int16_t>(row),
                                                        mIconSizeCode, CToolbarBuilder::kLabelList, LabelItem(row),
                                                        kTBButtonDef[std::size_t(row)].command),
                   "CToolbarCmdControl");
}

std::unique_ptr<CToolbarControl> CToolbarSegment::NewToolbarColorControl(const SPaneInfo& paneInfo, std::int32_t row)
{
    return Checked(std::make_unique<CToolbarColorCtrl>(paneInfo, ValueMessage(row), mIconSizeCode,
                                                       CToolbarBuilder::kLabelList, LabelItem(row)),
                   "CToolbarColorCtrl");
}

std::unique_ptr<CToolbarControl> CToolbarSegment::NewToolbarLineWidthControl(const SPaneInfo& paneInfo,
                                                                             std::int32_t row)
{
    return Checked(std::make_unique<CToolbarLineWidthCtrl>(paneInfo, ValueMessage(row), mIconSizeCode,
                                                           CToolbarBuilder::kLabelList, LabelItem(row)),
                   "CToolbarLineWidthCtrl");
}

std::unique_ptr<CToolbarControl> CToolbarSegment::NewToolbarRotateControl(const SPaneInfo& paneInfo, std::int32_t row)
{
    return Checked(std::make_unique<CToolbarRotateControl>(paneInfo, ValueMessage(row), false,
                                                           static_cast<std::int16_t>(row), CToolbarBuilder::kLabelList,
                                                           LabelItem(row)),
                   "CToolbarRotateControl");
}
