#include "ui/canvas/Menus/CQVCMAttachment.h"

#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LMenu.h"
#include "platform/framework/LView.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/StLifeWatch.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/Program.h"
#include "platform/system/services/IClipboard.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Menus/CDDItemCMManager.h"
#include "ui/canvas/Menus/ContextCommands.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <filesystem>
#include <iterator>
#include <memory>

namespace
{
// What the last contextual click hit, from the click until the menu closes.
struct SClickState
{
    LPane* clickedPane = nullptr;
    // The menu's nested loop may let the clicked pane go (its layout closed, the palette
    // rebuilt): the commands then find none.
    std::unique_ptr<StLifeWatch> clickedLives;
    SPoint32 clickPoint{};
    PaneIDT hostPaneID = 0;
    CJoint* lastFoundJoint = nullptr;
    std::int32_t activePolyPoint = -1;
};

SClickState gClick;

constexpr const char* kSampleWorksheetText = "Auto Worksheet for Railset";
constexpr const char* kSampleWorksheetControlFile = "AutoWorksheetFromRailset.xml";

} // namespace

CQVCMAttachment::CQVCMAttachment(ResIDT commandListID) : LCMAttachment(commandListID)
{
}

CQVCMAttachment::CQVCMAttachment(std::unique_ptr<LMenu> commandList) : LCMAttachment(std::move(commandList))
{
}

CQVCMAttachment::~CQVCMAttachment() = default;

void CQVCMAttachment::RegisterClass()
{
    URegistrar::RegisterAttachmentClass(class_ID, {{"commands", EAttributeType::Integer, 0, 32767}},
                                        [](const SResourceObject& object, const SCreateContext&) {
                                            return std::make_unique<CQVCMAttachment>(ResIDT(object.Number("commands")));
                                        });
}

LPane* CQVCMAttachment::GetClickedPane()
{
    return gClick.clickedLives != nullptr && gClick.clickedLives->Lives() ? gClick.clickedPane : nullptr;
}

CDDItem* CQVCMAttachment::GetClickedElement()
{
    // An element taken out of the open layout meanwhile (deleted, undone) is no longer clicked.
    auto* element = dynamic_cast<CDDItem*>(GetClickedPane());
    return element != nullptr && EData.edWorksheet != nullptr && EData.edWorksheet->GetIndexOfItem(element) >= 0
               ? element
               : nullptr;
}

SPoint32 CQVCMAttachment::GetClickPoint()
{
    return gClick.clickPoint;
}

PaneIDT CQVCMAttachment::GetHostPaneID()
{
    return gClick.hostPaneID;
}

CJoint* CQVCMAttachment::GetLastFoundJoint()
{
    return gClick.lastFoundJoint;
}

void CQVCMAttachment::SetLastFoundJoint(CJoint* joint)
{
    gClick.lastFoundJoint = joint;
}

std::int32_t CQVCMAttachment::GetActivePolyPoint()
{
    return gClick.activePolyPoint;
}

void CQVCMAttachment::SetActivePolyPoint(std::int32_t index)
{
    if (index >= 0) {
        gClick.activePolyPoint = index;
    }
}

void CQVCMAttachment::ResetClickState()
{
    gClick = SClickState{};
}

void CQVCMAttachment::PreCMSelect(const EventRecord&)
{
    auto* host = dynamic_cast<LView*>(GetHostPane());
    if (host == nullptr) {
        VKUAlerts::ShowInternalError("mOwnerHost not an LView instance in CQVCMAttachment::PreCMSelect()");
        return;
    }
    gClick.clickPoint = GetMouseDown().wherePort;
    gClick.hostPaneID = host->GetPaneID();
    gClick.clickedPane = host->FindDeepSubPaneContaining(gClick.clickPoint.h, gClick.clickPoint.v);
    gClick.clickedLives = gClick.clickedPane != nullptr ? std::make_unique<StLifeWatch>(*gClick.clickedPane) : nullptr;
}

void CQVCMAttachment::AddCommands(LMenu& menu)
{
    if (EData.edWorksheet == nullptr) {
        return;
    }
    switch (gClick.hostPaneID) {
    case CQVWindows::kWorksheetWindow:
        AddWorksheetCommands(menu);
        break;
    case CQVWindows::kRailsetPalette:
    case CQVWindows::kRailsetPaletteHorizontalLayout:
        AddRailsetPaletteCommands(menu);
        break;
    case CQVWindows::kToolbar:
        AddToolbarCommands(menu);
        break;
    case CQVWindows::kColorPalette:
    case CQVWindows::kLayerPalette:
    case CQVWindows::kInformationWindow:
        AppendCommandList(menu);
        break;
    default:
        break;
    }
}

void CQVCMAttachment::PostCMSelect()
{
    gClick.clickedPane = nullptr;
    gClick.clickedLives.reset();
    gClick.activePolyPoint = -1;
    LCommander::SetUpdateCommandStatus(true);
}

void CQVCMAttachment::AddWorksheetCommands(LMenu& menu)
{
    // No menu while a shape is drawn or a temporary tool is on.
    if (CDDItem::sActiveItem != nullptr || CToolMode::Instance().HasSavedMode()) {
        return;
    }
    CDDItem* element = GetClickedElement();
    if (element != nullptr) {
        AppendTextCommand(menu, cmd_CMCutElement, txt_MenuCut);
        AppendTextCommand(menu, cmd_CMCopyElement, txt_MenuCopy);
    }
    if (Clipboard::Get().HasData(UItemVecOperations::kItemFlavour)) {
        AppendTextCommand(menu, cmd_CMPaste, txt_MenuPaste);
    }
    if (element != nullptr) {
        AppendTextCommand(menu, cmd_CMDeleteElement, txt_MenuDelete);
    }
    AppendSeparator(menu);
    if (element == nullptr) {
        AppendCommandList(menu);
        return;
    }
    // Every pane of a window shares its port coordinates.
    CDDItemCMManager(element).PopulateMenu(*this, menu, gClick.clickPoint);
}

void CQVCMAttachment::AddRailsetPaletteCommands(LMenu& menu)
{
    // The palette's piece controls carry the messages 2100 on (one per piece).
    if (LPane* clicked = GetClickedPane();
        clicked != nullptr && clicked->GetPaneID() >= 2100 && clicked->GetPaneID() < 2500) {
        AppendTextCommand(menu, cmd_CMPieceInfo, txt_ElementInfo);
    }
    AppendTextCommand(menu, cmd_CMRailsetInfo, txt_MenuRailsetInfo);
    AppendSeparator(menu);
    AppendTextCommand(menu, cmd_CMOpenInEditor, txt_MenuOpenInEditor);
    std::error_code error;
    if (std::filesystem::exists(kSampleWorksheetControlFile, error)) {
        AppendCommand(menu, cmd_CMSampleWorksheet, kSampleWorksheetText);
    }
    AppendSeparator(menu);
    AppendCommandList(menu);
}

void CQVCMAttachment::AddToolbarCommands(LMenu& menu)
{
    if (ReadPreference(kToolbarLargeIconsKey, false)) {
        AppendTextCommand(menu, cmd_CMLargeIconsOff, txt_MenuLargeIconsOff);
    } else {
        AppendTextCommand(menu, cmd_CMLargeIconsOn, txt_MenuLargeIconsOn);
    }
    AppendSeparator(menu);
    for (std::size_t group = 0; group < std::size(kToolbarGroupKeys); ++group) {
        AppendCheckedCommand(menu, cmd_CMToolbarShowFile + CommandT(group),
                             VKUStr::GetCStrFromIndString(txt_MenuFirstToolbarGroup.Plus(int(group))),
                             ReadPreference(kToolbarGroupKeys[group], true));
    }
    AppendSeparator(menu);
    AppendCommandList(menu);
}

bool CQVCMAttachment::ReadPreference(const char* key, bool fallback)
{
    bool value = fallback;
    VKUPrefsValue::ReadValue(key, Program::Identity().identifier, value);
    return value;
}

void CQVCMAttachment::AppendTextCommand(LMenu& menu, CommandT command, STextKey text)
{
    AppendCommand(menu, command, VKUStr::GetCStrFromIndString(text));
}

void CQVCMAttachment::AppendCheckedCommand(LMenu& menu, CommandT command, const std::string& macRomanText, bool mark)
{
    AppendCommand(menu, command, macRomanText);
    if (mark) {
        menu.SetItemMark(menu.CountItems(), kMenuCheckMark);
    }
}
