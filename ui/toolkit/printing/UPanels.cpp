#include "ui/toolkit/printing/UPanels.h"

#include "platform/framework/LView.h"

void UPanels::CountPanels(const LView& view, std::uint32_t& outHoriz, std::uint32_t& outVert)
{
    const SDimension32 frame = view.GetFrameSize();
    const SDimension32 image = view.GetImageSize();
    const auto count = [](std::int32_t size, std::int32_t tile) -> std::uint32_t {
        return size <= 0 || tile <= 0 ? 1 : std::uint32_t((size - 1) / tile) + 1;
    };
    outHoriz = count(image.width, frame.width);
    outVert = count(image.height, frame.height);
}

bool UPanels::ScrollToPanel(LView& view, const PanelPosition& panel)
{
    std::uint32_t across = 1;
    std::uint32_t down = 1;
    CountPanels(view, across, down);
    if (panel.horizIndex < 1 || panel.horizIndex > across || panel.vertIndex < 1 || panel.vertIndex > down) {
        return false;
    }
    const SDimension32 frame = view.GetFrameSize();
    view.ScrollImageTo(std::int32_t(panel.horizIndex - 1) * frame.width,
                       std::int32_t(panel.vertIndex - 1) * frame.height, false);
    return true;
}

namespace
{
void PreparePanel(LPane& pane, const PanelPosition& panel)
{
    auto* taking = dynamic_cast<LPanelPrinting*>(&pane);
    if (taking != nullptr) {
        taking->PanelBegins(panel);
    }
    auto* view = dynamic_cast<LView*>(&pane);
    if (view == nullptr) {
        return;
    }
    if (taking == nullptr || taking->ScrollsToPanels()) {
        UPanels::ScrollToPanel(*view, panel);
    }
    for (LPane* subPane : view->GetSubPanes()) {
        PreparePanel(*subPane, panel);
    }
}
} // namespace

void UPanels::PrintPanel(LPane& root, const PanelPosition& panel)
{
    PreparePanel(root, panel);
    root.Draw(nullptr);
}
