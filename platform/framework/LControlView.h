#pragma once

#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LView.h"

#include <memory>

// A standard control that holds other panes (group boxes, placards, window headers): a
// view whose first subpane, covering its frame, is the control itself. The view answers
// for the control (value, title) and passes its messages on to its own listeners.
class LControlView : public LView, public LBroadcaster, public LListener
{
public:
    // Adopts the control as first subpane, placed over the whole frame.
    LControlView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::unique_ptr<LControlPane> control);
    ~LControlView() override;

    LControlPane& GetControlSubPane() const { return *mControl; }

    std::string GetDescriptor() const override { return mControl->GetDescriptor(); }
    void SetDescriptor(const std::string& macRomanText) override { mControl->SetDescriptor(macRomanText); }
    std::int32_t GetValue() const override { return mControl->GetValue(); }
    void SetValue(std::int32_t value) override { mControl->SetValue(value); }

    void ListenToMessage(MessageT message, void* ioParam) override;
    void ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh) override;

private:
    LControlPane* mControl;
};
