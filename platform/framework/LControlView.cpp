#include "platform/framework/LControlView.h"

LControlView::LControlView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, std::unique_ptr<LControlPane> control)
    : LView(paneInfo, viewInfo), mControl(control.get())
{
    // Made with LControlSubPane::PaneInfoFor: at (0, 0), the view's size, bound all round.
    mControl->AddListener(this);
    AdoptSubPane(std::move(control));
}

LControlView::~LControlView() = default;

void LControlView::ListenToMessage(MessageT message, void* ioParam)
{
    BroadcastMessage(message, ioParam);
}

void LControlView::ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh)
{
    // The control is bound on all sides: it follows.
    LView::ResizeFrameBy(dWidth, dHeight, refresh);
}
