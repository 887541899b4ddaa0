/*
 * Shows one panel at a time out of a list of slots counted from 1. Slots for layout ids start null
 * and are filled by GetPanel through a maker shared by all instances, while AddPanel appends
 * ready-made panels behind them. Ownership passes to the view through AdoptSubPane, and mPanels
 * keeps only raw pointers.
 */
#include "platform/framework/LMultiPanelView.h"

namespace
{
LMultiPanelView::TPanelMaker& PanelMaker()
{
    static LMultiPanelView::TPanelMaker maker;
    return maker;
}
} // namespace

LMultiPanelView::LMultiPanelView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SMultiPanelViewInfo& info)
    : LView(paneInfo, viewInfo), mInfo(info), mPanels(info.panelLayoutIDs.size(), nullptr)
{
    // An initialPanel out of range is ignored by SwitchToPanel and leaves mCurrent at 0, meaning
    // no panel yet.
    if (!mPanels.empty()) {
        SwitchToPanel(info.initialPanel);
    }
}

LMultiPanelView::~LMultiPanelView() = default;

void LMultiPanelView::SetPanelMaker(TPanelMaker maker)
{
    PanelMaker() = std::move(maker);
}

void LMultiPanelView::AddPanel(std::unique_ptr<LView> panel)
{
    if (!panel) {
        return;
    }
    LView* raw = panel.get();
    mPanels.push_back(raw);
    auto index = std::int32_t(mPanels.size());
    // While nothing is current, the panel whose number is initialPanel takes the place, or the
    // first one added if initialPanel is 0 or less. With no layouts and initialPanel 2, panel 1 is
    // hidden and panel 2 becomes current.
    bool current = mCurrent == 0 ? index == mInfo.initialPanel || mInfo.initialPanel <= 0 : index == mCurrent;
    if (!current) {
        raw->Hide();
    }
    AdoptSubPane(std::move(panel));
    if (current) {
        mCurrent = index;
    }
}

std::int32_t LMultiPanelView::CountPanels() const
{
    return std::int32_t(mPanels.size());
}

LView* LMultiPanelView::GetPanel(std::int32_t index)
{
    if (index < 1 || index > CountPanels()) {
        return nullptr;
    }
    LView*& panel = mPanels[std::size_t(index - 1)];
    // Without a maker, or when it returns null, the slot stays null and a later call tries again.
    if (panel == nullptr && std::size_t(index) <= mInfo.panelLayoutIDs.size() && PanelMaker()) {
        if (std::unique_ptr<LView> made = PanelMaker()(mInfo.panelLayoutIDs[std::size_t(index - 1)], *this)) {
            panel = made.get();
            if (index != mCurrent) {
                panel->Hide();
            }
            AdoptSubPane(std::move(made));
        }
    }
    return panel;
}

void LMultiPanelView::SwitchToPanel(std::int32_t index)
{
    if (index == mCurrent || index < 1 || index > CountPanels()) {
        return;
    }
    LView* old = mCurrent > 0 ? mPanels[std::size_t(mCurrent - 1)] : nullptr;
    // Set before GetPanel, which would otherwise hide a panel it has just made because its index
    // is not the current one.
    mCurrent = index;
    if (old != nullptr) {
        old->Hide();
    }
    if (LView* panel = GetPanel(index)) {
        panel->Show();
    }
}

void LMultiPanelView::ListenToMessage(MessageT message, void* ioParam)
{
    if (message != msg_Nothing && message == mInfo.switchMessage && ioParam != nullptr) {
        SwitchToPanel(*static_cast<std::int32_t*>(ioParam));
    }
}
