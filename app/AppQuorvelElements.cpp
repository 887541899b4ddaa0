/*
 * Carries out the element commands on the current worksheet: clipboard, editing, colour, new
 * elements, turning and moving. A typical method takes the selection or a given element, tests the
 * result against the worksheet's bounds, and then hands an action object to PostAction; a refused
 * test ends in Refuse with nothing posted. Colour, fill flag and line width are shared through
 * EData, so a command uses whatever was set there last. Turns and key moves count the snapped
 * joints before the post, and JointCountFeedback compares that count with the one after it.
 * RotateElementAroundConnectedJoint differs: it changes the element first and posts, or restores,
 * afterwards.
 */
#include "app/AppQuorvel.h"

#include "app/QuorvelCommands.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/Actions/CIA_InsertItem.h"
#include "Source/Layouts/Actions/CIA_JointRotateItem.h"
#include "Source/Layouts/Actions/CIA_MoveItem.h"
#include "Source/Layouts/Actions/CIA_RotateItem.h"
#include "Source/Layouts/Actions/CIVA_ColorizeSelection.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CIVA_InsertItemVec.h"
#include "Source/Layouts/Actions/CIVA_MoveItemVec.h"
#include "Source/Layouts/Actions/CIVA_RotateItemVec.h"
#include "Source/Layouts/Actions/CIVA_SetLWSelection.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Groups/CGroup.h"
#include "Source/Layouts/Groups/UGroups.h"
#include "Source/Layouts/Utilities/CWSJointsManager.h"
#include "Source/Layouts/Utilities/UElementJointQueries.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Preferences/CQVPrefs.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "app/Dialogs/CElementInfoDialog.h"
#include "app/Dialogs/CSelectionInfoDialog.h"
#include "app/Dialogs/CTextEditor.h"
#include "app/Palette/CRSPalette.h"
#include "app/UGenericFlexTrack.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CPoint/CPoint.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LWindow.h"
#include "platform/system/services/IClipboard.h"
#include "platform/system/services/ISoundPlayer.h"
#include "ui/canvas/Canvas/CBackgroundView.h"
#include "ui/canvas/Editors/CCircleEditor.h"
#include "ui/canvas/Editors/CFlexTrackEditor.h"
#include "ui/canvas/Editors/CPolygonEditDialog.h"
#include "ui/canvas/Editors/CRectangleEditor.h"
#include "ui/canvas/Tools/CToolMode.h"
#include "ui/toolkit/resources/CQVWindows.h"
#include "ui/toolkit/toolbar/CStatusBar.h"
#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"
#include "ui/toolkit/toolbar/CToolbarLineWidthCtrl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The element commands of the menus and keys. Every change is one posted action, so undo,
// redo and the modified flag follow it.

namespace
{
constexpr std::int32_t kBeepTicks = 50;
// Status texts of string list 300.
constexpr int kStatusOutsideWorksheet = 25;
constexpr int kStatusTooFewJoints = 94;
constexpr int kStatusNotOneConnection = 95;
constexpr int kStatusNoNextJoint = 96;
constexpr int kStatusTurnedAtJoint = 97;
constexpr int kStatusJointsConnected = 99;
constexpr int kStatusCloned = 100;
// Undo text of a paste.
constexpr std::int16_t kUndoPaste = 30;
// Moves and turns that must keep the element inside the worksheet.
constexpr std::int32_t kInsideOnly = 2;
// As the mode of RotateSingleElement this adds the angle to the present one; other modes take the
// angle as the absolute target. The key handling has its own constant of the same value, so both
// must change together.
constexpr std::int32_t kRelativeRotation = 2;
// Key steps in pixels: with Option a hundred, with Shift ten.
constexpr int kOptionStep = 100;
constexpr int kShiftStep = 10;
// Where pasted elements go when they do not fit at the mouse (millimetres).
constexpr double kPasteCorner = 50.0;
// Bounds measured on the elements themselves, in millimetres.
constexpr int kModelBounds = 2;

// Only reports, with a status text and a beep. It neither stops the caller nor takes anything
// back, so a caller has to return or restore by itself.
void Refuse()
{
    CStatusBar::Instance().PrintStr(kStatusOutsideWorksheet);
    SoundPlayer::Get().SysBeep(kBeepTicks);
}

// The count comes from the joints manager, not from the selection, so the effect of an action
// shows only as the difference between two calls around its post.
int SnappedJoints()
{
    return CWSJointsManager::Instance()->GetNumberOfSnappedJoints();
}

// After a move or turn: a sound for joints that came apart, a sound and a count for joints
// that came together.
void JointCountFeedback(int before)
{
    // The comparison is net. Going from 4 to 6 prints a count of 2, while a move that parts two
    // joints and connects two others leaves the number equal and stays silent.
    const int after = SnappedJoints();
    if (after < before) {
        SoundPlayer::Get().Play(kSndUnsnap);
    } else if (after > before) {
        SoundPlayer::Get().Play(kSndSnap);
        CStatusBar::Instance().PrintStr(kStatusJointsConnected, after - before);
    }
}

// Gives borrowed pointers in the order of the panes. The result owns nothing and is usable only
// while the elements are alive.
std::vector<CDDItem*> RawPointers(const std::vector<std::unique_ptr<CDDItem>>& panes)
{
    std::vector<CDDItem*> raw;
    raw.reserve(panes.size());
    for (const auto& pane : panes) {
        raw.push_back(pane.get());
    }
    return raw;
}

// Null stands both for a missing canvas and for one of another class, so callers need a single
// test.
CBackgroundView* Canvas()
{
    return dynamic_cast<CBackgroundView*>(EData.edCanvas);
}

// The canvas's last mouse position in millimetres; the origin without a canvas.
CPoint LastMousePosition(double zoom)
{
    const CBackgroundView* canvas = Canvas();
    // The zoom test protects the divisions below. Zero would give infinite or undefined
    // coordinates, and a negative zoom would mirror the point.
    if (canvas == nullptr || zoom <= 0.0) {
        return CPoint(0.0, 0.0, 0.0);
    }
    const SPoint32 image = canvas->GetLastMouseImagePoint();
    // The zoom is pixels per millimetre: at zoom 2, image point (300, 100) becomes (150, 50).
    return CPoint(image.h / zoom, image.v / zoom, 0.0);
}

// Returns null when the toolbar window is absent, when it has no pane of that id, or when the pane
// is not a TControl. Callers then skip the control.
template <class TControl> TControl* ToolbarControl(PaneIDT paneID)
{
    LWindow* toolbar = CQVWindows::Instance().GetWindow(CQVWindows::kToolbar);
    return toolbar != nullptr ? dynamic_cast<TControl*>(toolbar->FindPaneByID(paneID)) : nullptr;
}
} // namespace

// --- Clipboard

bool AppQuorvel::CanPaste()
{
    // Looks only for the presence of one of the two flavours. Whether the data can be read shows
    // later, in PasteElements.
    IClipboard& clipboard = Clipboard::Get();
    return Worksheet() != nullptr && (clipboard.HasData(UItemVecOperations::kItemFlavour) ||
                                      clipboard.HasData(UItemVecOperations::kElementFlavour));
}

// Mode 1 cuts; any other value only copies.
void AppQuorvel::CutCopySelection(int mode)
{
    const std::vector<CDDItem*> selected = Selection();
    if (selected.empty()) {
        return;
    }
    UItemVecOperations::ItemVectorToClipboard(selected, true);
    std::vector<CGroup*> groups;
    UGroups::GetGroupsInElementVector(selected, groups);
    // The groups are written together with the list of selected elements, and PasteElements reads
    // them back against the list of pasted ones. Elements and groups therefore have to be handled
    // as a pair on both sides.
    UGroups::GroupVectorToClipboard(groups, selected, false);
    // The deletion comes last because the elements and their groups must still exist while they
    // are written. It is posted as an action of its own, so undoing a cut means undoing that
    // deletion.
    if (mode == 1) {
        ClearSelection();
    }
    SetUpdateCommandStatus(true);
}

// Works on the element it is given, whether selected or not. The mode has the same meaning as in
// CutCopySelection.
void AppQuorvel::CutCopyElement(CDDItem* element, int mode)
{
    if (element == nullptr || Worksheet() == nullptr) {
        return;
    }
    // The element alone: its groups stay behind.
    UItemVecOperations::ItemVectorToClipboard({element}, true);
    if (mode == 1) {
        PostAction(std::make_unique<CIVA_DeleteItemVec>(Worksheet(), std::vector<CDDItem*>{element}));
    }
    SetUpdateCommandStatus(true);
}

// Deletes the selected elements from the worksheet; it does not merely deselect them.
void AppQuorvel::ClearSelection()
{
    const std::vector<CDDItem*> selected = Selection();
    // Nothing selected (a stale key): no empty action for the undo menu.
    if (selected.empty()) {
        return;
    }
    PostAction(std::make_unique<CIVA_DeleteItemVec>(Worksheet(), selected));
    SetUpdateCommandStatus(true);
}

void AppQuorvel::DeleteElement(CDDItem* element)
{
    if (element == nullptr || Worksheet() == nullptr) {
        return;
    }
    PostAction(std::make_unique<CIVA_DeleteItemVec>(Worksheet(), std::vector<CDDItem*>{element}));
    SetUpdateCommandStatus(true);
}

// Reads elements and groups from the clipboard, finds a place for them and inserts both with one
// action. In place, the elements keep the coordinates they were stored with. Otherwise their
// common centre goes to the mouse, and if that does not fit, the corner of their bounds goes to a
// fixed point. Until the post the local vectors own what was read, so an early return discards it.
void AppQuorvel::PasteElements(bool inPlace)
{
    CWorksheet* worksheet = Worksheet();
    if (worksheet == nullptr) {
        VKUAlerts::ShowInternalError("No worksheet to paste into");
        return;
    }
    std::vector<std::unique_ptr<CDDItem>> panes;
    if (!UItemVecOperations::ItemVectorFromClipboard(panes) || panes.empty()) {
        return;
    }
    // Made before the panes are moved into the action, and needed at once: the groups are rebuilt
    // from these pointers, so the elements must be read first.
    const std::vector<CDDItem*> raw = RawPointers(panes);
    std::vector<std::unique_ptr<CGroup>> groups;
    if (!UGroups::GroupVectorFromClipboard(groups, raw)) {
        // Said so already; the read elements go with the panes here.
        return;
    }
    bool fits = false;
    if (inPlace) {
        // A shift of zero tests the stored coordinates themselves, which can lie outside when the
        // worksheet is smaller than the one copied from.
        fits = UItemVecOperations::IsMoveWithinWorksheetBounds(raw, 0.0, 0.0);
    } else {
        const CPoint mouse = LastMousePosition(worksheet->GetZoomFactor());
        CPoint centre;
        UItemVecOperations::GetElementVectorCenter(raw, centre);
        // The shift is a difference, not a position: with the mouse at (200, 120) and the centre
        // at (150, 100) it is (50, 20).
        double dx = mouse.x - centre.x;
        double dy = mouse.y - centre.y;
        fits = UItemVecOperations::IsMoveWithinWorksheetBounds(raw, dx, dy);
        if (!fits) {
            CPoint origin;
            CPoint size;
            UItemVecOperations::GetElementVectorBounds(raw, origin, size, kModelBounds);
            // Now the origin of the bounds is the reference instead of the centre. An origin of
            // (300, 20) gives a shift of (-250, 30), which puts it at (50, 50). Elements too large
            // for the worksheet from there on fail this test as well.
            dx = kPasteCorner - origin.x;
            dy = kPasteCorner - origin.y;
            fits = UItemVecOperations::IsMoveWithinWorksheetBounds(raw, dx, dy);
        }
        // The elements are shifted before they belong to the worksheet, so the action is a plain
        // insertion and undo has no separate move to take back.
        if (fits) {
            UItemVecOperations::MoveItemVec(raw, dx, dy);
        }
    }
    if (!fits) {
        // The read elements go with the panes here.
        Refuse();
        return;
    }
    PostAction(std::make_unique<CIVA_InsertItemVec>(worksheet, std::move(panes), std::move(groups), true, kUndoPaste));
}

// --- Editing and information

void AppQuorvel::EditElement(CDDItem* element)
{
    CErr::CheckNull(Worksheet(), __PRETTY_FUNCTION__, "No valid worksheet reference");
    // Null means the command is for the selection, of which only the first element is edited.
    if (element == nullptr) {
        const std::vector<CDDItem*> selected = Selection();
        if (selected.empty()) {
            VKUAlerts::ShowInternalError("No element selected?");
            return;
        }
        element = selected.front();
    }
    const CCompositeItemGeometry* geometry = element->GetElement();
    // The first matching kind decides the editor. An element of none of these kinds opens nothing
    // and gives no message.
    if (UElementInspector::IsFlexElement(geometry)) {
        CFlexTrackEditor::Instance().Execute(this, element, PaletteLibrary());
    } else if (UElementInspector::IsCircleElement(geometry)) {
        CCircleEditor::Instance().Execute(this, element);
    } else if (UElementInspector::IsRectElement(geometry)) {
        CRectangleEditor::Instance().Execute(this, element);
    } else if (UElementInspector::IsPolyElement(geometry) || UElementInspector::IsLineElement(geometry)) {
        CPolygonEditDialog::Instance().Execute(this, element);
    } else if (UElementInspector::IsTextElement(geometry)) {
        CTextEditor::Instance().EditTextInPlace(this, ShellWindow(CQVWindows::kWorksheetWindow), element, false);
    }
}

// The flag tells the dialog where the element lives: true for one on the worksheet, false for the
// palette's item.
void AppQuorvel::ShowElementInfo(CDDItem* element, bool onWorksheet)
{
    if (element == nullptr) {
        VKUAlerts::ShowInternalError("No item provided.");
        return;
    }
    CElementInfoDialog::Instance().Execute(this, element, onWorksheet);
}

// One selected element gets the element dialog, two or more the selection dialog, and an empty
// selection nothing.
void AppQuorvel::ShowSelectionInfo()
{
    const std::vector<CDDItem*> selected = Selection();
    if (selected.size() < 2) {
        if (!selected.empty()) {
            ShowElementInfo(selected.front(), true);
        }
        return;
    }
    CSelectionInfoDialog::Instance().Execute(this, EData.edWorksheet.get());
}

// --- Colour and line width

void AppQuorvel::ColorizeSelection()
{
    if (Worksheet() == nullptr || Selection().empty()) {
        return;
    }
    // The colour and fill flag are those in EData at this moment, so a new choice must be stored
    // there before this call. The action gets the worksheet and no list of elements.
    PostAction(std::make_unique<CIVA_ColorizeSelection>(Worksheet(), EData.edColor, EData.edFillFlag));
}

// The first selected element lends its colour to EData, so the picker starts from it. Without a
// selection the picker starts from the current colour.
void AppQuorvel::PickSelectionColor()
{
    if (Worksheet() == nullptr) {
        return;
    }
    const std::vector<CDDItem*> selected = Selection();
    if (!selected.empty()) {
        EData.edColor = selected.front()->GetColor();
    }
    // The well tells its choice (message 100010); after Cancel it tells nothing, and
    // nothing is posted.
    if (auto* well = ToolbarControl<CToolbarColorCtrl>(kToolbarColorWellPane)) {
        well->SetColor(&EData.edColor);
        well->ChooseColorWithPicker();
    }
}

// Does two jobs: the chooser's width becomes the current one in EData even when nothing is
// selected, and then it is applied to the selection. Without the chooser the width already in
// EData is applied.
void AppQuorvel::SetSelectionLineWidth()
{
    if (auto* chooser = ToolbarControl<CToolbarLineWidthCtrl>(kToolbarLineWidthPane)) {
        EData.edLineThickness = static_cast<std::int16_t>(chooser->GetCurrentWidth());
    }
    if (Worksheet() == nullptr || Selection().empty()) {
        return;
    }
    PostAction(std::make_unique<CIVA_SetLWSelection>(Worksheet(), EData.edLineThickness));
}

// --- New elements

void AppQuorvel::NewTextElement()
{
    CWorksheet* worksheet = Worksheet();
    CErr::CheckNull(worksheet, __PRETTY_FUNCTION__, "No valid worksheet reference");
    auto text = std::make_unique<CTextBIG>();
    CErr::CheckNull(text.get(), __PRETTY_FUNCTION__, "Failed to create CTextBIG object");
    // The shared preferences win when they are set; otherwise the application's own copy serves.
    const CQVPrefs* prefs = EData.edPrefs != nullptr ? EData.edPrefs : &mPrefs;
    // With an empty font name the text keeps the font it was constructed with.
    if (!prefs->defaultTxtFont.empty()) {
        text->SetFontName(prefs->defaultTxtFont);
    }
    auto geometry = std::make_unique<CCompositeItemGeometry>();
    CErr::CheckNull(geometry.get(), __PRETTY_FUNCTION__, "Failed to create CCompositeItemGeometry object");
    // AppendBIG is given a pointer to the base class, hence this second owner. The move leaves
    // text null, so the font has to be set before this line.
    std::unique_ptr<CBasicItemGeometry> component = std::move(text);
    geometry->AppendBIG(component);
    geometry->SetName("");
    geometry->SetDescription("");
    const CPoint mouse = LastMousePosition(worksheet->GetZoomFactor());
    // Truncation puts the text on whole millimetres: 123.7 becomes 123.
    auto pane = std::make_unique<CDDItem>(nullptr, std::trunc(mouse.x), std::trunc(mouse.y), geometry.get());
    CErr::CheckNull(pane.get(), __PRETTY_FUNCTION__, "Can't create CDDItem");
    // Tested before anything is posted, so a refused text is destroyed with its pane and leaves no
    // undo entry.
    if (!pane->IsInsideWorksheet()) {
        Refuse();
        return;
    }
    pane->SetColor(EData.edColor);
    pane->GetElement()->SetFillMode(EData.edFillFlag);
    // The address is noted now because the move below empties pane. Until the search has found it
    // among the worksheet's elements it may only be compared, not dereferenced, since the element
    // may be gone.
    CDDItem* inserted = pane.get();
    PostAction(std::make_unique<CIA_InsertItem>(std::move(pane), true, false));
    // Only an element the worksheet took is edited.
    const std::vector<CDDItem*>& elements = worksheet->GetElements();
    if (std::find(elements.begin(), elements.end(), inserted) != elements.end()) {
        CTextEditor::Instance().EditTextInPlace(this, ShellWindow(CQVWindows::kWorksheetWindow), inserted, true);
    }
}

void AppQuorvel::CloneSelectedElement()
{
    // Only the first selected element is cloned, even when several are selected.
    const std::vector<CDDItem*> selected = Selection();
    CWorksheet* worksheet = Worksheet();
    if (selected.empty() || worksheet == nullptr) {
        return;
    }
    CDDItem* source = selected.front();
    CPoint position;
    source->GetPosition(position);
    auto copy = std::make_unique<CDDItem>(nullptr, position.x, position.y, source->GetElement());
    CErr::CheckNull(copy.get(), __PRETTY_FUNCTION__, "Failed to clone element");
    // Measured at the current zoom, because the offsets derived from the box go to MoveByPixels. A
    // box of 80 by 40 pixels gives (-20, 10) as the first try; fractions are cut off, so a width
    // of 30 shifts by 7.
    DRect box;
    copy->GetElement()->CalcBoundingBox(box, worksheet->GetZoomFactor());
    const double w = box.right - box.left;
    const double h = box.bottom - box.top;
    // Below left first, then below right, above right and above left.
    const double tries[4][2] = {{-w / 4, h / 4}, {w / 4, h / 4}, {w / 4, -h / 4}, {-w / 4, -h / 4}};
    for (const auto& offset : tries) {
        // MoveByPixels moves the copy itself, so the loop must end at the first success or the
        // offsets would add up. If all four tries fail, the copy is inserted all the same.
        if (copy->MoveByPixels(static_cast<std::int32_t>(offset[0]), static_cast<std::int32_t>(offset[1]), true,
                               kInsideOnly)) {
            break;
        }
    }
    // Position and name are read here because copy is empty once the action has taken it.
    CPoint placed;
    copy->GetPosition(placed);
    const std::string name = copy->GetElement()->GetName();
    PostAction(std::make_unique<CIA_InsertItem>(std::move(copy), true, false));
    const SInt32 unit = UUnits::GetPreferredUnit();
    CStatusBar::Instance().PrintStr(kStatusCloned, name.c_str(), UUnits::BuildMeasureUnitString(unit, placed.x).c_str(),
                                    UUnits::BuildMeasureUnitString(unit, placed.y).c_str());
}

void AppQuorvel::InsertGenericFlexTrack()
{
    // Inserts nothing by itself: it only offers the track for placing, so no action is posted
    // here. The track is made from the palette's library, hence the test.
    const CRailSet* library = PaletteLibrary();
    if (library == nullptr) {
        VKUAlerts::ShowAlertStr(txt_NoLibraryTitle, txt_NoLibraryText);
        return;
    }
    UGenericFlexTrack::OfferForPlacing(*library);
}

// --- Rotation

void AppQuorvel::RotateSelection(double angle, int mode, bool noAngleTag)
{
    // The mode and the tag flag matter only for a single element. Two or more are turned by the
    // angle around their common centre, whatever the mode says.
    const std::vector<CDDItem*> selected = Selection();
    if (selected.size() < 2) {
        RotateSingleElement(angle, mode, noAngleTag);
    } else {
        RotateElementVector(angle, selected);
    }
}

// Takes the vector path for any number of elements, unlike RotateSelection. An empty selection
// would raise the internal error there, so callers check the count first.
void AppQuorvel::RotateSelectionStep(double angle)
{
    RotateElementVector(angle, Selection());
}

void AppQuorvel::RotateSingleElement(double angle, int mode, bool noAngleTag)
{
    CDDItem* element = Worksheet() != nullptr ? UItemVecOperations::KeepFirstSelectedItem(Worksheet()) : nullptr;
    if (element == nullptr) {
        return;
    }
    const double oldAngle = element->GetElement()->GetAngle();
    // With the element at 30 and an angle of 15, the relative mode aims at 45 and any other mode
    // at 15.
    const double target = mode == kRelativeRotation ? oldAngle + angle : angle;
    // The test uses the final angle and comes before the post, so a refused turn leaves no entry
    // for undo.
    if (!element->CanRotateTo(target)) {
        Refuse();
        return;
    }
    // Must be read before the post: taken later, both counts would be equal and the feedback
    // silent.
    const int before = SnappedJoints();
    PostAction(std::make_unique<CIA_RotateItem>(element, oldAngle, target, noAngleTag));
    JointCountFeedback(before);
}

// Turns the elements as one block around their common centre. The same centre goes to the test and
// to the action, so what was tested is what is carried out.
void AppQuorvel::RotateElementVector(double angle, const std::vector<CDDItem*>& elements)
{
    if (elements.empty()) {
        VKUAlerts::ShowInternalError("Sorry, the rotation operation could not be performed -- selection is empty.");
        return;
    }
    CPoint centre;
    UItemVecOperations::GetElementVectorCenter(elements, centre);
    if (!UItemVecOperations::TryRotateItemVec(elements, angle, centre)) {
        Refuse();
        return;
    }
    const int before = SnappedJoints();
    // The action is given no element list, so the elements tested above must be the worksheet's
    // selection, as RotateSelection and RotateSelectionStep pass it.
    PostAction(std::make_unique<CIVA_RotateItemVec>(Worksheet(), centre, angle));
    JointCountFeedback(before);
}

// Turns a single element about its connection by attaching its next joint to the neighbour in
// place of the connected one. SnapToJoint changes the element directly; the action posted
// afterwards records the old and the new state.
void AppQuorvel::RotateElementAroundConnectedJoint()
{
    const std::vector<CDDItem*> selected = Selection();
    if (Worksheet() == nullptr || selected.size() != 1) {
        return;
    }
    CDDItem* element = selected.front();
    CCompositeItemGeometry* geometry = element->GetElement();
    // With fewer than two joints there is no other joint to attach.
    if (UElementJointQueries::GetNumberOfJoints(geometry) < 2) {
        CStatusBar::Instance().PrintStr(kStatusTooFewJoints);
        return;
    }
    // Without a connection there is no point to turn at, and with several it would not be clear
    // which one to keep.
    if (UElementJointQueries::GetNumberOfConnectedJoints(geometry) != 1) {
        CStatusBar::Instance().PrintStr(kStatusNotOneConnection);
        return;
    }
    // Position and angle are saved before the snap changes them. The action needs them for undo,
    // and the failure path below needs them to put the element back.
    CPoint oldPosition;
    element->GetPosition(oldPosition);
    const double oldAngle = geometry->GetAngle();
    const int next = UElementJointQueries::GetNextConnectedJointIdx(geometry);
    if (next < 0) {
        CStatusBar::Instance().PrintStr(kStatusNoNextJoint);
        return;
    }
    // connected belongs to this element; its partner on the neighbour is the joint that the next
    // one is snapped to.
    CJoint* connected = UElementJointQueries::GetFirstConnectedJoint(geometry);
    CJoint* target = connected != nullptr ? connected->GetConnection() : nullptr;
    if (target != nullptr && element->SnapToJoint(target, next, 0)) {
        // Joint indices count from zero and the status text from one, so index 1 is shown as 2.
        CStatusBar::Instance().PrintStr(kStatusTurnedAtJoint, element->GetElement()->GetName().c_str(), next + 1);
        SoundPlayer::Get().Play(kSndRotate);
        CPoint newPosition;
        element->GetPosition(newPosition);
        PostAction(std::make_unique<CIA_JointRotateItem>(element, oldPosition.x, oldPosition.y, oldAngle, newPosition.x,
                                                         newPosition.y, geometry->GetAngle()));
        return;
    }
    Refuse();
    // A failed snap may have left the element changed, so the angle is restored first and then the
    // position. Only with the element back in place can the joints close again, and the frame is
    // fitted last. No action was posted, so undo does not see the attempt.
    element->RotateTo(oldAngle, true, kInsideOnly);
    element->MoveTo(oldPosition.x, oldPosition.y, true, kInsideOnly);
    CWSJointsManager::Instance()->SnapCloseJoints(0, true);
    element->ResizeFrameToGeometry();
}

// --- Moving by keys

void AppQuorvel::MoveSelection(int direction, std::uint32_t modifiers)
{
    // Directions run clockwise from 1 for up to 4 for left, and v grows downwards. Any other
    // value, such as the 0 of a key that is no arrow, moves nothing.
    CWorksheet* worksheet = Worksheet();
    const std::vector<CDDItem*> selected = Selection();
    if (worksheet == nullptr || selected.empty()) {
        return;
    }
    int h = 0;
    int v = 0;
    switch (direction) {
    case 1:
        v = -1;
        break;
    case 2:
        h = 1;
        break;
    case 3:
        v = 1;
        break;
    case 4:
        h = -1;
        break;
    default:
        return;
    }
    // Option wins when both keys are held.
    const int step = (modifiers & optionKey) != 0 ? kOptionStep : (modifiers & shiftKey) != 0 ? kShiftStep : 1;
    const double zoom = worksheet->GetZoomFactor();
    // Dividing by the zoom keeps the step the same on the screen: ten pixels are 5 mm at zoom 2
    // and 20 mm at zoom 0.5.
    const double dx = h * step / zoom;
    const double dy = v * step / zoom;
    const int before = SnappedJoints();
    // A single element is moved between two absolute positions, several by a common offset, so
    // each case has its own bounds test and action.
    if (selected.size() == 1) {
        CDDItem* element = selected.front();
        CPoint position;
        element->GetPosition(position);
        if (!element->IsInsideWorksheetAt(position.x + dx, position.y + dy)) {
            Refuse();
            return;
        }
        PostAction(
            std::make_unique<CIA_MoveItem>(element, position.x, position.y, position.x + dx, position.y + dy, false));
    } else {
        if (!UItemVecOperations::IsMoveWithinWorksheetBounds(selected, dx, dy)) {
            Refuse();
            return;
        }
        // As with the rotation of several elements, the action gets only the worksheet and the
        // offset; the list tested above must be its selection.
        PostAction(std::make_unique<CIVA_MoveItemVec>(worksheet, dx, dy));
    }
    JointCountFeedback(before);
}
