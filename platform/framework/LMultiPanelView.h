#pragma once

#include "platform/framework/LListener.h"
#include "platform/framework/LView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct SMultiPanelViewInfo
{
    // Layouts of the panels, made when first shown (through the panel maker); code may add
    // panels instead.
    std::vector<std::int32_t> panelLayoutIDs{};
    std::int32_t initialPanel = 1;
    // The control whose value picks the panel (a tabs control, a pop-up); 0: none.
    PaneIDT switchControlID = 0;
    MessageT switchMessage = msg_Nothing;
};

// Shows one of several panels (views) in its frame ('mpvw'); the others are hidden but
// keep their state. Panels count from 1.
class LMultiPanelView : public LView, public LListener
{
public:
    LMultiPanelView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SMultiPanelViewInfo& info);
    ~LMultiPanelView() override;

    // Adds a panel (adopted; hidden unless it is the current one).
    void AddPanel(std::unique_ptr<LView> panel);
    std::int32_t CountPanels() const;
    // The panel (made from its layout when needed), or null outside 1 ... CountPanels().
    LView* GetPanel(std::int32_t index);
    std::int32_t GetCurrentIndex() const { return mCurrent; }
    void SwitchToPanel(std::int32_t index);

    // Makes a panel's pane tree from a layout id; installed by the layout reader.
    using TPanelMaker = std::function<std::unique_ptr<LView>(std::int32_t layoutID, LView& host)>;
    static void SetPanelMaker(TPanelMaker maker);

    // The switch control's value message switches to the panel of that value.
    void ListenToMessage(MessageT message, void* ioParam) override;

private:
    SMultiPanelViewInfo mInfo;
    std::vector<LView*> mPanels; // null until made
    std::int32_t mCurrent = 0;
};
