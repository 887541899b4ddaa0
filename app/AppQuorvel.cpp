/*
 * Carries out the application's commands on layers, joints and the selection. Most commands read
 * the worksheet held in EData, build an action object and hand it to PostAction. Joint commands
 * run in two stages: BeginJointSelection records the mode and first joint in the shared
 * CJointSelector, and HandleJointSelection either asks for another joint or passes the chosen ones
 * to the matching operation. Track dialogs are reached through the function objects in
 * mTrackDialogs, and an operation does nothing when its function is empty.
 */
#include "app/AppQuorvel.h"
#include "app/QuorvelCommands.h"

#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/CLevelTracksOperation.h"
#include "Source/Elements/Algorithms/UConnectRails.h"
#include "Source/Elements/Algorithms/UConnectWithFlextrack.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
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
#include "app/Palette/CRSPalette.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LView.h"
#include "platform/system/services/ISoundPlayer.h"
#include "ui/canvas/Info/CInfoWindow.h"
#include "ui/canvas/Layers/CLayerPalette.h"
#include "ui/canvas/Tools/CJointSelector.h"
#include "ui/canvas/Tools/CQVAppLocker.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/canvas/TrackDialogs/CConnectWithTracksDialog.h"
#include "ui/canvas/TrackDialogs/CCreateHelixDialog.h"
#include "ui/canvas/TrackDialogs/CGradeHeightDialog.h"
#include "ui/canvas/TrackDialogs/CGradeSectionDialog.h"
#include "ui/toolkit/dialogs/CAskForStringDialog.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <string>

namespace
{
constexpr std::int32_t kBeepTicks = 50;

constexpr std::int16_t kUndoJoinWithTracks = 29;
constexpr std::int16_t kUndoBuildHelix = 44;
constexpr tJointOpFlag kHelixJointFlag = 5;
} // namespace

// Lends the pointer while EData keeps ownership; it is null when no worksheet is set, so callers
// that can run without one must test it.
CWorksheet* AppQuorvel::Worksheet()
{
    return EData.edWorksheet.get();
}

CLayerList& AppQuorvel::Layers()
{
    // The missing worksheet and the missing list both end up as a null pointer, so the one check
    // below covers both before the dereference.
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

// Tests each pointer itself instead of going through Layers() and ActiveLayer(), so a missing
// worksheet, list or active layer is just a false answer. A locked or hidden layer gives false
// too, and the commands that ask then return without a message.
bool AppQuorvel::ActiveLayerIsUsable()
{
    const CLayerList* layers = Worksheet() != nullptr ? Worksheet()->GetLayerList() : nullptr;
    const CLayer* layer = layers != nullptr ? layers->GetActiveLayer() : nullptr;
    return layer != nullptr && !layer->GetLocked() && layer->GetIsVisible();
}

// The vector is a snapshot of borrowed pointers, empty without a worksheet. It does not follow
// later changes of the selection, and the elements must outlive its use.
std::vector<CDDItem*> AppQuorvel::Selection()
{
    std::vector<CDDItem*> selected;
    if (Worksheet() != nullptr) {
        UElementSelection::GetSelectedElements(Worksheet()->GetElements(), selected);
    }
    return selected;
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
    // The action gets the wanted state, not an order to toggle: for an unlocked layer that is
    // true. The state is therefore settled when the command is given.
    PostAction(std::make_unique<CWA_LockUnlockLayer>(Worksheet(), &layer, !layer.GetLocked()));
}

void AppQuorvel::HideShowLayer()
{
    CLayer& layer = ActiveLayer();
    // As with locking, the opposite of the present state is passed: a visible layer gives false,
    // which hides it.
    PostAction(std::make_unique<CWA_HideShowLayer>(Worksheet(), &layer, !layer.GetIsVisible()));
}

void AppQuorvel::AssignSelectionToLayer()
{
    CLayer& layer = ActiveLayer();
    PostAction(std::make_unique<CWA_ItemsToLayer>(Worksheet(), &layer, Selection()));
}

// Each call uses up a number, so call it once per new layer. With the counter at 3 the name is
// formatted with 3 and the counter goes to 4; the result then passes through TestMakeUniqueName,
// because a layer may already bear that name.
std::string AppQuorvel::NewLayerName()
{
    CLayerList& layers = Layers();
    const int number = layers.GetLayerCounter();
    layers.SetLayerCounter(number + 1);
    const std::string name = VKUStr::FormatIndString(kNewLayerName.list, kNewLayerName.item, number);
    return layers.TestMakeUniqueName(name.c_str());
}

void AppQuorvel::AddLayer()
{
    PostAction(std::make_unique<CWA_AddLayer>(Worksheet(), NewLayerName()));
}

void AppQuorvel::AddLayerWithSelection()
{
    // These elements go to the action along with the name, which is the one difference from
    // AddLayer.
    const std::vector<CDDItem*> selected = Selection();
    PostAction(std::make_unique<CWA_AddLayer>(Worksheet(), NewLayerName(), selected));
}

void AppQuorvel::DeleteLayer()
{
    CLayer& layer = ActiveLayer();
    std::vector<CDDItem*> onLayer;
    // The elements are gathered only to choose and fill the question; the action itself gets just
    // the layer.
    UItemVecOperations::GetAllElementsForLayer(Worksheet()->GetElements(), &layer, onLayer);
    // An empty layer is asked about by name alone. Otherwise ForCount picks between the general
    // text and the one for a single element, and the count is passed as well as the name.
    const bool confirmed =
        onLayer.empty() ? VKUAlerts::AskOKCancelStr(txt_DeleteLayerTitle.list, txt_DeleteLayerTitle.item,
                                                    txt_DeleteEmptyLayerText.item, layer.GetName())
                        : VKUAlerts::AskOKCancelStr(
                              txt_DeleteLayerTitle,
                              VKUStr::ForCount(txt_DeleteLayerText, txt_DeleteLayerOneElementText, int(onLayer.size())),
                              layer.GetName(), static_cast<int>(onLayer.size()));
    if (confirmed) {
        PostAction(std::make_unique<CWA_DeleteLayer>(Worksheet(), &layer));
    }
}

void AppQuorvel::RenameLayer()
{
    CLayer& layer = ActiveLayer();
    CAskForStringDialog& dialog = CAskForStringDialog::Instance();
    // Cancelling and confirming an empty text have the same effect: the layer keeps its name and
    // no action is posted.
    if (!dialog.Execute(this, txt_RenameLayerPrompt.item, layer.GetName()) || dialog.GetText().empty()) {
        return;
    }
    // The layer's own name counts as taken too, so an unchanged name comes back starred.
    const std::string name = Layers().TestMakeUniqueName(dialog.GetText().c_str());
    PostAction(std::make_unique<CWA_RenameLayer>(Worksheet(), &layer, name));
}

// --- Joint operations

AppQuorvel::STrackDialogs AppQuorvel::TrackDialogs()
{
    // Each function captures nothing and asks for its dialog's Instance() only when called, so
    // filling this table does not touch the dialogs.
    STrackDialogs dialogs;
    dialogs.connectWithTracks = [](LCommander* application, CWorksheet* worksheet, CRailSet* library, CJoint* a,
                                   CJoint* b, std::vector<std::unique_ptr<CDDItem>>& chain) {
        return CConnectWithTracksDialog::Instance().Execute(application, worksheet, library, a, b, chain);
    };
    dialogs.createHelix = [](LCommander* application, CJoint* joint, const CRailSet& library,
                             std::vector<std::unique_ptr<CDDItem>>& elements) {
        CCreateHelixDialog::Instance().Execute(application, joint, library, elements);
    };
    dialogs.gradeHeight = [](LCommander* application, CDDItem* pane, int mode) {
        CGradeHeightDialog::Instance().Execute(application, pane, static_cast<tGradeDialogMode>(mode));
    };
    dialogs.gradedSection = [](LCommander* application, const std::vector<CDDItem*>& selection) {
        CGradeSectionDialog::Instance().Execute(application, selection);
    };
    return dialogs;
}

void AppQuorvel::BeginJointSelection(std::int32_t mode, CJoint* firstJoint)
{
    int status = 0;
    // The mode is checked before anything is changed: an unknown one is reported and leaves the
    // selector, the canvas and the tool mode as they were.
    switch (mode) {
    case CJointSelector::kJoinWithFlexTrack:
        status = txt_FlexFirstJointKnown.item;
        break;
    case CJointSelector::kJoinWithTracks:
        status = txt_TracksFirstJointKnown.item;
        break;
    case CJointSelector::kConnectByMoving:
        status = txt_MovingFirstJointKnown.item;
        break;
    case CJointSelector::kBuildHelix:
        status = -1;
        break;
    default:
        VKUAlerts::ShowInternalError("Invalid joint selection mode " + std::to_string(mode) + ".");
        return;
    }
    CJointSelector::Instance().StartSelection(mode, firstJoint);
    // Only the two modes that lay track between joints highlight candidates, and only once a first
    // joint is known to compare with. HandleJointSelection clears the joint flags when the
    // operation is over.
    if ((mode == CJointSelector::kJoinWithFlexTrack || mode == CJointSelector::kJoinWithTracks) &&
        Worksheet() != nullptr && firstJoint != nullptr) {
        UConnectRails::HighlightConnectableJoints(Worksheet()->GetElements(), firstJoint);
    }
    // The refresh comes after the highlighting so that the canvas is redrawn with the new joint
    // marks.
    if (EData.edCanvas != nullptr) {
        EData.edCanvas->Refresh();
    }
    CToolMode::Instance().EnterJointSelectionMode(status);
}

void AppQuorvel::HandleJointSelection()
{
    CJointSelector& selector = CJointSelector::Instance();
    const std::int32_t mode = selector.GetMode();
    // Modes below 4 need two joints. If only one has been picked, the selection starts again with
    // it as the first joint, and this method is left until the next pick. Modes from 4 up go on
    // with a single joint.
    if (selector.GetNumberOfJoints() < 2 && mode < 4) {
        BeginJointSelection(mode, selector.GetJoint(0));
        return;
    }
    CToolMode::Instance().RestoreMode();
    // Both joints are read before the operation and the selector is cleared only after it. The
    // second pointer has no use in helix mode.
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
    // From here on the two joint pointers are no longer used: a failed move puts copies in place
    // of the elements, so the old joints may be gone. The flags are cleared on the joints fetched
    // anew from the worksheet, whichever way the operation ended.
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

// Expects a real failure code. The callers filter out kConnectRailsOK first, since this method
// shows the text of whatever code it gets and beeps.
void AppQuorvel::ShowJoinFailure(int result)
{
    CStatusBar::Instance().ShowText(UConnectRails::GetResultText(result));
    CInfoWindow::UpdateIfAny();
    SoundPlayer::Get().SysBeep(kBeepTicks);
}

void AppQuorvel::JoinWithFlexTrack(CJoint* first, CJoint* second)
{
    if (!ActiveLayerIsUsable()) {
        return;
    }
    // The railset palette's current library decides the piece offered first.
    const tConnectRailsRes result = UConnectWithFlextrack::ConnectJointsWithFlextrack(first, second, PaletteLibrary());
    // The connecting itself happens inside ConnectJointsWithFlextrack; only a failure needs
    // anything more here.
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
    // Without a railset palette the library is null, and the dialog is still run with it.
    // BuildHelixAtJoint, by contrast, gives up without a library.
    CRailSet* library = mRSPalette != nullptr ? mRSPalette->GetRailset() : nullptr;
    const int result = mTrackDialogs.connectWithTracks(this, Worksheet(), library, first, second, chain);
    // A result of 1 means the chain is to be inserted, and its ownership moves to the action. On
    // any other result the pieces still in the chain are destroyed when this method returns.
    if (result == 1) {
        PostAction(std::make_unique<CIVA_InsertItemVec>(
            Worksheet(), std::move(chain), std::vector<std::unique_ptr<CGroup>>{}, true, kUndoJoinWithTracks));
    } else if (result != kConnectRailsOK) {
        ShowJoinFailure(result);
    }
    // 0: the dialog was cancelled, or closed without a solution (having said so): nothing
    // was joined, and the text of code 0 would say the joints were.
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
    // This backup must come before ConnectJoints, which works on the live worksheet: it serves as
    // the undo state after a success and as the way back after a failure.
    worksheet->BackupGroupAndItemVec(before, groupsBefore);
    // The second joint stays; the first one's element moves onto it.
    const tConnectRailsRes result = UConnectRails::ConnectJoints(second, first);
    if (result == kConnectRailsOK) {
        std::vector<std::unique_ptr<CDDItem>> after;
        std::vector<int> groupsAfter;
        // Taken with the move already in place, so the action holds the whole worksheet as it was
        // before and after. Both pairs are moved into it, leaving the local vectors with nothing
        // to use.
        worksheet->BackupGroupAndItemVec(after, groupsAfter);
        PostAction(std::make_unique<CIVA_EditAllWorksheetElements>(
            worksheet, std::move(before), std::move(groupsBefore), std::move(after), std::move(groupsAfter)));
    } else {
        // An attempt that fails may already have shifted elements, so the worksheet is put back
        // before the failure is shown.
        worksheet->RestoreGroupAndItemVec(before, groupsBefore);
        // The restored elements are copies: an action still held for undo would act on
        // panes that are gone, so the undoer lets go of it.
        PostAction(nullptr);
        ShowJoinFailure(result);
    }
}

void AppQuorvel::BuildHelixAtJoint(CJoint* joint)
{
    const CRailSet* library = PaletteLibrary();
    if (!ActiveLayerIsUsable() || joint == nullptr || library == nullptr || !mTrackDialogs.createHelix) {
        return;
    }
    // Marks the joint while the dialog is up. The owner and then the canvas are refreshed so that
    // the mark can be seen; a joint without an owner skips the first step.
    joint->SetFlag(kHelixJointFlag);
    if (joint->GetOwner() != nullptr) {
        joint->GetOwner()->Refresh();
    }
    if (EData.edCanvas != nullptr) {
        EData.edCanvas->Refresh();
    }
    std::vector<std::unique_ptr<CDDItem>> elements;
    mTrackDialogs.createHelix(this, joint, *library, elements);
    // The flag goes as soon as the dialog returns, whether or not it made a helix, and before the
    // action can change the worksheet.
    joint->ClearFlag();
    // An empty vector means that there is nothing to insert, so no action is posted. Otherwise the
    // pieces belong to the action from here on.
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
    // The dialog works on exactly one element, so none or several selected bring up the
    // explanation instead.
    if (selected.size() != 1) {
        VKUAlerts::ShowAlertStr(txt_GradeHeightTitle.list, txt_GradeHeightTitle.item, txt_GradeHeightText.item);
        return;
    }
    if (mTrackDialogs.gradeHeight) {
        mTrackDialogs.gradeHeight(this, selected.front(), mode);
    }
}

void AppQuorvel::Command_GradeHeightDialog1()
{
    // The mode number reaches the dialog cast to tGradeDialogMode in TrackDialogs(), so the 1 here
    // and the 2 below must stay in step with that type.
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
    // The check comes before the dialog, which is thus opened only on a selection that
    // IsContinuousSection accepts; otherwise the user is told why nothing opens.
    if (!UElementSelection::IsContinuousSection(selected)) {
        VKUAlerts::ShowAlertStr(txt_GradedSectionTitle.list, txt_GradedSectionTitle.item, txt_GradedSectionText.item);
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
    // Unlike the grade commands, an empty selection ends this one without an alert.
    if (selected.empty()) {
        return;
    }
    // The operation is a temporary that lives only for this statement, and it gets the application
    // as the commander to run under.
    CLevelTracksOperation(selected, 0.0).Execute(this);
}
