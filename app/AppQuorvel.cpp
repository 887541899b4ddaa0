#include "app/AppQuorvel.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/CLevelTracksOperation.h"
#include "Source/Elements/Algorithms/UConnectRails.h"
#include "Source/Elements/Algorithms/UConnectWithFlextrack.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/Actions/CIA_ItemOrder.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CIVA_EditAllWorksheetElements.h"
#include "Source/Layouts/Actions/CIVA_InsertItemVec.h"
#include "Source/Layouts/Actions/CWA_AddLayer.h"
#include "Source/Layouts/Actions/CWA_DeleteLayer.h"
#include "Source/Layouts/Actions/CWA_HideAllButActiveLayer.h"
#include "Source/Layouts/Actions/CWA_HideShowLayer.h"
#include "Source/Layouts/Actions/CWA_ItemsToLayer.h"
#include "Source/Layouts/Actions/CWA_LockUnlockLayer.h"
#include "Source/Layouts/Actions/CWA_RenameLayer.h"
#include "Source/Layouts/Actions/CWA_ShowAllLayers.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LView.h"
#include "platform/system/Program.h"
#include "platform/system/services/ISoundPlayer.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Menus/CDDItemCMManager.h"
#include "ui/canvas/Menus/CQVCMAttachment.h"
#include "ui/canvas/Menus/ContextCommands.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/CAskForStringDialog.h"
#include "ui/toolkit/CStatusBar.h"

#include <array>
#include <cctype>
#include <string>

namespace
{
constexpr int kTextList = 300;
constexpr std::int32_t kBeepTicks = 50;

// Status texts of string list 300.
constexpr int kStatusFlexFirstJointKnown = 39;
constexpr int kStatusTracksFirstJointKnown = 40;
constexpr int kStatusMovingFirstJointKnown = 41;
constexpr int kStatusPickFirstJoint = 225;
// Layers: the new name; delete (title, text for an empty layer, text with elements); rename prompt.
constexpr int kNewLayerName = 373;
constexpr int kDeleteLayerTitle = 374;
constexpr int kRenameLayerPrompt = 375;
constexpr int kDeleteEmptyLayerText = 376;
constexpr int kDeleteLayerText = 377;
// Selection commands: one element needed (title, text); not one section (title, text).
constexpr int kGradeHeightTitle = 27;
constexpr int kGradeHeightText = 354;
constexpr int kGradedSectionTitle = 360;
constexpr int kGradedSectionText = 389;

constexpr std::int16_t kUndoJoinWithTracks = 29;
constexpr std::int16_t kUndoBuildHelix = 44;
constexpr tJointOpFlag kHelixJointFlag = 5;

// The tool keys, in tool order.
constexpr std::array<char, 12> kToolKeys{'V', 'S', 'M', 'H', 'I', 'Y', 'B', 'T', 'R', 'P', 'C', 'L'};
constexpr std::uint8_t kTabChar = 9;
} // namespace

CWorksheet* AppQuorvel::Worksheet()
{
    return EData.edWorksheet.get();
}

CLayerList& AppQuorvel::Layers()
{
    CLayerList* layers = Worksheet() != nullptr ? Worksheet()->GetLayerList() : nullptr;
    CErr::CheckNull(layers, __PRETTY_FUNCTION__, "Can't get layer list reference");
    return *layers;
}

CLayer& AppQuorvel::ActiveLayer()
{
    CLayer* layer = Layers().GetActiveLayer();
    CErr::CheckNull(layer, __PRETTY_FUNCTION__, "Failed to get active layer");
    return *layer;
}

bool AppQuorvel::ActiveLayerIsUsable()
{
    const CLayerList* layers = Worksheet() != nullptr ? Worksheet()->GetLayerList() : nullptr;
    const CLayer* layer = layers != nullptr ? layers->GetActiveLayer() : nullptr;
    return layer != nullptr && !layer->GetLocked() && layer->GetIsVisible();
}

std::vector<CDDItem*> AppQuorvel::Selection()
{
    std::vector<CDDItem*> selected;
    if (Worksheet() != nullptr) {
        UElementSelection::GetSelectedElements(Worksheet()->GetElements(), selected);
    }
    return selected;
}

// --- Commands

bool AppQuorvel::ObeyCommand(CommandT command, void* ioParam)
{
    if (command >= 3000 && command <= 9989) {
        return ObeyContextCommand(command);
    }
    switch (command) {
    case cmd_JoinWithTracks:
    case cmd_JoinWithFlexTrack:
    case cmd_ConnectByMoving:
    case cmd_BuildHelix: {
        const std::int32_t mode = command == cmd_JoinWithTracks      ? CJointSelector::kJoinWithTracks
                                  : command == cmd_JoinWithFlexTrack ? CJointSelector::kJoinWithFlexTrack
                                  : command == cmd_ConnectByMoving   ? CJointSelector::kConnectByMoving
                                                                     : CJointSelector::kBuildHelix;
        if (Worksheet() != nullptr && ActiveLayerIsUsable()) {
            CJointSelector::Instance().StartSelection(mode, nullptr);
            CToolMode::Instance().EnterJointSelectionMode(kStatusPickFirstJoint);
        }
        return true;
    }
    case cmd_GradedSection:
        Command_GradedSectionDialog();
        return true;
    case cmd_GradeHeight2:
        Command_GradeHeightDialog2();
        return true;
    case cmd_GradeHeight1:
        Command_GradeHeightDialog1();
        return true;
    case cmd_LevelSelection:
        Command_LevelSelection();
        return true;
    case cmd_AddLayer:
        AddLayer();
        return true;
    case cmd_AddLayerWithSelection:
        AddLayerWithSelection();
        return true;
    case cmd_RenameLayer:
        RenameLayer();
        return true;
    case cmd_DeleteLayer:
        DeleteLayer();
        return true;
    case cmd_LockUnlockLayer:
        LockUnlockLayer();
        return true;
    case cmd_HideShowLayer:
        HideShowLayer();
        return true;
    case cmd_ShowAllLayers:
        ShowAllLayers();
        return true;
    case cmd_HideAllButActiveLayer:
        HideAllButActiveLayer();
        return true;
    case cmd_AssignSelectionToLayer:
        AssignSelectionToLayer();
        return true;
    default:
        return LApplication::ObeyCommand(command, ioParam);
    }
}

void AppQuorvel::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                   std::string& outName)
{
    const bool open = Worksheet() != nullptr;
    const bool usable = open && ActiveLayerIsUsable();
    const bool drawing = CDDItem::sActiveItem != nullptr;
    const std::size_t selected = Selection().size();
    const int layers = open ? Layers().GetNumberOfLayers() : 0;
    switch (command) {
    case cmd_JoinWithTracks:
    case cmd_JoinWithFlexTrack:
    case cmd_ConnectByMoving:
    case cmd_BuildHelix:
        outEnabled = usable;
        return;
    case cmd_GradedSection:
        outEnabled = usable && selected > 1;
        return;
    case cmd_GradeHeight1:
    case cmd_GradeHeight2:
        outEnabled = usable && selected == 1;
        return;
    case cmd_LevelSelection:
        outEnabled = usable && selected > 0;
        return;
    case cmd_AddLayer:
        outEnabled = open && layers <= CLayerPalette::kMaxLayersForAdd;
        return;
    case cmd_AddLayerWithSelection:
        outEnabled = open && layers <= CLayerPalette::kMaxLayersForAdd && selected > 0;
        return;
    case cmd_DeleteLayer:
        outEnabled = open && layers > 1;
        return;
    case cmd_RenameLayer:
    case cmd_ShowAllLayers:
    case cmd_HideAllButActiveLayer:
        outEnabled = open;
        return;
    case cmd_LockUnlockLayer:
    case cmd_HideShowLayer: {
        outEnabled = open;
        if (open) {
            const CLayer& layer = ActiveLayer();
            const int item =
                command == cmd_LockUnlockLayer ? (layer.GetLocked() ? 61 : 60) : (layer.GetIsVisible() ? 62 : 63);
            outName = VKUStr::GetCStrFromIndString(kTextList, item);
        }
        return;
    }
    case cmd_AssignSelectionToLayer:
        outEnabled = open && selected > 0 && !drawing && usable;
        return;
    default:
        LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
}

bool AppQuorvel::HandleKeyPress(const EventRecord& keyEvent)
{
    const auto character = static_cast<std::uint8_t>(keyEvent.message & charCodeMask);
    if (character == kTabChar && (keyEvent.modifiers & optionKey) != 0) {
        CToolMode::Instance().SwitchToNextMode((keyEvent.modifiers & shiftKey) != 0);
        return true;
    }
    if ((keyEvent.modifiers & cmdKey) == 0 && std::isalpha(character) != 0) {
        const char upper = static_cast<char>(std::toupper(character));
        for (std::size_t mode = 0; mode < kToolKeys.size(); ++mode) {
            if (kToolKeys[mode] == upper) {
                CToolMode::Instance().SwitchToMode(static_cast<tToolMode>(mode), true);
                return true;
            }
        }
    }
    return LApplication::HandleKeyPress(keyEvent);
}

void AppQuorvel::ListenToMessage(MessageT message, void* ioParam)
{
    if (message >= msg_FirstToolButton && message <= msg_LastToolButton) {
        CToolMode::Instance().SwitchToMode(static_cast<tToolMode>(message - msg_FirstToolButton), false);
        return;
    }
    switch (message) {
    case CJointSelector::msg_JointSelected:
        HandleJointSelection();
        break;
    case CLayerPalette::msg_RenameLayer:
        RenameLayer();
        break;
    case CLayerPalette::msg_AddLayer:
        AddLayer();
        break;
    case CLayerPalette::msg_DeleteLayer:
        DeleteLayer();
        break;
    default:
        break;
    }
}

// --- Layers

void AppQuorvel::ShowAllLayers()
{
    PostAction(std::make_unique<CWA_ShowAllLayers>(Worksheet()));
}

void AppQuorvel::HideAllButActiveLayer()
{
    PostAction(std::make_unique<CWA_HideAllButActiveLayer>(Worksheet()));
}

void AppQuorvel::LockUnlockLayer()
{
    CLayer& layer = ActiveLayer();
    PostAction(std::make_unique<CWA_LockUnlockLayer>(Worksheet(), &layer, !layer.GetLocked()));
}

void AppQuorvel::HideShowLayer()
{
    CLayer& layer = ActiveLayer();
    PostAction(std::make_unique<CWA_HideShowLayer>(Worksheet(), &layer, !layer.GetIsVisible()));
}

void AppQuorvel::AssignSelectionToLayer()
{
    CLayer& layer = ActiveLayer();
    PostAction(std::make_unique<CWA_ItemsToLayer>(Worksheet(), &layer, Selection()));
}

std::string AppQuorvel::NewLayerName()
{
    CLayerList& layers = Layers();
    const int number = layers.GetLayerCounter();
    layers.SetLayerCounter(number + 1);
    const std::string name = VKUStr::FormatIndString(kTextList, kNewLayerName, number);
    return layers.TestMakeUniqueName(name.c_str());
}

void AppQuorvel::AddLayer()
{
    PostAction(std::make_unique<CWA_AddLayer>(Worksheet(), NewLayerName()));
}

void AppQuorvel::AddLayerWithSelection()
{
    const std::vector<CDDItem*> selected = Selection();
    PostAction(std::make_unique<CWA_AddLayer>(Worksheet(), NewLayerName(), selected));
}

void AppQuorvel::DeleteLayer()
{
    CLayer& layer = ActiveLayer();
    std::vector<CDDItem*> onLayer;
    UItemVecOperations::GetAllElementsForLayer(Worksheet()->GetElements(), &layer, onLayer);
    const bool confirmed =
        onLayer.empty()
            ? VKUAlerts::AskOKCancelStr(kTextList, kDeleteLayerTitle, kDeleteEmptyLayerText, layer.GetName())
            : VKUAlerts::AskOKCancelStr(kTextList, kDeleteLayerTitle, kDeleteLayerText, layer.GetName(),
                                        static_cast<int>(onLayer.size()));
    if (confirmed) {
        PostAction(std::make_unique<CWA_DeleteLayer>(Worksheet(), &layer));
    }
}

void AppQuorvel::RenameLayer()
{
    CLayer& layer = ActiveLayer();
    CAskForStringDialog& dialog = CAskForStringDialog::Instance();
    if (!dialog.Execute(this, kRenameLayerPrompt, layer.GetName()) || dialog.GetText().empty()) {
        return;
    }
    // The layer's own name counts as taken too, so an unchanged name comes back starred.
    const std::string name = Layers().TestMakeUniqueName(dialog.GetText().c_str());
    PostAction(std::make_unique<CWA_RenameLayer>(Worksheet(), &layer, name));
}

// --- Joint operations

void AppQuorvel::BeginJointSelection(std::int32_t mode, CJoint* firstJoint)
{
    int status = 0;
    switch (mode) {
    case CJointSelector::kJoinWithFlexTrack:
        status = kStatusFlexFirstJointKnown;
        break;
    case CJointSelector::kJoinWithTracks:
        status = kStatusTracksFirstJointKnown;
        break;
    case CJointSelector::kConnectByMoving:
        status = kStatusMovingFirstJointKnown;
        break;
    case CJointSelector::kBuildHelix:
        status = -1;
        break;
    default:
        VKUAlerts::ShowInternalError("Invalid joint selection mode " + std::to_string(mode) + ".");
        return;
    }
    CJointSelector::Instance().StartSelection(mode, firstJoint);
    if ((mode == CJointSelector::kJoinWithFlexTrack || mode == CJointSelector::kJoinWithTracks) &&
        Worksheet() != nullptr && firstJoint != nullptr) {
        UConnectRails::HighlightConnectableJoints(Worksheet()->GetElements(), firstJoint);
    }
    if (EData.edCanvas != nullptr) {
        EData.edCanvas->Refresh();
    }
    CToolMode::Instance().EnterJointSelectionMode(status);
}

void AppQuorvel::HandleJointSelection()
{
    CJointSelector& selector = CJointSelector::Instance();
    const std::int32_t mode = selector.GetMode();
    if (selector.GetNumberOfJoints() < 2 && mode < 4) {
        BeginJointSelection(mode, selector.GetJoint(0));
        return;
    }
    CToolMode::Instance().RestoreMode();
    CJoint* first = selector.GetJoint(0);
    CJoint* second = selector.GetJoint(1);
    switch (mode) {
    case CJointSelector::kJoinWithFlexTrack:
        JoinWithFlexTrack(first, second);
        break;
    case CJointSelector::kJoinWithTracks:
        JoinWithTracks(first, second);
        break;
    case CJointSelector::kConnectByMoving:
        ConnectJointsByMoving(first, second);
        break;
    case CJointSelector::kBuildHelix:
        BuildHelixAtJoint(first);
        break;
    default:
        VKUAlerts::ShowInternalError("Invalid joint selection mode " + std::to_string(mode) + ".");
        break;
    }
    selector.Clear();
    if (Worksheet() != nullptr) {
        for (CDDItem* pane : Worksheet()->GetElements()) {
            std::vector<CJoint*> joints;
            pane->GetJoints(joints, true);
            for (CJoint* joint : joints) {
                joint->ClearFlag();
            }
        }
    }
}

void AppQuorvel::ShowJoinFailure(int result)
{
    CStatusBar::Instance().ShowText(UConnectRails::GetResultText(result));
    SoundPlayer::Get().SysBeep(kBeepTicks);
}

void AppQuorvel::JoinWithFlexTrack(CJoint* first, CJoint* second)
{
    if (!ActiveLayerIsUsable()) {
        return;
    }
    // The railset palette's current library decides the piece offered first; none yet.
    const tConnectRailsRes result = UConnectWithFlextrack::ConnectJointsWithFlextrack(first, second, nullptr);
    if (result != kConnectRailsOK) {
        ShowJoinFailure(result);
    }
}

void AppQuorvel::JoinWithTracks(CJoint* first, CJoint* second)
{
    if (!ActiveLayerIsUsable() || !mTrackDialogs.connectWithTracks) {
        return;
    }
    std::vector<std::unique_ptr<CDDItem>> chain;
    const int result = mTrackDialogs.connectWithTracks(this, Worksheet(), first, second, chain);
    if (result == 1) {
        PostAction(std::make_unique<CIVA_InsertItemVec>(
            Worksheet(), std::move(chain), std::vector<std::unique_ptr<CGroup>>{}, true, kUndoJoinWithTracks));
    } else {
        ShowJoinFailure(result);
    }
}

void AppQuorvel::ConnectJointsByMoving(CJoint* first, CJoint* second)
{
    if (!ActiveLayerIsUsable()) {
        return;
    }
    CToolMode& tools = CToolMode::Instance();
    tools.ResetPendingMode();
    tools.RestoreMode();
    CWorksheet* worksheet = Worksheet();
    std::vector<std::unique_ptr<CDDItem>> before;
    std::vector<int> groupsBefore;
    worksheet->BackupGroupAndItemVec(before, groupsBefore);
    // The second joint stays; the first one's element moves onto it.
    const tConnectRailsRes result = UConnectRails::ConnectJoints(second, first);
    if (result == kConnectRailsOK) {
        std::vector<std::unique_ptr<CDDItem>> after;
        std::vector<int> groupsAfter;
        worksheet->BackupGroupAndItemVec(after, groupsAfter);
        PostAction(std::make_unique<CIVA_EditAllWorksheetElements>(
            worksheet, std::move(before), std::move(groupsBefore), std::move(after), std::move(groupsAfter)));
    } else {
        worksheet->RestoreGroupAndItemVec(before, groupsBefore);
        // The restored elements are copies: an action still held for undo would act on
        // panes that are gone, so the undoer lets go of it.
        PostAction(nullptr);
        ShowJoinFailure(result);
    }
}

void AppQuorvel::BuildHelixAtJoint(CJoint* joint)
{
    if (!ActiveLayerIsUsable() || joint == nullptr || !mTrackDialogs.createHelix) {
        return;
    }
    joint->SetFlag(kHelixJointFlag);
    if (joint->GetOwner() != nullptr) {
        joint->GetOwner()->Refresh();
    }
    if (EData.edCanvas != nullptr) {
        EData.edCanvas->Refresh();
    }
    std::vector<std::unique_ptr<CDDItem>> elements;
    mTrackDialogs.createHelix(this, joint, elements);
    joint->ClearFlag();
    if (!elements.empty()) {
        PostAction(std::make_unique<CIVA_InsertItemVec>(Worksheet(), std::move(elements),
                                                        std::vector<std::unique_ptr<CGroup>>{}, true, kUndoBuildHelix));
    }
}

// --- Selection commands

void AppQuorvel::GradeHeightDialog(int mode)
{
    if (!ActiveLayerIsUsable()) {
        return;
    }
    const std::vector<CDDItem*> selected = Selection();
    if (selected.size() != 1) {
        VKUAlerts::ShowAlertStr(kTextList, kGradeHeightTitle, kGradeHeightText);
        return;
    }
    if (mTrackDialogs.gradeHeight) {
        mTrackDialogs.gradeHeight(this, selected.front(), mode);
    }
}

void AppQuorvel::Command_GradeHeightDialog1()
{
    GradeHeightDialog(1);
}

void AppQuorvel::Command_GradeHeightDialog2()
{
    GradeHeightDialog(2);
}

void AppQuorvel::Command_GradedSectionDialog()
{
    if (!ActiveLayerIsUsable()) {
        return;
    }
    const std::vector<CDDItem*> selected = Selection();
    if (!UElementSelection::IsContinuousSection(selected)) {
        VKUAlerts::ShowAlertStr(kTextList, kGradedSectionTitle, kGradedSectionText);
        return;
    }
    if (mTrackDialogs.gradedSection) {
        mTrackDialogs.gradedSection(this, selected);
    }
}

void AppQuorvel::Command_LevelSelection()
{
    if (!ActiveLayerIsUsable()) {
        return;
    }
    const std::vector<CDDItem*> selected = Selection();
    if (selected.empty()) {
        return;
    }
    CLevelTracksOperation(selected, 0.0).Execute(this);
}

// --- Contextual-menu commands

bool AppQuorvel::ObeyContextCommand(CommandT command)
{
    CDDItem* element = CQVCMAttachment::GetClickedElement();
    switch (command) {
    case cmd_CMCutElement:
    case cmd_CMCopyElement:
    case cmd_CMDeleteElement:
        if (element != nullptr && Worksheet() != nullptr) {
            if (command != cmd_CMDeleteElement) {
                UItemVecOperations::ItemVectorToClipboard({element}, true);
            }
            if (command != cmd_CMCopyElement) {
                PostAction(std::make_unique<CIVA_DeleteItemVec>(Worksheet(), std::vector<CDDItem*>{element}));
            }
        }
        return true;
    case cmd_CMOrderToBack:
    case cmd_CMOrderToFront:
        if (element != nullptr) {
            PostAction(std::make_unique<CIA_ItemOrder>(
                element, command == cmd_CMOrderToBack ? UItemVecOperations::kToBack : UItemVecOperations::kToFront));
        }
        return true;
    case cmd_CMMoveDialog:
    case cmd_CMRotateDialog:
        // The move and rotate dialogs then work on this element alone.
        if (element != nullptr && Worksheet() != nullptr) {
            UElementSelection::UnselectAll(Worksheet()->GetElements(), true);
            element->Select(1);
        }
        return true;
    case cmd_CMConnectByMoving:
    case cmd_CMJoinWithFlexTrack:
    case cmd_CMJoinWithTracks:
        if (element != nullptr) {
            const std::int32_t mode = command == cmd_CMConnectByMoving     ? CJointSelector::kConnectByMoving
                                      : command == cmd_CMJoinWithFlexTrack ? CJointSelector::kJoinWithFlexTrack
                                                                           : CJointSelector::kJoinWithTracks;
            BeginJointSelection(mode, CQVCMAttachment::GetLastFoundJoint());
        }
        return true;
    case cmd_CMDeletePolyPoint:
        if (element != nullptr) {
            CDDItemCMManager(element).MenuActionDeletePolyPoint();
        }
        return true;
    case cmd_CMInsertPolyPointBefore:
    case cmd_CMInsertPolyPointAfter:
        if (element != nullptr) {
            CDDItemCMManager(element).MenuActionAddPolyPoint(command == cmd_CMInsertPolyPointBefore ? 1 : 2);
        }
        return true;
    case cmd_CMLargeIconsOn:
    case cmd_CMLargeIconsOff:
        // The toolbar takes its preferences over when it is built again.
        VKUPrefsValue::WriteValue(kToolbarLargeIconsKey, Program::Identity().identifier, command == cmd_CMLargeIconsOn);
        return true;
    case cmd_CMToolbarShowFile:
    case cmd_CMToolbarShowFile + 1:
    case cmd_CMToolbarShowFile + 2:
    case cmd_CMToolbarShowFile + 3:
    case cmd_CMToolbarShowFile + 4:
    case cmd_CMToolbarShowAttributes: {
        const char* key = kToolbarGroupKeys[command - cmd_CMToolbarShowFile];
        VKUPrefsValue::WriteValue(key, Program::Identity().identifier, !CQVCMAttachment::ReadPreference(key, true));
        return true;
    }
    default:
        // The commands of windows not made yet.
        return LApplication::ObeyCommand(command, nullptr);
    }
}
