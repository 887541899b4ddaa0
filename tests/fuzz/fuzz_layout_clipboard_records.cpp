// Clipboard and drag records from arbitrary bytes, read as each of the three flavours: 'RElm'
// (element records), 'RGrp' (a group int vector over four panes) and 'RCig' (one element
// block). Each is either read whole, or refused with exactly one alert and nothing made;
// whatever was read writes out again and reads back the same.
#include "ElementFuzzSupport.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "platform/system/services/IClipboard.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace ElementFuzz;

namespace
{
std::vector<CDDItem*> Raw(const std::vector<std::unique_ptr<CDDItem>>& panes)
{
    std::vector<CDDItem*> raw;
    for (const auto& pane : panes) {
        raw.push_back(pane.get());
    }
    return raw;
}

void Elements(const std::uint8_t* data, std::size_t size, CCountingAlerts& alerts)
{
    const int before = alerts.count;
    std::vector<std::unique_ptr<CDDItem>> panes;
    if (!UItemVecOperations::ItemVectorFromRawMem(panes, data, size)) {
        Require(alerts.count == before + 1 && panes.empty());
        return;
    }
    std::uint32_t count = 0;
    std::memcpy(&count, data, sizeof count);
    Require(panes.size() == count);
    const std::vector<std::uint8_t> again = UItemVecOperations::ItemVectorToRawMem(Raw(panes));
    std::vector<std::unique_ptr<CDDItem>> back;
    Require(UItemVecOperations::ItemVectorFromRawMem(back, again.data(), again.size()));
    Require(back.size() == panes.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        Require(back[i]->GetPaneIndex() == panes[i]->GetPaneIndex());
        Require(back[i]->GetDragOffset() == panes[i]->GetDragOffset());
    }
}

void Groups(const std::uint8_t* data, std::size_t size, CCountingAlerts& alerts)
{
    std::vector<std::unique_ptr<CDDItem>> panes;
    const CCompositeItemGeometry element;
    for (int i = 0; i < 4; ++i) {
        panes.push_back(std::make_unique<CDDItem>(nullptr, 10.0 * i, 0.0, &element));
    }
    const int before = alerts.count;
    std::vector<std::unique_ptr<CGroup>> groups;
    if (!UGroups::GroupVectorFromRawMem(groups, Raw(panes), data, size)) {
        Require(alerts.count == before + 1 && groups.empty());
        for (const auto& pane : panes) {
            Require(pane->GetGroup() == nullptr);
        }
        return;
    }
    // A tree read whole writes out as the same ints.
    std::vector<CGroup*> raw;
    for (const auto& group : groups) {
        raw.push_back(group.get());
    }
    const std::vector<std::uint8_t> again = UGroups::GroupVectorToRawMem(raw, Raw(panes));
    Require(again.size() <= size && std::memcmp(again.data(), data, again.size()) == 0);
    for (const auto& group : groups) {
        Require(group->GetRootGroup()->GetParentGroup() == nullptr);
    }
    panes.front()->Select(1);
    groups.clear();
    for (const auto& pane : panes) {
        Require(pane->GetGroup() == nullptr);
    }
}

void Element(const std::uint8_t* data, std::size_t size, CCountingAlerts& alerts)
{
    IClipboard& clipboard = Clipboard::Get();
    clipboard.Clear();
    clipboard.PutData(UItemVecOperations::kElementFlavour, std::vector<std::uint8_t>(data, data + size));
    const int before = alerts.count;
    std::vector<std::unique_ptr<CDDItem>> panes;
    if (!UItemVecOperations::ItemVectorFromClipboard(panes)) {
        Require(alerts.count == before + 1 && panes.empty());
        return;
    }
    Require(panes.size() == 1 && panes[0]->GetElement()->GetRailsetName() == "---");
    Exercise(*panes[0]->GetElement());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCountingAlerts& alerts = Setup();
    Elements(data, size, alerts);
    Groups(data, size, alerts);
    Element(data, size, alerts);
    return 0;
}
