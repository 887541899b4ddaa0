#include "app/Palette/CRSPalette.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/Stock/CWorksheetStatistics.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "Source/TrackLibraries/UPaletteSortOrders.h"
#include "app/Palette/CRSPaletteControl.h"
#include "app/QuorvelCommands.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/IContextMenu.h"
#include "platform/framework/LMenu.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LRadioGroup.h"
#include "platform/framework/LView.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/StNestedLoop.h"
#include "ui/toolkit/controls/CLargeStringPane.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <cmath>

namespace
{
constexpr std::int32_t kNoLibrariesInset = 15;
constexpr int kFirstScale = 11;
constexpr int kLastScale = 22;
constexpr const char* kCurrentNotFound = "Current element was not found in the current railset.";

// Zoom percent and extent of the buttons' pictures by the library's gauge: every pair gives
// the same side, a longer piece of a wide gauge is drawn smaller.
struct SZoomPair
{
    std::int16_t percent;
    std::int16_t extent;
};

SZoomPair ZoomPairForGauge(double gauge)
{
    if (gauge >= URailConstants::GetModelScaleTW(kModelScaleI)) {
        return {5, 1500};
    }
    if (gauge > URailConstants::GetModelScaleTW(kModelScaleH0)) {
        return {10, 750};
    }
    if (gauge > URailConstants::GetModelScaleTW(kModelScaleN)) {
        return {30, 250};
    }
    return {50, 150};
}

int SortMode()
{
    return EData.edPrefs != nullptr ? EData.edPrefs->rsPalSortMode : kRSPalSortFileOrder;
}

// The window was built from the program's layouts: a missing pane is a broken build.
template <class T> T* FetchPane(LWindow& window, PaneIDT paneID, const char* function, const char* text)
{
    auto* pane = dynamic_cast<T*>(window.FindPaneByID(paneID));
    CErr::CheckNull(pane, function, text);
    return pane;
}
} // namespace

CRSPalette::CRSPalette(int scale, std::int32_t layoutID, LListener* listener, LCommander* commander)
    : mScale(scale), mListener(listener)
{
    mWindow = LWindow::MakeWindow(layoutID, commander);
    CErr::CheckNull(mWindow.get(), __PRETTY_FUNCTION__, "Failed to create railset palette window");
    CQVWindows::Instance().RegisterWindow(CQVWindows::kRailsetPalette, mWindow.get());
    mScrolledView =
        FetchPane<LView>(*mWindow, kRSPalScrldView, __PRETTY_FUNCTION__, "Can't find LView  (kRSPalScrldView)");
    mInfoPane = FetchPane<LPane>(*mWindow, kRSPalInfoPane, __PRETTY_FUNCTION__, "Can't find LPane  (kRSPalInfoPane)");
    mRadioGroup = std::make_unique<LRadioGroup>();
    CErr::CheckNull(mRadioGroup.get(), __PRETTY_FUNCTION__, "Failed to create LRadioGroup object");
    mNoStockIcon = CRSPaletteControl::ReadNoStockIcon();
    mActionMenu = LMenu::MakeMenu(kActionMenuID);
    CErr::CheckNull(mActionMenu.get(), __PRETTY_FUNCTION__, "Can't get the railset-palette popup-menu");
    LPopupButton* libraries =
        FetchPane<LPopupButton>(*mWindow, kRSPalFilePop, __PRETTY_FUNCTION__, "Failed to fetch 'kRSPalFilePop'");
    LPopupButton* scales =
        FetchPane<LPopupButton>(*mWindow, kScalePopup, __PRETTY_FUNCTION__, "Failed to fetch the scale popup");
    {
        // The scale names are the model's own, the same in every language.
        StQuietBroadcaster quiet(*scales);
        scales->DeleteAllMenuItems();
        for (int code = kFirstScale; code <= kLastScale; ++code) {
            scales->AppendMenuItem(URailConstants::GetModelScaleTxt(code, false));
        }
    }
    for (PaneIDT id : {kContentTypePopup, kScalePopup, kRSPalFilePop}) {
        VKUPP::AddListenerToPane(mWindow.get(), id, mListener);
    }
    VKUPP::AddListenerToPane(mWindow.get(), kActionMenuButton, this);
    RebuildRailsetPopup(mScale, mContentType, libraries);
    if (mScale == kAllScales) {
        mScale = kAllScales + 1;
    }
    VKUPP::SetPopupItem(mWindow.get(), kScalePopup, mScale - kScaleBase, true);
    VKUPP::SetPopupItem(mWindow.get(), kContentTypePopup, mContentType, true);
    // The stock marks follow the worksheet's usage.
    CWorksheetStatistics::SetUsageChangedHandler([] {
        if (LWindow* window = CQVWindows::Instance().GetWindow(CQVWindows::kRailsetPalette)) {
            window->Refresh();
        }
    });
}

CRSPalette::~CRSPalette()
{
    CWorksheetStatistics::SetUsageChangedHandler(nullptr);
    CRSPalette::ClearPalette();
    RemoveNoLibrariesPane();
    mRadioGroup.reset();
    CQVWindows::Instance().UnregisterWindow(CQVWindows::kRailsetPalette);
    if (mWindow) {
        // A click on the window may be waiting in a nested loop (for the mouse to move, a
        // drag) when the palette is remade: its window goes once that is over.
        mWindow->Hide();
        StNestedLoop::Dispose(std::move(mWindow));
    }
}

std::int32_t CRSPalette::ButtonSide()
{
    return static_cast<std::int32_t>(std::floor(double(EData.edPaletteSpan) * EData.edPaletteZoom / 100.0));
}

LPopupButton* CRSPalette::Popup(PaneIDT paneID) const
{
    return FetchPane<LPopupButton>(*mWindow, paneID, __PRETTY_FUNCTION__, "Failed to fetch 'kRSPalFilePop'");
}

CRSPaletteControl* CRSPalette::GetControl(int index) const
{
    return dynamic_cast<CRSPaletteControl*>(mWindow->FindPaneByID(kFirstControl + index));
}

// --- Loading

int CRSPalette::RebuildRailsetPopup(int scale, int contentType, LPopupButton* popup)
{
    if (scale == kAllScales) {
        VKUAlerts::ShowInternalError("\"All Scales\" mode no longer supported");
        return 0;
    }
    CErr::CheckNull(popup, __PRETTY_FUNCTION__, "Failed to fetch 'kRSPalFilePop'");
    std::vector<const tRSDiskEntry*> entries;
    if (CRailsetFolder* folder = CRailsetFolder::Instance()) {
        folder->GetRailsetEntries(entries, scale, contentType);
    }
    {
        StQuietBroadcaster quiet(*popup);
        popup->DeleteAllMenuItems();
        popup->Enable();
        if (entries.empty()) {
            popup->AppendMenuItem("(" + VKUStr::GetCStrFromIndString(txt_PaletteNoLibraries), false);
            popup->SetValue(1);
            popup->Disable();
        } else {
            // Library names are shown as they are: no character of theirs means anything.
            for (const tRSDiskEntry* entry : entries) {
                popup->AppendMenuItem(entry->name);
            }
            popup->SetValue(1);
        }
    }
    return static_cast<int>(entries.size());
}

bool CRSPalette::LoadRailSetToPalette(const std::string& name)
{
    CErr::CheckNull(mWindow.get(), __PRETTY_FUNCTION__, "'mWindow' pointer invalid");
    RemoveNoLibrariesPane();
    CRailsetFolder* folder = CRailsetFolder::Instance();
    const tRSDiskEntry* entry = folder != nullptr ? folder->GetRailsetEntry(name) : nullptr;
    if (entry == nullptr) {
        return false;
    }
    ClearPalette();
    mRailset = std::make_unique<CRailSet>(entry->file);
    const int result = mRailset->Load();
    // A damaged library has said how much of it could be read: the palette offers that.
    if (!CRailSet::IsRead(result)) {
        if (result >= CRailSet::kLoadCannotOpen && result <= CRailSet::kLoadShortHeader) {
            VKUAlerts::ShowAlertStr(txt_PaletteLoadFailedTitle, txt_PaletteLoadFailedFirstText.Plus(result - 1),
                                    name.c_str());
        }
        // A library that failed to load is no library of the palette's.
        mRailset.reset();
        mWindow->Refresh();
        return false;
    }
    UPaletteSortOrders::SortElements(mRailset->GetElements(), SortMode());
    const SZoomPair pair = ZoomPairForGauge(mRailset->GetTrackGauge());
    EData.edPaletteZoom = pair.percent;
    EData.edPaletteSpan = pair.extent;
    AdjustRSPaletteActionMenu();
    mPlaced = 0;
    bool first = true;
    for (const auto& element : mRailset->GetElements()) {
        auto item = std::make_unique<CDDItem>(nullptr, 0.0, 0.0, element.get());
        CErr::CheckNull(item.get(), __PRETTY_FUNCTION__, "Failed to create CDDItem");
        if (first) {
            EData.edPaletteItem = item.get();
            first = false;
        }
        AddElementToPalette(std::move(item));
    }
    AddElementToPalette(nullptr);
    ArrangePalette();
    const int count = mRailset->GetNumberOfElements();
    VKUPP::SetPaneDescFromStrList(mWindow.get(), kCountPane,
                                  VKUStr::ForCount(txt_PaletteElementCount, txt_PaletteOneElement, count), count);
    if (count > 0) {
        VKUPP::SetCtrlValue(mWindow.get(), kFirstControl, 1, false);
    }
    return true;
}

void CRSPalette::LoadRailsetByName(const unsigned char* pascalName)
{
    if (pascalName == nullptr) {
        CErr::CheckNull(nullptr, __PRETTY_FUNCTION__, "No railset name supplied");
        return;
    }
    LoadRailSetToPalette(std::string(reinterpret_cast<const char*>(pascalName + 1), pascalName[0]));
}

void CRSPalette::LoadRailsetSelectedInPopup()
{
    LPopupButton* popup = Popup(kRSPalFilePop);
    if (!popup->IsEnabled() || popup->GetCurrentMenuItem() < 1) {
        return;
    }
    LoadRailSetToPalette(popup->GetCurrentMenuItemText());
}

void CRSPalette::TakeFilterOf(int scale, int contentType)
{
    mScale = scale;
    mContentType = contentType;
    VKUPP::SetPopupItem(mWindow.get(), kScalePopup, scale - kScaleBase, true);
    VKUPP::SetPopupItem(mWindow.get(), kContentTypePopup, contentType, true);
    RebuildRailsetPopup(scale, contentType, Popup(kRSPalFilePop));
}

void CRSPalette::RestoreRailset(const std::string& name)
{
    if (!name.empty()) {
        if (LoadRailSetToPalette(name)) {
            TakeFilterOf(mRailset->GetModelScale(), mRailset->GetContentType());
            VKUPP::SelectPopupItemByText(mWindow.get(), kRSPalFilePop, name.c_str(), true);
            return;
        }
        VKUAlerts::ShowAlertStr(txt_PaletteRestoreFailedTitle, txt_PaletteRestoreFailedText, name.c_str());
    }
    CRailsetFolder* folder = CRailsetFolder::Instance();
    if (folder != nullptr && !folder->GetEntries().empty()) {
        LoadRailsetSelectedInPopup();
    }
}

void CRSPalette::FilterChanged()
{
    mScale = VKUPP::GetPopupItem(mWindow.get(), kScalePopup) + kScaleBase;
    mContentType = VKUPP::GetPopupItem(mWindow.get(), kContentTypePopup);
    const int count = RebuildRailsetPopup(mScale, mContentType, Popup(kRSPalFilePop));
    ClearPalette();
    if (count == 0) {
        AddNoAppropriateLibrariesPane();
    } else {
        LoadRailsetSelectedInPopup();
    }
}

void CRSPalette::OpenRailsetFile()
{
    CRailsetFolder* folder = CRailsetFolder::Instance();
    const tRSDiskEntry* entry = folder != nullptr ? folder->LoadExternalRailset() : nullptr;
    if (entry == nullptr) {
        return;
    }
    const std::string name = entry->name;
    TakeFilterOf(entry->modelScale, entry->contentType);
    ClearPalette();
    VKUPP::SelectPopupItemByText(mWindow.get(), kRSPalFilePop, name.c_str(), true);
    LoadRailSetToPalette(name);
}

bool CRSPalette::LoadLibraryOfElement(CDDItem* item)
{
    CCompositeItemGeometry* element = item != nullptr ? item->GetElement() : nullptr;
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "Failed to fetch geometry from CDDItem");
    const std::string library = element->GetRailsetName();
    if (mRailset && mRailset->GetName() == library) {
        return true;
    }
    bool loaded = false;
    CRailsetFolder* folder = CRailsetFolder::Instance();
    if (const tRSDiskEntry* entry = folder != nullptr ? folder->GetRailsetEntry(library) : nullptr) {
        TakeFilterOf(entry->modelScale, entry->contentType);
        loaded = LoadRailSetToPalette(library) &&
                 VKUPP::SelectPopupItemByText(mWindow.get(), kRSPalFilePop, library.c_str(), true) > 0;
    }
    if (!loaded) {
        VKUAlerts::ShowAlertStr(txt_PaletteElementLibraryTitle, txt_PaletteElementLibraryText, library.c_str());
    }
    Popup(kRSPalFilePop)->Refresh();
    return loaded;
}

void CRSPalette::ShowElementInPalette(CDDItem* item)
{
    if (!LoadLibraryOfElement(item)) {
        return;
    }
    const std::string& product = item->GetElement()->GetName();
    const auto& elements = mRailset->GetElements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        if (elements[index]->GetName() == product) {
            ToggleOnRSControl(kFirstControl + PaneIDT(index), int(index));
            return;
        }
    }
    VKUAlerts::ShowInternalError(kCurrentNotFound);
}

// --- Selection

void CRSPalette::ToggleOnRSControl(PaneIDT paneID, int index)
{
    auto* control = dynamic_cast<CRSPaletteControl*>(mWindow->FindPaneByID(paneID));
    CErr::CheckNull(control, __PRETTY_FUNCTION__, "Invalid pointer to railset palette control");
    control->SetValue(1);
    const SRect32 frame = control->CalcPortFrameRect();
    const SRect32 visible = mScrolledView->GetRevealedRect();
    if (frame.left < visible.left || frame.top < visible.top || frame.right > visible.right ||
        frame.bottom > visible.bottom) {
        ScrollToControl(index);
    }
}

void CRSPalette::SelectAdjacentElement(bool next)
{
    if (EData.edPaletteItem == nullptr || !mRailset) {
        return;
    }
    const std::string& product = EData.edPaletteItem->GetElement()->GetName();
    const auto& elements = mRailset->GetElements();
    const int count = static_cast<int>(elements.size());
    int index = -1;
    for (int i = 0; i < count; ++i) {
        if (elements[std::size_t(i)]->GetName() == product) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        VKUAlerts::ShowInternalError(kCurrentNotFound);
        return;
    }
    const int target = next ? (index + 1) % count : (index + count - 1) % count;
    ToggleOnRSControl(kFirstControl + target, target);
}

bool CRSPalette::HandleControlMessage(MessageT message)
{
    if (!mRailset || message < kFirstControl || message >= kFirstControl + MessageT(mRailset->GetNumberOfElements())) {
        return false;
    }
    auto* control = dynamic_cast<CRSPaletteControl*>(mWindow->FindPaneByID(PaneIDT(message)));
    CErr::CheckNull(control, "virtual void AppQuorvel::ListenToMessage(MessageT, void*)",
                    "Can't get CRSPaletteControl");
    if (control->GetValue() != 0) {
        EData.edPaletteItem = control->GetItem();
    }
    return true;
}

void CRSPalette::AdjustRSPaletteActionMenu()
{
    CErr::CheckNull(mActionMenu.get(), __PRETTY_FUNCTION__, "Can't get the railset-palette popup-menu");
    mActionMenu->SetItemText(kActionZoom, VKUStr::FormatIndString(txt_PaletteZoom, int(EData.edPaletteZoom)));
    mActionMenu->SetItemMark(kActionHorizontal, IsHorizontal() ? kMenuCheckMark : kMenuNoMark);
    mActionMenu->SetItemMark(kActionVertical, IsHorizontal() ? kMenuNoMark : kMenuCheckMark);
    const int mode = SortMode();
    for (std::int16_t item = kActionFirstSort; item <= kActionLastSort; ++item) {
        mActionMenu->SetItemMark(item, item - kActionFirstSort == mode ? kMenuCheckMark : kMenuNoMark);
    }
}

void CRSPalette::ListenToMessage(MessageT message, void*)
{
    if (message == kActionMenuButton) {
        PopUpActionMenu();
    }
}

void CRSPalette::PopUpActionMenu()
{
    AdjustRSPaletteActionMenu();
    LPane* button = mWindow->FindPaneByID(kActionMenuButton);
    SPoint32 where{0, 0};
    if (button != nullptr) {
        const SRect32 frame = button->CalcPortFrameRect();
        const SRect32 bounds = mWindow->GetGlobalBounds();
        where = SPoint32{bounds.left + frame.left, bounds.top + frame.bottom};
    }
    StLifeWatch lives(*this);
    std::int32_t item = ContextMenu::Get().PopUp(*mActionMenu, where);
    // The palette remade while the menu was up (its orientation changed) offers no action.
    if (item > 0 && lives.Lives() && mListener != nullptr) {
        mListener->ListenToMessage(msg_ActionMenu, &item);
    }
}

// --- Layout

void CRSPalette::ClearPalette()
{
    mRailset.reset();
    EData.edPaletteItem = nullptr;
    mRadioGroup.reset();
    RemoveNoLibrariesPane();
    if (mScrolledView != nullptr) {
        std::vector<LPane*> panes = mScrolledView->GetSubPanes();
        // Panes the view owns go with what it hands back; the buttons, with their elements,
        // once they have left it.
        auto owned = mScrolledView->RemoveSubPanes(panes);
        owned.clear();
    }
    mControls.clear();
    mPlaced = 0;
    mRadioGroup = std::make_unique<LRadioGroup>();
    if (mWindow) {
        // The count is the shown library's: without one it would name the one before.
        VKUPP::SetLStaticTextValue(mWindow.get(), kCountPane, std::string());
        mWindow->Refresh();
    }
}

void CRSPalette::RemoveNoLibrariesPane()
{
    if (mNoLibrariesPane != nullptr && mScrolledView != nullptr) {
        std::unique_ptr<LPane> owned = mScrolledView->RemoveSubPane(mNoLibrariesPane);
        mNoLibrariesPane = nullptr;
    }
}

void CRSPalette::AddNoAppropriateLibrariesPane()
{
    RemoveNoLibrariesPane();
    const SDimension32 size = mScrolledView->GetFrameSize();
    SPaneInfo info;
    info.left = kNoLibrariesInset;
    info.top = kNoLibrariesInset;
    info.width = std::max<std::int32_t>(0, size.width - 2 * kNoLibrariesInset);
    info.height = std::max<std::int32_t>(0, size.height - 2 * kNoLibrariesInset);
    info.bindings = SBooleanRect{true, true, true, true};
    auto pane = std::make_unique<CLargeStringPane>(info, VKUStr::GetCStrFromIndString(txt_PaletteNoLibrariesText));
    CErr::CheckNull(pane.get(), __PRETTY_FUNCTION__, "Failed to construct mLargeStrPane");
    // The image matches the frame, so the text stays in view.
    mScrolledView->ResizeImageTo(size.width, size.height, false);
    mScrolledView->ScrollImageTo(0, 0, false);
    mNoLibrariesPane = pane.get();
    mScrolledView->AdoptSubPane(std::move(pane));
    mScrolledView->Refresh();
}

CRSPaletteControl* CRSPalette::MakeControl(std::unique_ptr<CDDItem> item, std::int32_t left, std::int32_t top)
{
    auto control = std::make_unique<CRSPaletteControl>(kFirstControl + mPlaced, left, top, mInfoPane, IsHorizontal());
    CRSPaletteControl* raw = control.get();
    mScrolledView->AddSubPane(raw);
    mControls.push_back(std::move(control));
    raw->SetItem(std::move(item));
    raw->SetNoStockIcon(mNoStockIcon);
    mRadioGroup->AddRadio(raw);
    if (mListener != nullptr) {
        raw->AddListener(mListener);
    }
    return raw;
}
