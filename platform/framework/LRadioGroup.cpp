/*
 * Listens to its member controls and turns the previous one off when another reports a click. The
 * members are plain pointers that the group doesn't own, so HasBroadcaster is asked before one is
 * dereferenced.
 */
#include "platform/framework/LRadioGroup.h"

#include "platform/framework/LControl.h"

#include <algorithm>

LRadioGroup::LRadioGroup() : LAttachment(msg_Nothing, true)
{
}

LRadioGroup::~LRadioGroup() = default;

void LRadioGroup::AddRadio(LControl* radio)
{
    if (radio == nullptr || std::find(mRadios.begin(), mRadios.end(), radio) != mRadios.end()) {
        return;
    }
    mRadios.push_back(radio);
    radio->AddListener(this);
    // The radio is already listed and listened to here, so GetCurrentRadio can find it. If A is on
    // and B joins while on, the answer is A and B is turned off; if B alone is on, the answer is
    // B.
    if (radio->GetValue() != 0) {
        // The first member that is on stays on.
        if (GetCurrentRadio() == radio) {
            mCurrent = radio;
        } else {
            radio->SetValue(0);
        }
    }
}

void LRadioGroup::RemoveRadio(LControl* radio)
{
    std::erase(mRadios, radio);
    if (HasBroadcaster(radio)) {
        radio->RemoveListener(this);
    }
    if (mCurrent == radio) {
        mCurrent = nullptr;
    }
}

LControl* LRadioGroup::GetCurrentRadio() const
{
    // A destroyed member has left this listener's broadcasters.
    if (mCurrent != nullptr && HasBroadcaster(mCurrent) && mCurrent->GetValue() != 0) {
        return mCurrent;
    }
    for (LControl* radio : mRadios) {
        if (HasBroadcaster(radio) && radio->GetValue() != 0) {
            return radio;
        }
    }
    return nullptr;
}

PaneIDT LRadioGroup::GetCurrentRadioID() const
{
    LControl* current = GetCurrentRadio();
    return current != nullptr ? current->GetPaneID() : 0;
}

void LRadioGroup::SetCurrentRadioID(PaneIDT radioID)
{
    for (LControl* radio : mRadios) {
        if (HasBroadcaster(radio) && radio->GetPaneID() == radioID) {
            // The group doesn't set mCurrent here; it relies on the control broadcasting
            // msg_ControlClicked, which comes back through ListenToMessage.
            radio->SetValue(1);
            return;
        }
    }
}

void LRadioGroup::ListenToMessage(MessageT message, void* ioParam)
{
    if (message != msg_ControlClicked) {
        return;
    }
    auto* clicked = static_cast<LControl*>(ioParam);
    if (std::find(mRadios.begin(), mRadios.end(), clicked) == mRadios.end()) {
        return;
    }
    LControl* old = GetCurrentRadio();
    mCurrent = clicked;
    if (old != nullptr && old != clicked) {
        // An LRadioButton sends msg_ControlClicked before it takes its new value, so the old
        // member goes off first. Setting 0 sends no such message from it, so this doesn't loop.
        old->SetValue(0);
    }
}
