#pragma once

#include "platform/framework/LAttachment.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPane.h"

#include <vector>

class LControl;

// Keeps one of its controls on at a time ('radg'): when a member turns on (it broadcasts
// msg_ControlClicked with itself), the member that was on is turned off. An attachment so
// that its window can own it; it sees no messages of its host.
class LRadioGroup : public LAttachment, public LListener
{
public:
    LRadioGroup();
    ~LRadioGroup() override;

    // Adds the control (a radio button, a toolbar button); the first member that is on
    // becomes the current one.
    void AddRadio(LControl* radio);
    void RemoveRadio(LControl* radio);
    const std::vector<LControl*>& GetRadios() const { return mRadios; }

    // The member that is on, or null.
    LControl* GetCurrentRadio() const;
    PaneIDT GetCurrentRadioID() const;
    // Turns the member with the id on (which turns the current one off).
    void SetCurrentRadioID(PaneIDT radioID);

    void ListenToMessage(MessageT message, void* ioParam) override;

private:
    std::vector<LControl*> mRadios;
    LControl* mCurrent = nullptr;
};
