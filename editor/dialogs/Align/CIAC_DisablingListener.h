#pragma once

#include "platform/framework/LListener.h"

#include <cstdint>

class LView;

// Keeps the radio buttons of the alignment rows in step with the reference: the reference
// row chooses one of its own joints (group A), every other row what it puts on that joint
// (group B). Rows are found by pane id in the view: row k's reference button is
// 15013 + 10 k.
class CIAC_DisablingListener : public LListener
{
public:
    static constexpr std::int32_t kFirstReference = 15013;
    static constexpr std::int32_t kRowStep = 10;

    explicit CIAC_DisablingListener(LView* view) : mView(view) {}

    void ListenToMessage(MessageT message, void* ioParam) override;

    std::int32_t GetReference() const { return mReference; }

private:
    LView* mView;
    std::int32_t mReference = 0;
};
