/*
 * Switches the radio buttons of one row when its reference button sends a message, which is that
 * button's own pane id. The row follows from the id, and its two groups are set to opposite
 * states.
 */
#include "editor/dialogs/Align/CIAC_DisablingListener.h"

#include "platform/framework/LControl.h"
#include "platform/framework/LView.h"

namespace
{
void EnableIf(LView& view, std::int32_t paneID, bool enable)
{
    if (LPane* pane = view.FindPaneByID(paneID)) {
        if (enable) {
            pane->Enable();
        } else {
            pane->Disable();
        }
    }
}
} // namespace

void CIAC_DisablingListener::ListenToMessage(MessageT message, void*)
{
    // Ids of other buttons leave a remainder and are ignored. 15033 gives row 2: when on, 15034
    // and 15035 are enabled and 15036 to 15038 disabled.
    if (mView == nullptr || message < kFirstReference || (message - kFirstReference) % kRowStep != 0) {
        return;
    }
    auto* button = dynamic_cast<LControl*>(mView->FindPaneByID(message));
    if (button == nullptr) {
        return;
    }
    const std::int32_t k = (message - kFirstReference) / kRowStep;
    const std::int32_t base = kFirstReference + kRowStep * k;
    const bool reference = button->GetValue() != 0;
    // Group A: the joint of the reference; group B: the choice of every other row.
    EnableIf(*mView, base + 1, reference);
    EnableIf(*mView, base + 2, reference);
    for (std::int32_t b = 3; b <= 5; ++b) {
        EnableIf(*mView, base + b, !reference);
    }
    // A button going off leaves mReference alone, so the order in which the old and new reference
    // report does not matter.
    if (reference) {
        mReference = k;
    }
}
