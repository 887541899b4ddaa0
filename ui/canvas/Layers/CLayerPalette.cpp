#include "ui/canvas/Layers/CLayerPalette.h"

#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CWA_ReorderLayer.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LWindow.h"
#include "ui/canvas/Layers/CLayerListControl.h"
#include "ui/canvas/Layers/CLayerListItem.h"
#include "ui/canvas/Services/UTargetActions.h"
#include "ui/toolkit/CQVWindows.h"
#include "ui/toolkit/VKUPP.h"

namespace
{
std::unique_ptr<CLayerPalette>& Palette()
{
    static std::unique_ptr<CLayerPalette> palette;
    return palette;
}

constexpr MessageT kIgnoredMessages[] = {202, 203};
constexpr int kPaletteTexts = 5000;
constexpr std::int32_t kWidth = 220;
constexpr std::int32_t kHeight = 240;
constexpr std::int32_t kButtonHeight = 22;
constexpr std::int32_t kButtonWidth = 48;

SPaneInfo PaneAt(PaneIDT id, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                 SBooleanRect bindings)
{
    SPaneInfo pane;
    pane.paneID = id;
    pane.left = left;
    pane.top = top;
    pane.width = width;
    pane.height = height;
    pane.bindings = bindings;
    return pane;
}
} // namespace

std::unique_ptr<LWindow> CLayerPalette::MakeWindow(LCommander* superCommander)
{
    SWindowInfo info;
    info.windowID = CQVWindows::kLayerPalette;
    info.kind = EWindowKind::Floating;
    info.title = VKUStr::GetCStrFromIndString(kPaletteTexts, 1);
    info.bounds = SRect32{20, 400, 20 + kWidth, 400 + kHeight};
    info.minimumSize = SDimension32{160, 120};
    info.hideOnSuspend = true;
    auto window = std::make_unique<LWindow>(info, superCommander);
    const std::int32_t buttonTop = kHeight - kButtonHeight - 6;
    auto list = std::make_unique<CLayerListControl>(
        PaneAt(kListID, 0, 0, kWidth, buttonTop - 4, SBooleanRect{true, true, true, true}), window.get());
    list->FinishCreateSelf();
    window->AdoptSubPane(std::move(list));
    const PaneIDT buttons[] = {kAddButtonID, kUpButtonID, kDownButtonID, kDeleteButtonID};
    for (int index = 0; index < 4; ++index) {
        const bool right = buttons[index] == kDeleteButtonID;
        const std::int32_t left = right ? kWidth - kButtonWidth - 6 : 6 + index * (kButtonWidth + 4);
        SPushButtonInfo button;
        button.valueMessage = buttons[index];
        button.title = VKUStr::GetCStrFromIndString(kPaletteTexts, 2 + index);
        window->AdoptSubPane(
            std::make_unique<LPushButton>(PaneAt(buttons[index], left, buttonTop, kButtonWidth, kButtonHeight,
                                                 SBooleanRect{!right, false, right, true}),
                                          button));
    }
    return window;
}

CLayerPalette& CLayerPalette::Instance()
{
    std::unique_ptr<CLayerPalette>& palette = Palette();
    if (!palette) {
        palette.reset(new CLayerPalette());
    }
    return *palette;
}

void CLayerPalette::DeleteInstance()
{
    Palette().reset();
}

bool CLayerPalette::HasInstance()
{
    return Palette() != nullptr;
}

CLayerPalette::CLayerPalette()
{
    mWindow = CQVWindows::Instance().GetWindow(CQVWindows::kLayerPalette);
    CErr::CheckNull(mWindow, __PRETTY_FUNCTION__, "Failed to get kWin_LayerPalette reference");
    mList = dynamic_cast<CLayerListControl*>(mWindow->FindPaneByID(kListID));
    CErr::CheckNull(mList, __PRETTY_FUNCTION__, "Failed to fetch kLayerPaletteDBC from layer palette");
    for (PaneIDT id : {kListID, kAddButtonID, kUpButtonID, kDownButtonID, kDeleteButtonID}) {
        VKUPP::AddListenerToPane(mWindow, id, this);
    }
    HandleButtonEnablement();
}

CLayerPalette::~CLayerPalette() = default;

void CLayerPalette::RebuildFromLayerList(CLayerList* layers)
{
    mLayers = layers;
    mRebuilding = true;
    mList->RebuildLayerList(layers);
    mRebuilding = false;
    HandleButtonEnablement();
}

void CLayerPalette::ClearLayerList()
{
    mRebuilding = true;
    mList->RemoveAllItems();
    mRebuilding = false;
    mLayers = nullptr;
    HandleButtonEnablement();
}

void CLayerPalette::HandleButtonEnablement()
{
    const int count = mLayers != nullptr ? mLayers->GetNumberOfLayers() : 0;
    const int active = mLayers != nullptr && mLayers->GetActiveLayer() != nullptr
                           ? mLayers->GetIndexOfLayer(mLayers->GetActiveLayer())
                           : -1;
    const bool shown = mLayers != nullptr;
    VKUPP::EnablePaneIf(mWindow, kDeleteButtonID, shown && count >= 2);
    VKUPP::EnablePaneIf(mWindow, kAddButtonID, shown && count <= kMaxLayersForAdd);
    VKUPP::EnablePaneIf(mWindow, kUpButtonID, shown && active > 0);
    VKUPP::EnablePaneIf(mWindow, kDownButtonID, shown && active >= 0 && active < count - 1);
}

void CLayerPalette::ListenToMessage(MessageT message, void* ioParam)
{
    if (mLayers == nullptr || mRebuilding) {
        return;
    }
    for (MessageT ignored : kIgnoredMessages) {
        if (message == ignored) {
            return;
        }
    }
    switch (message) {
    case kDataBrowserItemSelected:
    case kDataBrowserItemDeselected:
        ActivateSelectedRow();
        break;
    case kDataBrowserItemDoubleClicked:
        // The row double-clicked is the one to rename, selected or not yet.
        if (auto* row = dynamic_cast<CLayerListItem*>(static_cast<LDataBrowserItem*>(ioParam));
            row != nullptr && !row->IsSelected()) {
            mList->SelectItem(row);
        }
        ActivateSelectedRow();
        BroadcastMessage(msg_RenameLayer);
        break;
    case kAddButtonID:
        BroadcastMessage(msg_AddLayer);
        HandleButtonEnablement();
        break;
    case kDeleteButtonID:
        BroadcastMessage(msg_DeleteLayer);
        HandleButtonEnablement();
        break;
    case kUpButtonID:
        MoveActiveLayer(-1);
        break;
    case kDownButtonID:
        MoveActiveLayer(1);
        break;
    default:
        break;
    }
}

void CLayerPalette::ActivateSelectedRow()
{
    auto* row = dynamic_cast<CLayerListItem*>(mList->GetFirstSelectedItem());
    if (row == nullptr) {
        return;
    }
    mLayers->SetActiveLayer(row->GetRow());
    mList->UpdateItem(nullptr);
    HandleButtonEnablement();
}

void CLayerPalette::MoveActiveLayer(int step)
{
    CLayer* layer = mLayers->GetActiveLayer();
    const int index = layer != nullptr ? mLayers->GetIndexOfLayer(layer) : -1;
    const int target = index + step;
    if (index < 0 || target < 0 || target >= mLayers->GetNumberOfLayers() || EData.edWorksheet == nullptr) {
        return;
    }
    UTargetActions::Post(std::make_unique<CWA_ReorderLayer>(EData.edWorksheet.get(), layer, target));
}
