/*
 * Builds one toolbar segment from table entries and keeps its buttons in step when the icon size
 * changes. The constructor walks the entries in order, asks a layouter for each frame, picks the
 * control class by pane or command, and gives the finished control to the view while keeping a
 * plain pointer to it. A button then either reports to the listener or gets an enabler on the
 * attachment host. SetIconSize passes the size code on without moving anything, so
 * RelayoutControls has to follow it.
 */
#include "app/Toolbar/CToolbarSegment.h"

#include "app/Toolbar/CTBEnablerAttachments.h"
#include "app/Toolbar/CTBSegmentLayouter.h"
#include "app/Toolbar/CToolbarBuilder.h"
#include "app/Toolbar/CToolbarCmdControl.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/LAttachable.h"
#include "platform/framework/LListener.h"
#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"
#include "ui/toolkit/toolbar/CToolbarLineWidthCtrl.h"
#include "ui/toolkit/toolbar/CToolbarRotateControl.h"

#include <string>

namespace
{
// Moves the new control on as its base type, so the factory methods below share one return type.
// The class name serves the error text alone.
template <class T> std::unique_ptr<CToolbarControl> Checked(std::unique_ptr<T> control, const char* className)
{
    const std::string text = std::string("Failed to create ") + className + " instance";
    CErr::CheckNull(control.get(), __PRETTY_FUNCTION__, text.c_str());
    return control;
}
} // namespace

CToolbarSegment::CToolbarSegment(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::int32_t segmentID,
                                 std::span<const STBButton* const> buttons, std::int32_t iconSizeCode,
                                 LListener* listener, LAttachable* host)
    : LView(paneInfo, viewInfo), mSegmentID(segmentID), mIconSizeCode(iconSizeCode), mListener(listener), mHost(host)
{
    BuildControls(buttons);
}

// Nothing is deleted here by hand: mControls holds plain pointers to controls whose ownership went
// to the view in AdoptSubPane.
CToolbarSegment::~CToolbarSegment() = default;

void CToolbarSegment::BuildControls(std::span<const STBButton* const> buttons)
{
    // One layouter serves the whole loop, because it carries the position from one frame to the
    // next.
    CTBSegmentHorizontalLayouter layouter(this, kMargin, kSpacing);
    for (const STBButton* entry : buttons) {
        const STBButton& def = *entry;
        SRect32 frame;
        layouter.CalcNextControlFrame(frame);
        SPaneInfo pane;
        pane.paneID = def.pane;
        pane.left = frame.left;
        pane.top = frame.top;
        pane.width = frame.Width();
        pane.height = frame.Height();

        std::unique_ptr<CToolbarControl> control;
        bool listens = true;
        // The special panes are tested before the command. The rotate button stands in the row of
        // cmd_RotateDialog, yet it must become the rotate control and report to the listener, not
        // send a command.
        if (def.pane == pane_ColorButton) {
            control = NewToolbarColorControl(pane, def);
        } else if (def.pane == pane_LineWidthButton) {
            control = NewToolbarLineWidthControl(pane, def);
        } else if (def.pane == pane_RotateButton) {
            control = NewToolbarRotateControl(pane, def);
        } else if (def.command != 0) {
            control = NewCmdToolbarControl(pane, def);
            // A command button acts on its click by itself; with the listener attached as well,
            // one click could be handled twice.
            listens = false;
        } else {
            control = NewVanillaToolbarControl(pane, def);
        }
        // Also needed for a new control: the rotate control is made without a size code and gets
        // it here.
        control->SetIconSizeCode(mIconSizeCode);
        // Taken before the move below, which leaves the unique_ptr empty.
        CToolbarControl* button = control.get();
        AdoptSubPane(std::move(control));
        mControls.push_back(button);
        if (listens) {
            if (mListener != nullptr) {
                button->AddListener(mListener);
            }
        } else if (mHost != nullptr) {
            // The host owns the enabler, so it can outlive the button it points to; GetLifeToken
            // exists for that case.
            auto enabler = std::make_unique<CTBCmdCtrlEnablerAttachment>(button);
            CErr::CheckNull(enabler.get(), __PRETTY_FUNCTION__,
                            "Failed to create CTBCmdCtrlEnablerAttachment instance");
            mHost->AdoptAttachment(std::move(enabler));
        }
    }
}

void CToolbarSegment::SetIconSize(std::int32_t code)
{
    // Stored as well as passed on, since the factory methods read the member when they make a
    // control.
    mIconSizeCode = code;
    for (CToolbarControl* control : mControls) {
        control->SetIconSizeCode(code);
    }
}

void CToolbarSegment::RelayoutControls()
{
    // Margin and spacing are those of BuildControls, so a relayout keeps the arrangement that
    // building gave.
    CTBSegmentHorizontalLayouter layouter(this, kMargin, kSpacing);
    for (CToolbarControl* control : mControls) {
        SRect32 frame;
        layouter.CalcNextControlFrame(frame);
        // Both calls pass false to leave out their own redraw; the Refresh after the loop covers
        // the whole segment once.
        control->PlaceInSuperImageAt(frame.left, frame.top, false);
        control->ResizeFrameTo(frame.Width(), frame.Height(), false);
    }
    Refresh();
}

// A button's icon is keyed by its pane, which is also its value message.
std::unique_ptr<CToolbarControl> CToolbarSegment::NewVanillaToolbarControl(const SPaneInfo& paneInfo,
                                                                           const STBButton& button)
{
    // The icon index is 16 bits wide, so a pane id above 32767 would not survive the cast.
    return Checked(std::make_unique<CToolbarControl>(paneInfo, button.pane, button.tool,
                                                     static_cast<std::int16_t>(button.pane), mIconSizeCode,
                                                     button.label.list, button.label.item),
                   "CToolbarControl");
}

std::unique_ptr<CToolbarControl> CToolbarSegment::NewCmdToolbarControl(const SPaneInfo& paneInfo,
                                                                       const STBButton& button)
{
    return Checked(std::make_unique<CToolbarCmdControl>(paneInfo, button.pane, static_cast<std::int16_t>(button.pane),
                                                        mIconSizeCode, button.label.list, button.label.item,
                                                        button.command),
                   "CToolbarCmdControl");
}

std::unique_ptr<CToolbarControl> CToolbarSegment::NewToolbarColorControl(const SPaneInfo& paneInfo,
                                                                         const STBButton& button)
{
    // Takes no icon index, unlike the plain and command buttons.
    return Checked(
        std::make_unique<CToolbarColorCtrl>(paneInfo, button.pane, mIconSizeCode, button.label.list, button.label.item),
        "CToolbarColorCtrl");
}

std::unique_ptr<CToolbarControl> CToolbarSegment::NewToolbarLineWidthControl(const SPaneInfo& paneInfo,
                                                                             const STBButton& button)
{
    return Checked(std::make_unique<CToolbarLineWidthCtrl>(paneInfo, button.pane, mIconSizeCode, button.label.list,
                                                           button.label.item),
                   "CToolbarLineWidthCtrl");
}

std::unique_ptr<CToolbarControl> CToolbarSegment::NewToolbarRotateControl(const SPaneInfo& paneInfo,
                                                                          const STBButton& button)
{
    return Checked(std::make_unique<CToolbarRotateControl>(paneInfo, button.pane, false,
                                                           static_cast<std::int16_t>(button.pane), button.label.list,
                                                           button.label.item),
                   "CToolbarRotateControl");
}
