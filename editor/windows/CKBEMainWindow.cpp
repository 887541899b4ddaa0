/*
 * Links the controls of the editor window to the library held in CGlobalEdData, in both
 * directions. The constructor makes the panels, finds the views and lists, and listens to the
 * controls; ListenToMessage then turns a control's message into a change of the active element or
 * component, usually followed by a refresh and SetModified. The Adjust and Show methods go the
 * other way and fill the fields from the model. Five text fields do not act on keystrokes: an
 * attachment reports when their edit is done and CompleteField takes the value. The active
 * pointers may be null, so handlers test them, and the panels must exist before the listeners and
 * attachments are set up.
 */
#include "editor/windows/CKBEMainWindow.h"

#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/model/UKBELibraryOps.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Elements/Utilities/Prices.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LTabGroup.h"
#include "platform/framework/LWindow.h"
#include "ui/canvas/Rulers/CRulerPane.h"
#include "ui/toolkit/fields/CDoubleEditText.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>

namespace
{
// The zoom runs from 25% to 500% in steps of 25%. Multiples of 0.25 are exact in binary, so
// repeated steps meet the limits without rounding drift.
constexpr double kZoomStep = 0.25;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 5.0;
constexpr SInt32 kMaxListZoom = 50;

// Every control of the window and its panels, which broadcast their pane ids.
bool IsWindowMessage(PaneIDT id)
{
    // The range is half open: 1000 belongs to it, 2000 does not. A control numbered outside it is
    // not listened to.
    return id >= 1000 && id < 2000;
}

void ForEachPane(LPane& pane, const std::function<void(LPane&)>& visit)
{
    // A pane is visited before its subpanes, and the walk goes down to the full depth. It reaches
    // only panes that exist at the time of the call.
    visit(pane);
    if (auto* view = dynamic_cast<LView*>(&pane)) {
        for (LPane* sub : view->GetSubPanes()) {
            ForEachPane(*sub, visit);
        }
    }
}

// The fields that take their value when the edit is done.
constexpr PaneIDT kCompletionFields[] = {pane_ElementName, pane_StraightLength, pane_CurveRadius, pane_CurveArc,
                                         pane_CircleRadius};

// Messages a text field's attachments see that are no command given to the field.
bool IsFieldEvent(MessageT message)
{
    switch (message) {
    case msg_Event:
    case msg_DrawOrPrint:
    case msg_Click:
    case msg_AdjustCursor:
    case msg_KeyPress:
    case msg_CommandStatus:
    case msg_PostAction:
    case msg_ContextClick:
    case msg_TabSelect:
    case msg_DontBeTarget:
        return true;
    default:
        // Whatever is not named above counts as an event only up to msg_Nothing; a higher number
        // is taken as a command and so ends the edit.
        return message <= msg_Nothing;
    }
}

// The field's own editing commands leave the edit going.
bool IsEditingCommand(CommandT command)
{
    // The undo and clipboard commands are tested as one range of numbers, from cmd_Undo to
    // cmd_SelectAll, with redo standing apart.
    return (command >= cmd_Undo && command <= cmd_SelectAll) || command == cmd_Redo;
}
} // namespace

// Tells the window's controller when the edit of a field is done.
class CKBEMainWindow::CFieldCompletion : public LAttachment
{
public:
    CFieldCompletion(CKBEMainWindow& owner, PaneIDT field)
        : LAttachment(msg_AnyMessage, true), mOwner(owner), mField(field)
    {
    }

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override
    {
        if (message == msg_KeyPress) {
            const auto* key = static_cast<const EventRecord*>(ioParam);
            // A missing event gives code 0, which matches neither key and leaves the edit going.
            const std::uint8_t code = key != nullptr ? CharCodeOf(*key) : 0;
            if (code == char_Return || code == char_Enter) {
                mOwner.CompleteField(mField);
            }
        } else if (message == msg_DontBeTarget || (!IsFieldEvent(message) && !IsEditingCommand(message))) {
            // Losing the keyboard ends the edit, and so does a command that is not one of text
            // editing. The value is then in the model before such a command works on it.
            mOwner.CompleteField(mField);
        }
    }

private:
    // A plain reference is enough: the controller holds the attachments in mCompletions, so they
    // do not outlive it.
    CKBEMainWindow& mOwner;
    PaneIDT mField;
};

// Without hooks, SetModified falls back on the shared flag, and the other hooks are skipped or
// replaced by defaults.
CKBEMainWindow::CKBEMainWindow(LWindow& window) : CKBEMainWindow(window, SHooks())
{
}

CKBEMainWindow::CKBEMainWindow(LWindow& window, SHooks hooks) : mWindow(window), mHooks(std::move(hooks))
{
    // The panels are made now, so that their controls are heard and filled from the start.
    if (auto* panels = dynamic_cast<LMultiPanelView*>(mWindow.FindPaneByID(pane_ComponentPanels))) {
        // Panels are numbered from 1, so the loop includes the count itself.
        for (std::int32_t i = 1; i <= panels->CountPanels(); ++i) {
            panels->GetPanel(i);
        }
    }
    mItemView = dynamic_cast<CItemView*>(mWindow.FindPaneByID(pane_ItemView));
    mItemList = dynamic_cast<CItemList*>(mWindow.FindPaneByID(pane_ElementList));
    mCompList = dynamic_cast<CCompList*>(mWindow.FindPaneByID(pane_ComponentList));
    // The rest of the class uses these three pointers without testing them, so a window lacking
    // one of them must be caught here.
    CErr::CheckNull(mItemView, __PRETTY_FUNCTION__, "Can't find the element view");
    CErr::CheckNull(mItemList, __PRETTY_FUNCTION__, "Can't find the element list");
    CErr::CheckNull(mCompList, __PRETTY_FUNCTION__, "Can't find the component list");
    // One walk does two jobs, finishing the rulers and joining the listeners. It has to come after
    // the panels are made, or their controls would be missed.
    ForEachPane(mWindow, [this](LPane& pane) {
        if (auto* ruler = dynamic_cast<CRulerPane*>(&pane)) {
            ruler->FinishCreate();
        }
        // A window that relays its controls' messages would tell everything twice.
        auto* broadcaster = dynamic_cast<LBroadcaster*>(&pane);
        if (broadcaster != nullptr && &pane != &mWindow && IsWindowMessage(pane.GetPaneID())) {
            broadcaster->AddListener(this);
        }
    });
    for (PaneIDT id : kCompletionFields) {
        if (auto* field = dynamic_cast<LEditText*>(mWindow.FindPaneByID(id))) {
            // mCompletions owns the attachment, and the field is given a bare pointer to it.
            mCompletions.push_back(std::make_unique<CFieldCompletion>(*this, id));
            field->AddAttachment(mCompletions.back().get());
        }
    }
    // Comes after the walk, so that the rulers are finished before the view links itself to them.
    mItemView->FinishCreate();
    // The buttons and the components' drawing use the shared zoom as it stands, so it must be
    // positive from here on.
    if (CGlobalEdData::gdItVwZoom <= 0.0) {
        CGlobalEdData::gdItVwZoom = 1.0;
    }
    // Repeated because the zoom may have been set only after the view measured itself.
    mItemView->AdjustImageSize();
}

// Defaulted here, where CFieldCompletion is a complete type, as the destruction of the owned
// attachments requires.
CKBEMainWindow::~CKBEMainWindow() = default;

void CKBEMainWindow::RegisterClasses()
{
    CItemView::RegisterClass();
    CItemList::RegisterClass();
    CCompList::RegisterClass();
}

void CKBEMainWindow::SetModified()
{
    // The hook takes the place of the flag: when one is given, gdModified is left for it to set.
    if (mHooks.setModified) {
        mHooks.setModified();
    } else {
        CGlobalEdData::gdModified = true;
    }
}

void CKBEMainWindow::UpdateCommandStatus()
{
    if (mHooks.updateCommandStatus) {
        mHooks.updateCommandStatus();
    }
}

double CKBEMainWindow::FieldNumber(std::int32_t paneID) const
{
    const double value = VKUPP::GetCtrlDoubleValue(&mWindow, paneID);
    // An infinite or NaN entry becomes 0, a value that AcceptPositive refuses like any other that
    // is not above zero.
    return std::isfinite(value) ? value : 0.0;
}

bool CKBEMainWindow::AcceptPositive(std::int32_t paneID, double value, double storedValue)
{
    if (std::isfinite(value) && value > 0.0) {
        return true;
    }
    VKUAlerts::ShowAlertStr(txt_ValueRefusedTitle, txt_NotPositive);
    // After a refusal the field shows the stored value again, so the rejected number does not stay
    // there as an untaken edit.
    VKUPP::SetCtrlDoubleValue(&mWindow, paneID, storedValue, true);
    return false;
}

// --- Fields taken on completion

void CKBEMainWindow::CompleteField(std::int32_t field)
{
    // Taking a value can set off a second completion, for instance when the field loses the
    // keyboard meanwhile. The flag stops it from running inside the first.
    if (mCompleting) {
        return;
    }
    // The name has no rounded form, so it goes to SetElementName without this test.
    if (field != pane_ElementName) {
        // A number field left as the program filled it changes nothing: its text may show
        // the stored value rounded.
        auto* edit = dynamic_cast<LEditText*>(mWindow.FindPaneByID(field));
        if (edit == nullptr || !IsUntaken(*edit)) {
            return;
        }
    }
    mCompleting = true;
    struct SDone
    {
        bool& completing;
        // Clears the flag on each way out of the method, an exception included; left set, it would
        // block all later completions.
        ~SDone() { completing = false; }
    } done{mCompleting};
    switch (field) {
    case pane_ElementName:
        SetElementName();
        break;
    case pane_StraightLength:
        SetStraightLength(FieldNumber(pane_StraightLength));
        break;
    case pane_CurveRadius:
        SetCurveRadius(FieldNumber(pane_CurveRadius));
        break;
    case pane_CurveArc:
        SetCurveArcAngle(FieldNumber(pane_CurveArc));
        break;
    case pane_CircleRadius:
        SetCircleRadius(FieldNumber(pane_CircleRadius));
        break;
    default:
        break;
    }
}

bool CKBEMainWindow::IsUntaken(const LEditText& field)
{
    if (field.GetPaneID() == pane_ElementName) {
        const CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
        return element != nullptr && field.GetText() != element->GetName();
    }
    // The comparison is between texts: the stored number is formatted by the field itself and set
    // against what stands there. A stored value with more digits than the field shows therefore
    // does not look like an edit. Without a matching component, or with another class of field,
    // nothing counts as untaken.
    const std::optional<double> stored = StoredNumber(field.GetPaneID());
    const auto* number = dynamic_cast<const CDoubleEditText*>(&field);
    return stored && number != nullptr && number->GetText() != number->TextOf(*stored);
}

LEditText* CKBEMainWindow::CompletionFieldWithKeyboard(const LWindow* window)
{
    // Only the field holding the keyboard can have an edit under way. It must also belong to the
    // given window and be one of the completion fields; otherwise the answer is null, as it is for
    // a null window.
    auto* edit = dynamic_cast<LEditText*>(LCommander::GetTarget());
    if (edit == nullptr || window == nullptr || edit->GetWindow() != window ||
        std::find(std::begin(kCompletionFields), std::end(kCompletionFields), edit->GetPaneID()) ==
            std::end(kCompletionFields)) {
        return nullptr;
    }
    return edit;
}

bool CKBEMainWindow::HasUntakenEdit()
{
    // Asks about the shared main window, as there is no controller object at hand here;
    // CompleteUntakenEdit uses its own window.
    const LEditText* edit = CompletionFieldWithKeyboard(CGlobalEdData::gdMainWindow);
    return edit != nullptr && IsUntaken(*edit);
}

void CKBEMainWindow::CompleteUntakenEdit()
{
    // The test comes first because CompleteField would pass an unchanged name on to
    // SetElementName.
    if (const LEditText* edit = CompletionFieldWithKeyboard(&mWindow); edit != nullptr && IsUntaken(*edit)) {
        CompleteField(edit->GetPaneID());
    }
}

bool CKBEMainWindow::TabToNextField(bool backward)
{
    struct SField
    {
        SRect32 frame;
        LCommander* commander;
    };
    std::vector<SField> fields;
    for (PaneIDT area : {pane_ElementArea, pane_ComponentArea}) {
        if (LPane* pane = mWindow.FindPaneByID(area)) {
            ForEachPane(*pane, [&fields](LPane& sub) {
                if (auto* edit = dynamic_cast<LEditText*>(&sub)) {
                    // Frames are taken in port coordinates, so that fields lying in different
                    // parent views can be compared.
                    fields.push_back({edit->CalcPortFrameRect(), edit});
                }
            });
        }
    }
    // False tells the caller that the keyboard is in none of these fields and that Tab has not
    // been dealt with.
    if (std::none_of(fields.begin(), fields.end(), [](const SField& f) { return f.commander->IsTarget(); })) {
        return false;
    }
    // Reading order, by top edge and then by left edge: fields at (top 40, left 200), (40, 10) and
    // (20, 300) come out as the third, the second, the first. Tops must match exactly to count as
    // one row. The stable sort keeps the order of the walk for equal corners.
    std::stable_sort(fields.begin(), fields.end(), [](const SField& a, const SField& b) {
        return a.frame.top != b.frame.top ? a.frame.top < b.frame.top : a.frame.left < b.frame.left;
    });
    std::vector<LCommander*> order;
    for (const SField& field : fields) {
        order.push_back(field.commander);
    }
    LTabGroup::RotateAmong(std::move(order), backward);
    return true;
}

std::optional<double> CKBEMainWindow::StoredNumber(std::int32_t field)
{
    // May be null; the casts below then fail as they do for the wrong kind of component, and the
    // result is empty.
    CBasicItemGeometry* component = CGlobalEdData::gdActiveBIG;
    switch (field) {
    case pane_StraightLength:
        if (auto* straight = dynamic_cast<CStraightBIG*>(component)) {
            return straight->GetLength();
        }
        // Flex tracks share the length field with straights but keep their number as the maximum
        // length.
        if (auto* flex = dynamic_cast<CFlexTrackBIG*>(component)) {
            return flex->GetMaxLength();
        }
        break;
    case pane_CurveRadius:
    case pane_CurveArc:
        if (auto* curve = dynamic_cast<CCurveBIG*>(component)) {
            return field == pane_CurveRadius ? curve->GetRadius() : curve->GetArcAngle();
        }
        break;
    case pane_CircleRadius:
        if (auto* circle = dynamic_cast<COvalBIG*>(component)) {
            // The horizontal radius stands for the circle; AdjustCompDisplays fills the field from
            // the same value, and the two must agree for IsUntaken to work.
            return circle->GetRadX();
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

// --- Messages

void CKBEMainWindow::ListenToMessage(MessageT message, void* ioParam)
{
    // Both pointers are read once on entry. A case that replaces the active object must not go on
    // using them afterwards.
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    CBasicItemGeometry* component = CGlobalEdData::gdActiveBIG;
    LView* view = &mWindow;
    switch (message) {
    // Named here only so that they do not reach the default case and raise its alert.
    case 202:
    case 203:
        return;
    case msg_ElementSelected:
        SetActiveElement(mItemList->GetSelectedElement());
        return;
    case msg_ComponentSelected:
        UpdateAllDisplays();
        return;
    case msg_ComponentMoved:
        // Moves and turns from the view's keys change the library.
        UpdateAllDisplays();
        if (component) {
            SetModified();
        }
        return;
    case msg_DeleteElement:
        DeleteActiveElement(false);
        return;
    case msg_DeleteComponent:
        DeleteActiveComponent();
        return;
    case msg_PolyPointSelected:
        // The point was picked in the view, so the fields follow it. The shared index starts at 0
        // while the controls count from 1.
        ShowPolyPointPosition();
        VKUPP::SetCtrlValue(view, pane_PolyPointControl, CGlobalEdData::gdSelectedPoint + 1, true);
        VKUPP::SetLEditTextValue(view, pane_PolyPoint, std::to_string(CGlobalEdData::gdSelectedPoint + 1));
        mItemView->Refresh();
        return;
    case pane_ZoomOut:
        ZoomOut();
        return;
    case pane_ZoomIn:
        ZoomIn();
        return;
    case pane_ElementName:
    case pane_StraightLength:
    case pane_CurveRadius:
    case pane_CurveArc:
    case pane_CircleRadius:
        // A keystroke: the value is taken when the edit is done (CompleteField).
        return;
    // Either field brings both to be read again, since the price is stored as one number of
    // hundredths: 12 and 50 make 1250.
    case pane_ElementPriceUnits:
    case pane_PriceHundredths:
        if (element) {
            const std::int32_t units = VKUPP::GetCtrlValue(view, pane_ElementPriceUnits);
            const std::int32_t hundredths = VKUPP::GetCtrlValue(view, pane_PriceHundredths);
            if (hundredths < 0 || hundredths > 99) {
                VKUAlerts::ShowAlertStr(txt_ValueRefusedTitle, txt_HundredthsRange);
                // The refused entry is replaced by the stored hundredths, always in two digits, so
                // 5 appears as 05.
                VKUPP::SetLEditTextValue(view, pane_PriceHundredths, VKUStr::Format("%02d", element->GetPrice() % 100));
                return;
            }
            // Worked out in 64 bits, because a large number of units times 100 would overflow 32.
            // The highest price accepted is 21474836 units and 47 hundredths.
            const std::int64_t price = std::int64_t(units) * 100 + hundredths;
            if (units < 0 || price > 0x7FFFFFFF) {
                VKUPP::SetLEditTextValue(view, pane_ElementPriceUnits, std::to_string(element->GetPrice() / 100));
                return;
            }
            element->SetPrice(static_cast<SInt32>(price));
            SetModified();
        }
        return;
    case pane_ElementDescription:
        SetElementDescription();
        return;
    case pane_ElementManufacturer:
        if (element) {
            // The text is remembered at full length, while the element gets at most
            // kMaxManufacturerLength characters of it.
            LastManufacturer() = VKUPP::GetLEditTextValue(view, pane_ElementManufacturer);
            element->SetManufacturer(LastManufacturer().substr(0, kMaxManufacturerLength));
            SetModified();
        }
        return;
    case pane_ManufacturerPopup:
        if (element) {
            LastManufacturer() = VKUPP::GetPopupItemText(view, pane_ManufacturerPopup);
            VKUPP::SetLEditTextValue(view, pane_ElementManufacturer, LastManufacturer());
            element->SetManufacturer(LastManufacturer().substr(0, kMaxManufacturerLength));
            // The popup only supplies a text for the field and goes back to its first item after
            // each choice.
            VKUPP::SetPopupItem(view, pane_ManufacturerPopup, 1, true);
            SetModified();
        }
        return;
    case pane_Availability:
        if (element) {
            element->SetAvailability(VKUPP::GetPopupItem(view, pane_Availability));
            mItemList->Refresh();
            SetModified();
        }
        return;
    case pane_MidRail:
        if (element) {
            element->SetMidRailFlag(VKUPP::GetPopupItem(view, pane_MidRail));
            // The partial update is enough: it shows position and joints again and leaves the
            // panel and the selected point alone.
            AdjustCompDisplays(false);
            RefreshViews();
            SetModified();
        }
        return;
    case pane_PositionX:
    case pane_PositionY:
        if (component) {
            ChangeComponentPosition();
            SetModified();
        }
        return;
    case pane_Angle:
        if (component) {
            SetActiveComponentAngle(FieldNumber(pane_Angle), false);
        }
        return;
    case pane_AngleControl:
        if (component) {
            // The last argument tells an entry by this control from one typed into the angle
            // field.
            SetActiveComponentAngle(VKUPP::GetCtrlValue(view, pane_AngleControl), true);
        }
        return;
    case pane_JointAAllowed:
    case pane_JointBAllowed:
        // The fields for A and B stand for joints 0 and 1.
        SetComponentJointState(message == pane_JointAAllowed ? 0 : 1, VKUPP::GetCtrlValue(view, message) != 0);
        return;
    case pane_PositioningPopup:
        // Only the point that the position fields describe changes, not the component, so the
        // library is not marked.
        mPositioningMode = VKUPP::GetPopupItem(view, pane_PositioningPopup);
        ShowComponentPosition();
        return;
    case pane_ElementToTop:
        MoveSelectedElement(UKBELibraryOps::kMoveToFront);
        return;
    case pane_ElementUp:
        MoveSelectedElement(UKBELibraryOps::kMoveUp);
        return;
    case pane_ElementDown:
        MoveSelectedElement(UKBELibraryOps::kMoveDown);
        return;
    case pane_ElementToBottom:
        MoveSelectedElement(UKBELibraryOps::kMoveToEnd);
        return;
    case pane_MoveUp:
    case pane_MoveDown:
    case pane_MoveLeft:
    case pane_MoveRight:
        if (component) {
            // One click moves by one millimetre, and y grows downwards: up is dy -1 and left is dx
            // -1.
            const double dx = message == pane_MoveLeft ? -1.0 : message == pane_MoveRight ? 1.0 : 0.0;
            const double dy = message == pane_MoveUp ? -1.0 : message == pane_MoveDown ? 1.0 : 0.0;
            component->MoveItemBy(dx, dy);
            UpdateAllDisplays();
            SetModified();
        }
        return;
    case pane_FlexTrack:
        if (component) {
            // The control switches between the two kinds, so what the component is now decides the
            // direction. The displays below read the active component afresh from CGlobalEdData.
            if (component->GetType() == CBasicItemGeometry::kStraight) {
                StraightToFlexBIG();
            } else {
                FlexToStraightBIG();
            }
            ComputeListZoom();
            AdjustCompDisplays(false);
            RefreshViews();
            SetModified();
        }
        return;
    case pane_PolyPointControl:
        // The control counts points from 1, the shared index from 0.
        SelectPolyPoint(VKUPP::GetCtrlValue(view, pane_PolyPointControl) - 1);
        return;
    case pane_PolyPoint:
        if (auto* polygon = dynamic_cast<CPolyBIG*>(component)) {
            const std::int32_t value = VKUPP::GetCtrlValue(view, pane_PolyPoint);
            // A number outside the polygon, such as 0 or an empty entry that reads as 0, is passed
            // over without an alert, as it can occur while the user is still typing.
            if (value < 1 || value > polygon->GetNumberOfPoints()) {
                return;
            }
            CGlobalEdData::gdSelectedPoint = value - 1;
            VKUPP::SetCtrlValue(view, pane_PolyPointControl, value, true);
            ShowPolyPointPosition();
            mItemView->Refresh();
        }
        return;
    case pane_PolyInsertPoint:
        InsertPolyPoint();
        return;
    case pane_PolyRemovePoint:
        RemovePolyPoint();
        return;
    case pane_PolyTools:
        InvokePolyTools(VKUPP::GetPopupItem(view, pane_PolyTools));
        return;
    case pane_PolyPointX:
    case pane_PolyPointY:
        if (auto* polygon = dynamic_cast<CPolyBIG*>(component)) {
            CPoint* point = polygon->GetPoint(CGlobalEdData::gdSelectedPoint);
            // A null point means that the selected index does not fit this polygon, so the test
            // also guards the indexing of the copy below.
            if (point == nullptr) {
                return;
            }
            // One coordinate is changed in a copy and the full list is handed back through
            // SetPoints, instead of writing through the pointer.
            std::vector<CPoint> points = polygon->GetPoints();
            CPoint& changed = points[static_cast<std::size_t>(CGlobalEdData::gdSelectedPoint)];
            (message == pane_PolyPointX ? changed.x : changed.y) = FieldNumber(message);
            polygon->SetPoints(points);
            // The changed point can enlarge the element's box, on which the list zoom depends.
            ComputeListZoom();
            RefreshViews();
            SetModified();
        }
        return;
    case pane_PolyLineThickness:
    case pane_CircleLineThickness:
        if (component) {
            // Values outside the range are drawn to its nearer end: 0 becomes 1 and 25 becomes 10.
            // The text in the field is not rewritten here.
            const std::int32_t thickness = std::clamp(VKUPP::GetCtrlValue(view, message), 1, 10);
            component->SetLineThickness(thickness);
            RefreshViews();
            SetModified();
        }
        return;
    case pane_PolyClosed:
        if (auto* polygon = dynamic_cast<CPolyBIG*>(component)) {
            // Item 1 is closed and item 2 open, the same order that AdjustCompDisplays uses to set
            // the popup.
            polygon->SetPolyCloseFlag(VKUPP::GetPopupItem(view, pane_PolyClosed) < 2);
            RefreshViews();
            SetModified();
        }
        return;
    case msg_CloseLibrary:
        if (mHooks.closeLibrary) {
            mHooks.closeLibrary();
        }
        return;
    default:
        // A new control with an id in the window's range is listened to automatically, so it needs
        // a case above or it ends in this alert.
        VKUAlerts::ShowInternalError(VKUStr::Format("Unknown message received: \"%d\"", static_cast<int>(message)));
        return;
    }
}

// --- Displays

void CKBEMainWindow::UpdateAllDisplays()
{
    // Whatever changed the library or the editing state, the lists highlight what is active.
    mItemList->FollowActiveElement();
    mCompList->FollowActiveComponent();
    // The zoom must be settled before the lists are redrawn, so RefreshViews comes last.
    ComputeListZoom();
    AdjustCompDisplays(true);
    AdjustElementDisplays();
    AdjustLibDisplays();
    RefreshViews();
}

void CKBEMainWindow::RefreshViews()
{
    mItemList->Refresh();
    mCompList->Refresh();
    mItemView->Refresh();
    mWindow.UpdatePort();
}

void CKBEMainWindow::ComputeListZoom()
{
    // Without preferences, tiles may shrink to 25 percent.
    const SInt32 minimum = CGlobalEdData::gdPrefs ? CGlobalEdData::gdPrefs->minListZoom : 25;
    // A tile is as wide as the list and two pixels less high.
    const std::int32_t tile = mItemList->TileSide() - 2;
    CGlobalEdData::gdListZoom =
        ComputeListZoom(CGlobalEdData::gdRailSet, minimum, tile > 0 ? std::min(kListTileFit, tile) : kListTileFit);
}

// The result is a divisor: zoom 3 shows elements at a third of their size. It begins at 1 and only
// grows, so the largest element decides, up to the limit.
SInt32 CKBEMainWindow::ComputeListZoom(const CRailSet* library, SInt32 minListZoomPercent, std::int32_t fit)
{
    if (library == nullptr) {
        return 1;
    }
    // Percentages by integer division, as the preference is given: the zoom stops where the
    // next step would show less than the minimum. Worked out once, not at every element.
    SInt32 limit = 1;
    // For a minimum of 25 the quotients run 100, 50, 33, 25, and the loop stops at 4. A minimum of
    // 0 would not stop it before 50, so kMaxListZoom does.
    while (limit < kMaxListZoom && 100 / limit > minListZoomPercent) {
        ++limit;
    }
    SInt32 zoom = 1;
    for (const auto& element : library->GetElements()) {
        // Once at the limit, further elements cannot change the result, and their boxes need not
        // be worked out.
        if (zoom >= limit) {
            break;
        }
        // An element without components has no extent to fit in.
        if (element == nullptr || element->GetNumberOfBIGs() == 0) {
            continue;
        }
        // Boxes scale with the zoom: one box at 1 tells the box at every 1/z.
        DRect box;
        element->CalcBoundingBox(box, 1.0);
        const double width = box.right - box.left;
        const double height = box.bottom - box.top;
        // A box of 500 by 120 with a fit of 198 fails at 1 and at 2 (396), and passes at 3 (594).
        // Both sides must be strictly smaller than the fit, and the limit ends the loop for a box
        // that cannot fit.
        while (zoom < limit && !(width < double(fit) * zoom && height < double(fit) * zoom)) {
            ++zoom;
        }
    }
    return zoom;
}

void CKBEMainWindow::AdjustElementDisplays()
{
    LView* view = &mWindow;
    // Shown even without an element, since the zoom belongs to the view; 1.25 reads as 125%.
    VKUPP::SetPaneDesc(view, pane_Zoom, "%d%%", static_cast<int>(CGlobalEdData::gdItVwZoom * 100.0));
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    if (element == nullptr) {
        // Nothing of an element closed or deleted stays in the greyed fields.
        for (PaneIDT id :
             std::initializer_list<PaneIDT>{pane_ElementName, pane_ElementDescription, pane_ElementManufacturer,
                                            pane_ElementPriceUnits, pane_PriceHundredths}) {
            VKUPP::SetLEditTextValue(view, id, std::string());
        }
        VKUPP::SetPopupItem(view, pane_MidRail, 1, true);
        VKUPP::SetPopupItem(view, pane_Availability, 1, true);
        // Disabled last, after the fields inside have been emptied.
        VKUPP::DisablePane(view, pane_ElementArea);
        return;
    }
    VKUPP::EnablePane(view, pane_ElementArea);
    VKUPP::SetLEditTextValue(view, pane_ElementName, element->GetName());
    VKUPP::SetLEditTextValue(view, pane_ElementDescription, element->GetDescription());
    VKUPP::SetLEditTextValue(view, pane_ElementManufacturer, element->GetManufacturer());
    VKUPP::SetPopupItem(view, pane_MidRail, element->GetMidRailFlag(), true);
    VKUPP::SetPopupItem(view, pane_Availability, element->GetAvailability(), true);
    VKUPP::SetLEditTextValue(view, pane_ElementPriceUnits, std::to_string(element->GetPrice() / 100));
    // Split the same way as the price is put together in ListenToMessage: 1205 shows as 12 and 05.
    VKUPP::SetLEditTextValue(view, pane_PriceHundredths, VKUStr::Format("%02d", element->GetPrice() % 100));
}

void CKBEMainWindow::AdjustLibDisplays()
{
    const CRailSet* library = CGlobalEdData::gdRailSet;
    LView* view = &mWindow;
    if (library == nullptr) {
        // A closed library leaves nothing of itself in the window.
        for (PaneIDT id : std::initializer_list<PaneIDT>{pane_FileName, pane_LibElementCount, pane_LibPrefix,
                                                         pane_LibScale, pane_LibGauge, pane_LibCurrency}) {
            VKUPP::SetLStaticTextValue(view, id, std::string());
        }
        return;
    }
    // The hook may supply its own form of the name; otherwise it is the file name without its
    // folder.
    const std::string fileName =
        mHooks.formatFileName ? mHooks.formatFileName(*library) : library->GetFile().filename().string();
    VKUPP::SetLStaticTextValue(view, pane_FileName, fileName);
    VKUPP::SetPaneDescInt(view, pane_LibElementCount, library->GetNumberOfElements());
    VKUPP::SetLStaticTextValue(view, pane_LibPrefix, library->GetPrefix());
    // The custom scale takes its wording from the string resources instead of the table of scale
    // names.
    if (library->GetModelScale() == kModelScaleCustom) {
        VKUPP::SetLStaticTextValue(view, pane_LibScale, VKUStr::GetCStrFromIndString(txt_CustomScale));
    } else {
        VKUPP::SetLStaticTextValue(view, pane_LibScale,
                                   URailConstants::GetModelScaleTxt(library->GetModelScale(), false));
    }
    VKUPP::SetPaneDesc(view, pane_LibGauge, "%3.1fmm", library->GetTrackGauge());
    VKUPP::SetLStaticTextValue(view, pane_LibCurrency, GetCurrencySymbol(library->GetCurrency()));
}

void CKBEMainWindow::ActiveJointPositions(double& ax, double& ay, double& bx, double& by)
{
    ax = ay = bx = by = 0.0;
    CBasicItemGeometry* component = CGlobalEdData::gdActiveBIG;
    if (component == nullptr) {
        return;
    }
    // The joints have to be defined from an empty origin before their positions are read; this
    // makes the numbers relative to the element and free of the zoom.
    component->DefineJoints(CPoint(), 0.0, CGradeVector(), 1);
    component->GetJointPos(0, ax, ay);
    component->GetJointPos(1, bx, by);
}

void CKBEMainWindow::AdjustCompDisplays(bool full)
{
    LView* view = &mWindow;
    CBasicItemGeometry* component = CGlobalEdData::gdActiveBIG;
    if (component == nullptr) {
        // Hiding the panels also puts away the fields that belong to one kind of component; only
        // the common ones have to be emptied below.
        VKUPP::HidePane(view, pane_ComponentPanels);
        // Nothing of a component closed or deleted stays in the greyed fields.
        for (PaneIDT id : std::initializer_list<PaneIDT>{pane_PositionX, pane_PositionY, pane_Angle}) {
            VKUPP::SetLEditTextValue(view, id, std::string());
        }
        for (PaneIDT id : std::initializer_list<PaneIDT>{pane_JointA, pane_JointB, pane_ComponentKind}) {
            VKUPP::SetLStaticTextValue(view, id, std::string());
        }
        VKUPP::SetCtrlValue(view, pane_AngleControl, 0, true);
        VKUPP::SetCtrlValue(view, pane_JointAAllowed, 0, true);
        VKUPP::SetCtrlValue(view, pane_JointBAllowed, 0, true);
        VKUPP::DisablePane(view, pane_ComponentArea);
        return;
    }
    VKUPP::EnablePane(view, pane_ComponentArea);
    VKUPP::ShowPane(view, pane_ComponentPanels);
    ShowComponentPosition();
    VKUPP::SetCtrlValue(view, pane_JointAAllowed, component->IsJointAllowed(0) ? 1 : 0, true);
    VKUPP::SetCtrlValue(view, pane_JointBAllowed, component->IsJointAllowed(1) ? 1 : 0, true);
    // A polygon or a text shown earlier may have left these disabled. They are switched on for
    // every component first and off again below for the kinds that have no use for them.
    VKUPP::EnablePane(view, pane_JointAAllowed);
    VKUPP::EnablePane(view, pane_JointBAllowed);
    double ax = 0.0;
    double ay = 0.0;
    double bx = 0.0;
    double by = 0.0;
    ActiveJointPositions(ax, ay, bx, by);
    VKUPP::SetPaneDesc(view, pane_JointA, "%4.2f / %4.2f", ax, ay);
    VKUPP::SetPaneDesc(view, pane_JointB, "%4.2f / %4.2f", bx, by);
    // A partial update ends here, which keeps the angle field, the panel and the selected polygon
    // point as they are. Callers reacting to a small change ask for this.
    if (!full) {
        return;
    }
    VKUPP::SetCtrlDoubleValue(view, pane_Angle, component->GetAngle(), true);
    auto* panels = dynamic_cast<LMultiPanelView*>(mWindow.FindPaneByID(pane_ComponentPanels));
    CErr::CheckNull(panels, __PRETTY_FUNCTION__, "Can't find the component panels");
    const SInt32 type = component->GetType();
    switch (type) {
    case CBasicItemGeometry::kStraight:
    // Both kinds share one panel and one length field; the flex track control tells them apart.
    case CBasicItemGeometry::kFlexTrack: {
        panels->SwitchToPanel(kPanelStraight);
        if (type == CBasicItemGeometry::kStraight) {
            auto* straight = dynamic_cast<CStraightBIG*>(component);
            VKUPP::SetCtrlDoubleValue(view, pane_StraightLength, straight ? straight->GetLength() : 0.0, true);
        } else {
            auto* flex = dynamic_cast<CFlexTrackBIG*>(component);
            VKUPP::SetCtrlDoubleValue(view, pane_StraightLength, flex ? flex->GetMaxLength() : 0.0, true);
        }
        VKUPP::SetCtrlValue(view, pane_FlexTrack, type == CBasicItemGeometry::kFlexTrack ? 1 : 0, true);
        VKUPP::SetLStaticTextValue(view, pane_ComponentKind, VKUStr::GetCStrFromIndString(txt_KindStraight));
        // Straights and flex tracks convert only in elements of one component.
        const bool single = CGlobalEdData::gdActiveCIG == nullptr || CGlobalEdData::gdActiveCIG->GetNumberOfBIGs() < 2;
        if (single) {
            VKUPP::HidePane(view, pane_SeveralComponentsNote);
            VKUPP::EnablePane(view, pane_FlexTrack);
        } else {
            VKUPP::ShowPane(view, pane_SeveralComponentsNote);
            VKUPP::DisablePane(view, pane_FlexTrack);
        }
        break;
    }
    case CBasicItemGeometry::kCurve: {
        panels->SwitchToPanel(kPanelCurve);
        auto* curve = dynamic_cast<CCurveBIG*>(component);
        if (curve) {
            VKUPP::SetCtrlDoubleValue(view, pane_CurveRadius, curve->GetRadius(), true);
            VKUPP::SetCtrlDoubleValue(view, pane_CurveArc, curve->GetArcAngle(), true);
            VKUPP::SetPaneDesc(view, pane_CurveLength, "%.3f", curve->GetTrackLength());
        }
        VKUPP::SetLStaticTextValue(view, pane_ComponentKind, VKUStr::GetCStrFromIndString(txt_KindCurve));
        break;
    }
    case CBasicItemGeometry::kPoly: {
        panels->SwitchToPanel(kPanelPolygon);
        auto* polygon = dynamic_cast<CPolyBIG*>(component);
        // A full update goes back to the first point, so that an index from the polygon shown
        // before cannot carry over. The two controls below are set to 1 to match.
        CGlobalEdData::gdSelectedPoint = 0;
        const std::int32_t points = polygon ? polygon->GetNumberOfPoints() : 0;
        // The maximum stays at least 1, as the control is set to 1 next even for a polygon without
        // points.
        VKUPP::SetCtrlMaxValue(view, pane_PolyPointControl, std::max(1, points));
        VKUPP::SetCtrlValue(view, pane_PolyPointControl, 1, true);
        VKUPP::SetLEditTextValue(view, pane_PolyPoint, "1");
        VKUPP::SetLEditTextValue(view, pane_PolyLineThickness, std::to_string(component->GetLineThickness()));
        // A failed cast is shown as open, item 2.
        VKUPP::SetPopupItem(view, pane_PolyClosed, polygon && polygon->GetPolyCloseFlag() ? 1 : 2, true);
        ShowPolyPointPosition();
        VKUPP::DisablePane(view, pane_JointAAllowed);
        VKUPP::DisablePane(view, pane_JointBAllowed);
        VKUPP::SetLStaticTextValue(view, pane_ComponentKind, VKUStr::GetCStrFromIndString(txt_KindPolygon));
        break;
    }
    case CBasicItemGeometry::kOval: {
        panels->SwitchToPanel(kPanelCircle);
        auto* circle = dynamic_cast<COvalBIG*>(component);
        VKUPP::SetCtrlDoubleValue(view, pane_CircleRadius, circle ? circle->GetRadX() : 0.0, true);
        VKUPP::SetLEditTextValue(view, pane_CircleLineThickness, std::to_string(component->GetLineThickness()));
        VKUPP::SetLStaticTextValue(view, pane_ComponentKind, VKUStr::GetCStrFromIndString(txt_KindCircle));
        break;
    }
    case CBasicItemGeometry::kText:
        // Texts are placed and turned here but not edited: no panel of their own, and no
        // joints.
        VKUPP::HidePane(view, pane_ComponentPanels);
        VKUPP::DisablePane(view, pane_JointAAllowed);
        VKUPP::DisablePane(view, pane_JointBAllowed);
        VKUPP::SetLStaticTextValue(view, pane_ComponentKind, VKUStr::GetCStrFromIndString(txt_KindText));
        break;
    default:
        // A new kind of component needs a case of its own above, or showing it ends in this error.
        CErr::CheckError(paramErr, __PRETTY_FUNCTION__, "Unknown type requested");
        break;
    }
}

void CKBEMainWindow::ShowComponentPosition()
{
    CBasicItemGeometry* component = CGlobalEdData::gdActiveBIG;
    if (component == nullptr) {
        return;
    }
    double x = 0.0;
    double y = 0.0;
    double ax = 0.0;
    double ay = 0.0;
    double bx = 0.0;
    double by = 0.0;
    switch (mPositioningMode) {
    case kPositionCentre: {
        CPoint centre;
        // Asked for at zoom 1, so the fields show millimetres whatever the zoom of the view.
        component->GetCenter(centre, 1.0, 0.0);
        x = centre.x;
        y = centre.y;
        break;
    }
    case kPositionJointA:
        ActiveJointPositions(ax, ay, bx, by);
        x = ax;
        y = ay;
        break;
    case kPositionJointB:
        ActiveJointPositions(ax, ay, bx, by);
        x = bx;
        y = by;
        break;
    case kPositionOffset:
        // The stored offset is shown as it is, without working out centre or joints.
        x = component->GetItemXOffset();
        y = component->GetItemYOffset();
        break;
    default:
        VKUAlerts::ShowInternalError(
            VKUStr::Format("Sorry, unknown positioning-mode (%04d)", static_cast<int>(mPositioningMode)));
        // Leaves the fields untouched, as there is no position to show for an unknown mode.
        return;
    }
    VKUPP::SetCtrlDoubleValue(&mWindow, pane_PositionX, x, true);
    VKUPP::SetCtrlDoubleValue(&mWindow, pane_PositionY, y, true);
}

void CKBEMainWindow::ShowPolyPointPosition()
{
    auto* polygon = dynamic_cast<CPolyBIG*>(CGlobalEdData::gdActiveBIG);
    if (polygon == nullptr) {
        return;
    }
    // Shows the point as the polygon stores it, before angle and offset are applied; this is also
    // the form in which ListenToMessage writes it back.
    const CPoint* point = polygon->GetPoint(CGlobalEdData::gdSelectedPoint);
    if (point == nullptr) {
        return;
    }
    VKUPP::SetCtrlDoubleValue(&mWindow, pane_PolyPointX, point->x, true);
    VKUPP::SetCtrlDoubleValue(&mWindow, pane_PolyPointY, point->y, true);
}

void CKBEMainWindow::ZoomIn()
{
    if (CGlobalEdData::gdItVwZoom >= kMaxZoom) {
        return;
    }
    CGlobalEdData::gdItVwZoom = std::min(kMaxZoom, CGlobalEdData::gdItVwZoom + kZoomStep);
    // One step away from the lower end, zooming out is possible again, so its button is enabled
    // without asking where the zoom stood.
    VKUPP::EnablePane(&mWindow, pane_ZoomOut);
    AdjustElementDisplays();
    // Must follow the change of the zoom, from which the view works out its image size and the
    // rulers' scale.
    mItemView->AdjustImageSize();
    mItemView->Refresh();
    if (CGlobalEdData::gdItVwZoom >= kMaxZoom) {
        VKUPP::DisablePane(&mWindow, pane_ZoomIn);
    }
}

void CKBEMainWindow::ZoomOut()
{
    if (CGlobalEdData::gdItVwZoom <= kMinZoom) {
        return;
    }
    // The lower limit holds even for a zoom that is not a multiple of the step: 0.4 goes to 0.25
    // and not to 0.15.
    CGlobalEdData::gdItVwZoom = std::max(kMinZoom, CGlobalEdData::gdItVwZoom - kZoomStep);
    VKUPP::EnablePane(&mWindow, pane_ZoomIn);
    AdjustElementDisplays();
    mItemView->AdjustImageSize();
    mItemView->Refresh();
    if (CGlobalEdData::gdItVwZoom <= kMinZoom) {
        // The button is disabled at the limit, and ZoomIn enables it again.
        VKUPP::DisablePane(&mWindow, pane_ZoomOut);
    }
}

void CKBEMainWindow::EnableLibraryPanes(bool enable)
{
    for (PaneIDT id : std::initializer_list<PaneIDT>{pane_ElementList, pane_ComponentList, pane_ItemView,
                                                     pane_ElementArea, pane_ComponentArea}) {
        // Sets the five areas alike, whether or not something is active within them.
        VKUPP::EnablePaneIf(&mWindow, id, enable);
    }
    // The lists keep what the library's opening selected; without a library nothing stays
    // selected.
    mItemList->ItemHasChanged(!enable);
    if (!enable) {
        mCompList->ItemHasChanged();
    }
    // Has to come after the loop: it disables the element and component areas again when a library
    // is open but nothing in it is active.
    UpdateAllDisplays();
}
