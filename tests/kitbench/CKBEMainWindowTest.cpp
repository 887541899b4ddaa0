// The main window's fields: what a user's edits store, what they refuse, and what the
// window shows of the editing state.
#include "KitbenchMainWindowFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/UDesktop.h"
#include "support/DialogScript.h"

namespace
{
using namespace ElementBuilders;

// Plays a user's edits through the main window's panes and compares three results: what the
// component or element stores, what the field shows afterwards, and which alerts CServiceRecorder
// has noted. Typing and storing are separate steps: TypeKeys changes the text, and the value is
// taken when Return, a change of focus or a command ends the edit. Questions such as a delete
// confirmation need their answer queued before the call that asks. CGlobalEdData holds the active
// component, element and library together with the modified flag, which tests reset so that a
// check sees the latest action alone.
class CKBEMainWindowTest : public CKitbenchMainWindowFixture
{
protected:
    // Puts the component alone into a new element, adds that to the library and activates it.
    // Earlier elements stay in the library, so a second call in the same test passes another name.
    CCompositeItemGeometry* ActivateOne(std::unique_ptr<CBasicItemGeometry> component, const std::string& name = "E1")
    {
        auto element = Library(name);
        Append(*element, std::move(component));
        CCompositeItemGeometry* added = AddElement(std::move(element));
        Activate(added);
        // The flag and the recorder are cleared last, so nothing that adding and activating caused
        // is counted as an effect of the edit under test.
        CGlobalEdData::gdModified = false;
        CServiceRecorder::Instance().Clear();
        return added;
    }

    // Sends the button's message without a mouse click, so whether the button is enabled plays no
    // part.
    void Press(PaneIDT button)
    {
        auto* control = dynamic_cast<LControl*>(mWindow->FindPaneByID(button));
        // A failed assertion leaves this helper, not the test that called it.
        ASSERT_NE(control, nullptr) << button;
        control->BroadcastMessage(button, control);
    }
};

TEST_F(CKBEMainWindowTest, ListZoomGrowsByWholeStepsAndNeverShowsLessThanTheMinimum)
{
    auto element = Library("Wide");
    Append(*element, Straight(0.0, 0.0, 1000.0));
    AddElement(std::move(element));
    struct Case
    {
        // The minimum is a percentage, the zoom a divisor: 4 means pictures at 1/4, or 25 percent.
        SInt32 minimum;
        SInt32 zoom;
    };
    // 1000 / 7 is below 150; 100 / 4 = 25 and 100 / 3 = 33 (whole percent) stop the growth.
    for (const Case c : {Case{10, 7}, Case{25, 4}, Case{33, 3}, Case{1, 7}, Case{100, 1}}) {
        // The divisor grows until the 1000 mm fit into 150 pixels (1000 / 6 is 166, 1000 / 7 is
        // 142) or until one more step would fall below the minimum. For 25 that ends at 4, since
        // 100 / 5 is 20.
        EXPECT_EQ(CKBEMainWindow::ComputeListZoom(mLibrary.get(), c.minimum), c.zoom) << c.minimum;
    }
    auto tiny = std::make_unique<CRailSet>("/tmp/tiny.rset");
    auto huge = Library("Huge");
    Append(*huge, Straight(0.0, 0.0, 100000.0));
    tiny->GetElements().push_back(std::move(huge));
    // Even at 1/50 the straight is 2000 pixels long and a minimum of 0 sets no bound, so the cap
    // alone ends the growth.
    EXPECT_EQ(CKBEMainWindow::ComputeListZoom(tiny.get(), 0), 50) << "never beyond 1/50";
    // No library gives the divisor 1 and not an error.
    EXPECT_EQ(CKBEMainWindow::ComputeListZoom(nullptr, 25), 1);

    // Tiles smaller than 150 pixels take smaller pictures: 400 mm in tiles of 133 is 1/4.
    auto turntable = std::make_unique<CRailSet>("/tmp/turntable.rset");
    auto round = Library("TT24");
    Append(*round, Straight(0.0, 0.0, 400.0));
    turntable->GetElements().push_back(std::move(round));
    // Without a third argument the tile is 150 pixels: 400 / 2 is 200 and too large, 400 / 3 is
    // 133.3 and fits. In the next call a tile of 133 is just too small for that, which gives 4.
    EXPECT_EQ(CKBEMainWindow::ComputeListZoom(turntable.get(), 25), 3);
    EXPECT_EQ(CKBEMainWindow::ComputeListZoom(turntable.get(), 25, 133), 4);
}

// A name is taken when its edit is done (Return, the focus leaving the field, a command),
// and checked once, as typed in full: "S1155" typed past an element "S115" is no clash.
TEST_F(CKBEMainWindowTest, TheNameFieldTakesItsNameWhenTheEditIsDoneAndChecksItOnce)
{
    // The other element is there first, so typing "S1155" passes through its name on the way.
    AddElement(StraightElement(100.0, "S115"));
    CCompositeItemGeometry* element = ActivateOne(Straight(0.0, 0.0, 200.0), "S230");
    EXPECT_EQ(FieldText(pane_ElementName), "S230");

    TypeKeys(pane_ElementName, "S1155");
    EXPECT_EQ(element->GetName(), "S230") << "nothing is stored while typing";
    EXPECT_EQ(FieldText(pane_ElementName), "S1155");
    EXPECT_TRUE(Alerts().empty());
    EXPECT_FALSE(CGlobalEdData::gdModified);
    // Return ends the edit; name and modified flag change here, not with the keys.
    PressReturn(pane_ElementName);
    EXPECT_EQ(element->GetName(), "S1155");
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(CGlobalEdData::gdModified);

    // Its own name is no clash, and the same name again changes nothing.
    CGlobalEdData::gdModified = false;
    // Retyping the stored name is a real edit of the text, yet it must neither find itself as a
    // clash nor mark the library.
    TypeKeys(pane_ElementName, "S1155");
    PressReturn(pane_ElementName);
    EXPECT_EQ(element->GetName(), "S1155");
    EXPECT_FALSE(CGlobalEdData::gdModified);

    // Leaving the field takes a name that is taken, starred once, with one alert.
    TypeKeys(pane_ElementName, "S115");
    // Moving the keyboard to the list ends the edit just as Return does. "S115" belongs to the
    // other element, so a star is added.
    LCommander::SwitchTarget(mMain->GetItemList());
    EXPECT_EQ(element->GetName(), "S115*");
    EXPECT_EQ(FieldText(pane_ElementName), "S115*");
    EXPECT_EQ(Alerts().size(), 1u);
    // The field now holds the element's own starred name; a second check must not add another
    // star.
    PressReturn(pane_ElementName);
    EXPECT_EQ(element->GetName(), "S115*") << "checked once";

    // A command given while the field holds the keyboard comes after the name.
    TypeKeys(pane_ElementName, "B-7");
    auto* field = dynamic_cast<LEditText*>(mWindow->FindPaneByID(pane_ElementName));
    // The command goes to the field, which held the keyboard during typing. The name has to be
    // stored before the command is passed on, or a save would write the old one.
    field->ProcessCommand(cmd_Save, nullptr);
    EXPECT_EQ(element->GetName(), "B-7");
    // Its own editing commands leave the edit going.
    TypeKeys(pane_ElementName, "C-8");
    // Select All works on the text itself, so "C-8" stays an unfinished edit and the element is
    // still "B-7".
    field->ProcessCommand(cmd_SelectAll, nullptr);
    EXPECT_EQ(element->GetName(), "B-7");
}

// Number fields take their value when the edit is done: a value beyond a curve's limit gives
// the limit's alert, and the field shows what the curve then has.
TEST_F(CKBEMainWindowTest, NumberFieldsTakeTheirValueWhenTheEditIsDoneAndShowWhatIsStored)
{
    CCompositeItemGeometry* element = ActivateOne(Curve(0.0, 0.0, 500.0, 15.0));
    auto* curve = dynamic_cast<CCurveBIG*>(element->GetBIGAtIndex(0));
    ASSERT_NE(curve, nullptr);
    struct Case
    {
        // The radius, arc and shown text are those expected after Return, and the alerts are those
        // of this row alone.
        PaneIDT field;
        const char* text;
        double radius;
        double arc;
        const char* shown;
        int alerts;
    };
    // The rows run in order on one curve, and each starts from what the last one left. Too large a
    // value is replaced by the limit (30001 gives 30000, 95 gives 90), while zero, a negative or
    // an empty field keeps the stored value; both ways give one alert. The limit 30000 itself is
    // accepted silently.
    const Case cases[] = {
        {pane_CurveRadius, "30001", 30000.0, 15.0, "30000.000", 1},
        {pane_CurveRadius, "500", 500.0, 15.0, "500.000", 0},
        {pane_CurveRadius, "30000", 30000.0, 15.0, "30000.000", 0},
        {pane_CurveRadius, "0", 30000.0, 15.0, "30000.000", 1},
        {pane_CurveRadius, "-5", 30000.0, 15.0, "30000.000", 1},
        {pane_CurveRadius, "\b", 30000.0, 15.0, "30000.000", 1}, // emptied
        {pane_CurveRadius, "250.5", 250.5, 15.0, "250.500", 0},
        {pane_CurveArc, "95", 250.5, 90.0, "90.000", 1},
        {pane_CurveArc, "90.5", 250.5, 90.0, "90.000", 1},
        {pane_CurveArc, "30", 250.5, 30.0, "30.000", 0},
        {pane_CurveArc, "-1", 250.5, 30.0, "30.000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Alerts of the row before must not count in this one.
        CServiceRecorder::Instance().Clear();
        // Taken before typing, to show that the keys alone leave both values as they were.
        const double radius = curve->GetRadius();
        const double arc = curve->GetArcAngle();
        TypeKeys(c.field, c.text);
        EXPECT_DOUBLE_EQ(curve->GetRadius(), radius) << "nothing is stored while typing";
        EXPECT_DOUBLE_EQ(curve->GetArcAngle(), arc);
        EXPECT_TRUE(Alerts().empty());
        PressReturn(c.field);
        EXPECT_DOUBLE_EQ(curve->GetRadius(), c.radius);
        EXPECT_DOUBLE_EQ(curve->GetArcAngle(), c.arc);
        EXPECT_EQ(FieldText(c.field), c.shown);
        EXPECT_EQ(static_cast<int>(Alerts().size()), c.alerts);
    }
    // The length follows from the last radius and arc: 250.5 mm over 30 degrees is 131.161.
    EXPECT_EQ(FieldText(pane_CurveLength), VKUStr::Format("%.3f", 250.5 * 30.0 * 3.14159265358979323846 / 180.0));

    // A field left as the program filled it changes nothing, though it shows a rounded value.
    auto fine = Curve(0.0, 0.0, 437.12345, 15.0);
    CCompositeItemGeometry* other = ActivateOne(std::move(fine), "K2");
    auto* rounded = dynamic_cast<CCurveBIG*>(other->GetBIGAtIndex(0));
    auto* field = dynamic_cast<LEditText*>(mWindow->FindPaneByID(pane_CurveRadius));
    // The field shows 437.123. Both ways of ending an edit are tried without a key typed; storing
    // the shown text would cut the radius from 437.12345 to 437.123.
    LCommander::SwitchTarget(field);
    PressReturn(pane_CurveRadius);
    LCommander::SwitchTarget(mMain->GetItemView());
    EXPECT_DOUBLE_EQ(rounded->GetRadius(), 437.12345);
    EXPECT_FALSE(CGlobalEdData::gdModified);
}

TEST_F(CKBEMainWindowTest, StraightLengthAndCircleRadiusRefuseZeroAndLess)
{
    CCompositeItemGeometry* element = ActivateOne(Straight(0.0, 0.0, 200.0));
    auto* straight = dynamic_cast<CStraightBIG*>(element->GetBIGAtIndex(0));
    TypeKeys(pane_StraightLength, "-3");
    EXPECT_TRUE(Alerts().empty()) << "the text may still become a number";
    PressReturn(pane_StraightLength);
    // A refused length leaves the old one stored and puts it back in the field, with one alert and
    // the library unmarked.
    EXPECT_DOUBLE_EQ(straight->GetLength(), 200.0);
    EXPECT_EQ(FieldText(pane_StraightLength), "200.000");
    EXPECT_EQ(Alerts().size(), 1u);
    EXPECT_FALSE(CGlobalEdData::gdModified);
    TypeKeys(pane_StraightLength, "168.9");
    PressReturn(pane_StraightLength);
    EXPECT_DOUBLE_EQ(straight->GetLength(), 168.9);
    EXPECT_TRUE(CGlobalEdData::gdModified);

    auto circle = std::make_unique<COvalBIG>();
    circle->SpecifyOvalGeometry(25.0, 25.0, 25.0, 1);
    // Activating the circle also clears the alert and the flag left by the straight, so the count
    // of 1 below belongs to the circle.
    CCompositeItemGeometry* round = ActivateOne(std::move(circle), "C1");
    auto* oval = dynamic_cast<COvalBIG*>(round->GetBIGAtIndex(0));
    TypeKeys(pane_CircleRadius, "-0.5");
    PressReturn(pane_CircleRadius);
    EXPECT_DOUBLE_EQ(oval->GetRadX(), 25.0);
    EXPECT_EQ(FieldText(pane_CircleRadius), "25.000");
    EXPECT_EQ(Alerts().size(), 1u);
    TypeKeys(pane_CircleRadius, "40");
    PressReturn(pane_CircleRadius);
    EXPECT_DOUBLE_EQ(oval->GetRadX(), 40.0);
}

TEST_F(CKBEMainWindowTest, PricesAreUnitsAndHundredthsFrom0To99)
{
    CCompositeItemGeometry* element = ActivateOne(Straight(0.0, 0.0, 200.0));
    Type(pane_ElementPriceUnits, "12");
    Type(pane_PriceHundredths, "5");
    // The price is one whole number of hundredths: 12 * 100 + 5 = 1205.
    EXPECT_EQ(element->GetPrice(), 1205);
    // Refilling the fields from the element shows the hundredths with two digits, so the typed "5"
    // becomes "05".
    mMain->AdjustElementDisplays();
    EXPECT_EQ(FieldText(pane_PriceHundredths), "05");
    EXPECT_EQ(FieldText(pane_ElementPriceUnits), "12");
    EXPECT_TRUE(CGlobalEdData::gdModified);

    // A pasted text the key filter never saw.
    Type(pane_PriceHundredths, "-1");
    // The refusal keeps the whole price, not just its units, and restores the field.
    EXPECT_EQ(element->GetPrice(), 1205);
    EXPECT_EQ(FieldText(pane_PriceHundredths), "05");
    EXPECT_EQ(Alerts().size(), 1u);
}

TEST_F(CKBEMainWindowTest, TheMoveButtonsMoveTheActiveComponentAndMarkTheLibraryModified)
{
    auto element = Library("E2");
    Append(*element, Straight(0.0, 0.0, 200.0));
    Append(*element, Straight(0.0, 100.0, 200.0));
    Activate(AddElement(std::move(element)));
    // Component 1 is moved, so a button that acted on the first component regardless would show
    // up.
    mMain->GetCompList()->SelectComponentAtIndex(1);
    CBasicItemGeometry* active = CGlobalEdData::gdActiveBIG;
    const struct
    {
        PaneIDT button;
        double dx;
        double dy;
    } cases[] = {{pane_MoveUp, 0, -1}, {pane_MoveDown, 0, 1}, {pane_MoveLeft, -1, 0}, {pane_MoveRight, 1, 0}};
    // The offsets are read again for each button because the moves add up. Up is negative, as
    // vertical offsets grow downwards.
    for (const auto& c : cases) {
        CGlobalEdData::gdModified = false;
        const double x = active->GetItemXOffset();
        const double y = active->GetItemYOffset();
        Press(c.button);
        EXPECT_DOUBLE_EQ(active->GetItemXOffset() - x, c.dx) << c.button;
        EXPECT_DOUBLE_EQ(active->GetItemYOffset() - y, c.dy) << c.button;
        EXPECT_TRUE(CGlobalEdData::gdModified) << c.button;
    }
}

TEST_F(CKBEMainWindowTest, ZoomStopsAtItsLimitsAndDisablesTheButtonThere)
{
    ActivateOne(Straight(0.0, 0.0, 200.0));
    // Set directly, just short of the upper limit, so one press reaches it.
    CGlobalEdData::gdItVwZoom = 4.75;
    Press(pane_ZoomIn);
    EXPECT_DOUBLE_EQ(CGlobalEdData::gdItVwZoom, 5.0);
    EXPECT_FALSE(mWindow->FindPaneByID(pane_ZoomIn)->IsEnabled());
    // The image follows the zoom without a call from the test: 3500 * 5 = 17500, plus the margin
    // on both sides.
    EXPECT_EQ(mMain->GetItemView()->GetImageSize().width, 17500 + 2 * CItemView::kMargin);
    EXPECT_EQ(FieldText(pane_Zoom), "500%");
    // Called directly, past the disabled button: the limit is kept by the zoom itself and not by
    // the button's state.
    mMain->ZoomIn();
    EXPECT_DOUBLE_EQ(CGlobalEdData::gdItVwZoom, 5.0);
    CGlobalEdData::gdItVwZoom = 0.5;
    Press(pane_ZoomOut);
    EXPECT_DOUBLE_EQ(CGlobalEdData::gdItVwZoom, 0.25);
    EXPECT_FALSE(mWindow->FindPaneByID(pane_ZoomOut)->IsEnabled());
    // Leaving the upper limit enables the other button again; a press brings both up to date.
    EXPECT_TRUE(mWindow->FindPaneByID(pane_ZoomIn)->IsEnabled());
    EXPECT_EQ(mMain->GetItemView()->GetImageSize().width, 875 + 2 * CItemView::kMargin);
}

TEST_F(CKBEMainWindowTest, TheComponentPanelFollowsTheActiveComponentsKind)
{
    auto polygon = std::make_unique<CPolyBIG>();
    // The 3 before the subtype is the line thickness that the polygon panel shows below.
    polygon->SpecifyPolyGeometry(0.0, 0.0, {CPoint(0, 0, 0), CPoint(10, 0, 0), CPoint(0, 10, 0)}, 0.0, 3,
                                 kPolySubTypePolygon);
    ActivateOne(std::move(polygon));
    auto* panels = dynamic_cast<LMultiPanelView*>(mWindow->FindPaneByID(pane_ComponentPanels));
    ASSERT_NE(panels, nullptr);
    EXPECT_EQ(panels->GetCurrentIndex(), kPanelPolygon);
    EXPECT_EQ(FieldText(pane_ComponentKind), "Polygon");
    EXPECT_EQ(FieldText(pane_PolyLineThickness), "3");
    // A polygon has no joints to allow, so both boxes are disabled, unlike with the curve further
    // down.
    EXPECT_FALSE(mWindow->FindPaneByID(pane_JointAAllowed)->IsEnabled());
    EXPECT_FALSE(mWindow->FindPaneByID(pane_JointBAllowed)->IsEnabled());

    // A point taken away from a triangle leaves two; from two, none is taken.
    Press(pane_PolyRemovePoint);
    // Removal changes the active polygon in place, so this pointer stays good for the second
    // press.
    auto* shape = dynamic_cast<CPolyBIG*>(CGlobalEdData::gdActiveBIG);
    EXPECT_EQ(shape->GetNumberOfPoints(), 2);
    Press(pane_PolyRemovePoint);
    EXPECT_EQ(shape->GetNumberOfPoints(), 2);
    // One alert for two presses: the first removal is silent, the second is refused.
    EXPECT_EQ(Alerts().size(), 1u);

    ActivateOne(Curve(0.0, 0.0, 400.0, 30.0), "K1");
    // The same panel view switches its index when another component becomes active; it was fetched
    // once and is still valid.
    EXPECT_EQ(panels->GetCurrentIndex(), kPanelCurve);
    EXPECT_EQ(FieldText(pane_CurveRadius), "400.000");
    EXPECT_TRUE(mWindow->FindPaneByID(pane_JointAAllowed)->IsEnabled());
}

// A text component (a label of a scenery library) is shown, not edited: its place, angle
// and kind, no panel and no joints. It used to end the program.
TEST_F(CKBEMainWindowTest, ATextComponentShowsItsPlaceAndKindWithoutAPanel)
{
    auto label = std::make_unique<CTextBIG>();
    label->SetText("Yard");
    label->SetAngle(30.0);
    ActivateOne(std::move(label), "Label Yard");
    EXPECT_EQ(FieldText(pane_ComponentKind), "Text");
    EXPECT_EQ(FieldText(pane_Angle), "30.000");
    // The whole panel view is hidden, as no panel fits a text; the component area round it stays
    // enabled.
    EXPECT_FALSE(mWindow->FindPaneByID(pane_ComponentPanels)->IsVisible());
    EXPECT_FALSE(mWindow->FindPaneByID(pane_JointAAllowed)->IsEnabled());
    EXPECT_FALSE(mWindow->FindPaneByID(pane_JointBAllowed)->IsEnabled());
    EXPECT_TRUE(mWindow->FindPaneByID(pane_ComponentArea)->IsEnabled());
    // The picture isn't looked at; drawing a text component to the end is the check.
    Render();
    EXPECT_TRUE(Alerts().empty());
}

// The greyed fields of no element and no component show nothing of the last one.
TEST_F(CKBEMainWindowTest, FieldsOfNoElementShowNothingOfTheLastOne)
{
    // A second element remains after the deletion, so the fields must go blank because nothing is
    // active, not because the library is empty.
    AddElement(StraightElement(100.0, "S115"));
    auto element = Library("K1");
    Append(*element, Curve(0.0, 0.0, 400.0, 30.0));
    element->SetDescription("A curve");
    // Gives the price fields something to lose: 1250 is 12 units and 50 hundredths.
    element->SetPrice(1250);
    Activate(AddElement(std::move(element)));
    ASSERT_EQ(FieldText(pane_ElementName), "K1");
    // The answer has to be queued before the deletion, which asks for confirmation while it runs.
    CServiceRecorder::Instance().QueueAnswer(true);
    mMain->DeleteActiveElement(false);
    EXPECT_EQ(mMain->GetItemList()->GetSelectedRow(), -1) << "no tile highlighted for no element";
    // An empty string is expected, not "0" or "0.000", in the number fields too.
    for (PaneIDT field : std::initializer_list<PaneIDT>{
             pane_ElementName, pane_ElementDescription, pane_ElementPriceUnits, pane_PriceHundredths, pane_PositionX,
             pane_PositionY, pane_Angle, pane_JointA, pane_JointB, pane_ComponentKind}) {
        EXPECT_EQ(FieldText(field), "") << field;
    }
    EXPECT_FALSE(mWindow->FindPaneByID(pane_ElementArea)->IsEnabled());
    EXPECT_FALSE(mWindow->FindPaneByID(pane_ComponentArea)->IsEnabled());
}

TEST_F(CKBEMainWindowTest, WithoutALibraryThePanesAreEmptyAndDisabled)
{
    ActivateOne(Straight(0.0, 0.0, 200.0));
    EXPECT_EQ(FieldText(pane_LibElementCount), "1");
    EXPECT_EQ(FieldText(pane_LibGauge), "16.5mm");
    // As closing a library leaves the editing state.
    CGlobalEdData::gdActiveBIG = nullptr;
    CGlobalEdData::gdActiveCIG = nullptr;
    CGlobalEdData::gdRailSet = nullptr;
    mMain->RebuildElementList();
    mMain->EnableLibraryPanes(false);
    EXPECT_EQ(FieldText(pane_LibElementCount), "");
    EXPECT_EQ(FieldText(pane_FileName), "");
    EXPECT_EQ(mMain->GetItemList()->GetSelectedRow(), -1);
    // An empty list keeps an image one pixel high, not zero.
    EXPECT_EQ(mMain->GetItemList()->GetImageSize().height, 1);
    for (PaneIDT pane :
         std::initializer_list<PaneIDT>{pane_ElementArea, pane_ComponentArea, pane_ElementList, pane_ItemView}) {
        EXPECT_FALSE(mWindow->FindPaneByID(pane)->IsEnabled()) << pane;
    }
    // Rebuilding without a library is a normal state and must raise no alert.
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CKBEMainWindowTest, DeletingTheLastComponentDeletesTheElement)
{
    ActivateOne(Straight(0.0, 0.0, 200.0));
    // One queued answer is enough, though component and element both go.
    CServiceRecorder::Instance().QueueAnswer(true);
    mMain->DeleteActiveComponent();
    EXPECT_EQ(mLibrary->GetNumberOfElements(), 0);
    // The active element must be reset along with the deletion, or the global would point to an
    // element that no longer exists.
    EXPECT_EQ(CGlobalEdData::gdActiveCIG, nullptr);
    EXPECT_FALSE(mWindow->FindPaneByID(pane_ComponentArea)->IsEnabled());
    EXPECT_TRUE(CGlobalEdData::gdModified);
}
TEST_F(CKBEMainWindowTest, TheTurnDialogTakesDegreesAndTenthsOrTheAngleAndCancelChangesNothing)
{
    CCompositeItemGeometry* element = ActivateOne(Straight(0.0, 0.0, 200.0, 12.5));
    CBasicItemGeometry* straight = element->GetBIGAtIndex(0);
    {
        // The script is set up before the dialog opens, because Dialog_RotateComp does not return
        // until the dialog is closed. The window is looked up through the function, as it doesn't
        // exist yet.
        CPlayedDialogScript script([] { return UDesktop::FetchTopModal(); });
        script.Do([](LWindow& dialog) {
            // The angle is shown both ways: 12.5 is 12 degrees and popup item 6, since item 1
            // stands for .0.
            EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, pane_RotateAngle), "12.500");
            EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, pane_RotateDegrees), "12");
            EXPECT_EQ(VKUPP::GetPopupItem(&dialog, pane_RotateTenths), 6);
            auto* degrees = dynamic_cast<LEditText*>(dialog.FindPaneByID(pane_RotateDegrees));
            degrees->SetText("-45");
            // The test sends the field's message itself, so that the dialog takes up the new text.
            degrees->BroadcastMessage(pane_RotateDegrees, degrees);
            VKUPP::SetPopupItem(&dialog, pane_RotateTenths, 3, false);
        });
        // Item 3 is .2, and the tenths follow the sign of the degrees: -45 and .2 make -45.2, not
        // -44.8.
        script.Do([](LWindow& dialog) { EXPECT_EQ(VKUPP::GetPaneDesc(&dialog, pane_RotateAngle), "-45.200"); });
        script.ClickOn(msg_OK);
        mMain->Dialog_RotateComp();
    }
    // The angle replaces the old 12.5 and is not added to it; -45.2 is stored as 360 - 45.2 =
    // 314.8.
    EXPECT_NEAR(straight->GetAngle(), 314.8, 1e-9);
    EXPECT_TRUE(CGlobalEdData::gdModified);

    CGlobalEdData::gdModified = false;
    {
        CPlayedDialogScript script([] { return UDesktop::FetchTopModal(); });
        // A value is really entered before Cancel, so an unchanged angle shows that it was
        // dropped.
        script.Do([](LWindow& dialog) { VKUPP::SetCtrlDoubleValue(&dialog, pane_RotateAngle, 90.0, false); });
        script.ClickOn(msg_Cancel);
        mMain->Dialog_RotateComp();
    }
    EXPECT_NEAR(straight->GetAngle(), 314.8, 1e-9);
    EXPECT_FALSE(CGlobalEdData::gdModified);
}
} // namespace

// The element list's four move buttons: to the front (1), to the end (2), one up (3), one
// down (4); the moved element stays selected, and a move that moves nothing marks nothing.
TEST_F(CKBEMainWindowTest, TheMoveButtonsReorderTheLibraryAndKeepTheElementSelected)
{
    CCompositeItemGeometry* a = AddElement(ElementBuilders::StraightElement(100.0, "a"));
    AddElement(ElementBuilders::StraightElement(100.0, "b"));
    AddElement(ElementBuilders::StraightElement(100.0, "c"));
    Activate(a);
    // Joins the names in library order, so one string shows the whole sequence.
    auto names = [this] {
        std::string joined;
        for (const auto& element : mLibrary->GetElements()) {
            joined += element->GetName();
        }
        return joined;
    };
    CGlobalEdData::gdModified = false;
    // "a" is already first, so moving it up has no effect and must leave the flag alone.
    mMain->MoveSelectedElement(3);
    EXPECT_EQ(names(), "abc");
    EXPECT_FALSE(CGlobalEdData::gdModified);
    // From here each move starts from the order the last one left, and it is "a" that moves every
    // time because it stays selected.
    mMain->MoveSelectedElement(2);
    EXPECT_EQ(names(), "bca");
    EXPECT_TRUE(CGlobalEdData::gdModified);
    mMain->MoveSelectedElement(3);
    EXPECT_EQ(names(), "bac");
    mMain->MoveSelectedElement(1);
    EXPECT_EQ(names(), "abc");
    mMain->MoveSelectedElement(4);
    EXPECT_EQ(names(), "bac");
    // Rows count from 0, so "a" in "bac" is row 1; the selection has followed the element and not
    // stayed on its old row.
    EXPECT_EQ(mMain->GetItemList()->GetSelectedRow(), 1);
}
