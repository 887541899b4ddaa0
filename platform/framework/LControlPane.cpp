/*
 * Joins a control to an implementation object, mImp, that draws it and shows its state. Changes to
 * the pane (value, range, text, frame, visibility, window) are applied here first and then
 * reported to mImp, which reads what it needs from the pane. User input the implementation notices
 * itself comes back through the Imp methods. mImp is used without a null check, so it must exist
 * from construction to destruction.
 */
#include "platform/framework/LControlPane.h"

#include "platform/framework/LWindow.h"

LControlPane::LControlPane(const SPaneInfo& paneInfo, const SControlInfo& controlInfo, FourCharCode impID,
                           const std::string& macRomanTitle, std::int16_t textTraitsID)
    : LControl(paneInfo, controlInfo), mImpID(impID), mDescriptor(macRomanTitle), mTextTraitsID(textTraitsID)
{
    // Made once the value, range and title are set. Subclasses are not constructed yet, so virtual
    // calls made on the pane from here stop at this class.
    mImp = ControlImpFactory::Get().MakeImp(impID, *this);
}

LControlPane::~LControlPane()
{
    // While the pane is still whole: the implementation may look at it going.
    mImp.reset();
}

void LControlPane::SetDescriptor(const std::string& macRomanText)
{
    if (macRomanText == mDescriptor) {
        return;
    }
    // Stored before the call: if the implementation reports the same text back through
    // ImpTextEdited, it compares equal and does not count as a user's edit.
    mDescriptor = macRomanText;
    mImp->DescriptorChanged();
    Refresh();
}

void LControlPane::SetMinValue(std::int32_t minValue)
{
    // When the value has to move, the implementation hears ValueChanged from within this call,
    // before RangeChanged.
    LControl::SetMinValue(minValue);
    mImp->RangeChanged();
}

void LControlPane::SetMaxValue(std::int32_t maxValue)
{
    LControl::SetMaxValue(maxValue);
    mImp->RangeChanged();
}

bool LControlPane::SetDataTag(std::int16_t partCode, FourCharCode tag, const std::vector<std::uint8_t>& data)
{
    bool known = mImp->SetDataTag(partCode, tag, data);
    if (known) {
        Refresh();
    }
    return known;
}

bool LControlPane::GetDataTag(std::int16_t partCode, FourCharCode tag, std::vector<std::uint8_t>& outData) const
{
    return mImp->GetDataTag(partCode, tag, outData);
}

void LControlPane::SimulateHotSpotClick(std::int16_t hotSpot)
{
    LControl::SimulateHotSpotClick(hotSpot);
}

void LControlPane::ImpClicked(std::int16_t hotSpot)
{
    // Ends the click as a tracked one would, without HotSpotAction; a disabled pane ignores it.
    if (IsEnabled()) {
        DoneTracking(hotSpot, true);
        HotSpotResult(hotSpot);
    }
}

void LControlPane::ImpValueChosen(std::int32_t value)
{
    // Takes the normal route, so the choice is clamped and broadcast, and a new value is reported
    // back to the implementation through ValueChanged.
    SetValue(value);
}

void LControlPane::ImpTextEdited(const std::string& macRomanText)
{
    if (macRomanText == mDescriptor) {
        return;
    }
    // DescriptorChanged is not called, since the text came from the implementation.
    mDescriptor = macRomanText;
    UserChangedText();
}

void LControlPane::DrawSelf()
{
    mImp->DrawSelf();
}

void LControlPane::ClickSelf(const SMouseDownEvent& mouseDown)
{
    if (!IsEnabled()) {
        return;
    }
    // No tracker is started for such an implementation, so the click is not followed twice.
    if (mImp->TracksClicksItself()) {
        mImp->ClickReached();
        return;
    }
    LControl::ClickSelf(mouseDown);
}

void LControlPane::HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside)
{
    // While the button is held still, calls arrive with both flags equal; only a crossing changes
    // the look.
    if (currInside != prevInside) {
        mImp->ShowPressed(currInside);
    }
}

void LControlPane::DoneTracking(std::int16_t hotSpot, bool goodClick)
{
    // A release inside brings no HotSpotAction for leaving, so the pressed look has to be removed
    // here.
    mImp->ShowPressed(false);
}

void LControlPane::ValueChanged()
{
    mImp->ValueChanged();
}

void LControlPane::ShowSelf()
{
    mImp->StatesChanged();
}

void LControlPane::HideSelf()
{
    mImp->StatesChanged();
}

void LControlPane::EnableSelf()
{
    mImp->StatesChanged();
}

void LControlPane::DisableSelf()
{
    mImp->StatesChanged();
}

void LControlPane::ActivateSelf()
{
    mImp->StatesChanged();
}

void LControlPane::DeactivateSelf()
{
    mImp->StatesChanged();
}

void LControlPane::SuperViewChanged()
{
    mImp->WindowChanged(GetWindow());
}

void LControlPane::MoveBy(std::int32_t dh, std::int32_t dv, bool refresh)
{
    // The base moves the frame first, so the implementation finds the new position when told.
    LControl::MoveBy(dh, dv, refresh);
    mImp->FrameChanged();
}

void LControlPane::ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    LControl::ResizeFrameBy(dWidth, dHeight, refresh);
    mImp->FrameChanged();
}

void LControlPane::AdaptToSuperFrameSize(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    LControl::AdaptToSuperFrameSize(dWidth, dHeight, refresh);
    // Also when the pane itself stays: what its superviews reveal of it may have changed.
    mImp->FrameChanged();
}

void LControlPane::AdaptToSuperScroll(std::int32_t dh, std::int32_t dv)
{
    LControl::AdaptToSuperScroll(dh, dv);
    // Scrolling moves the pane without a MoveBy call here, so the implementation has to be told
    // separately.
    mImp->FrameChanged();
}
