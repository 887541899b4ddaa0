// The generator dialogs through their real widgets: what the user types is what the
// generators build, a refusal keeps the dialog and its text, and the values are kept only
// while the preference asks for it.
#include "KitbenchDialogFixture.h"

#include "editor/dialogs/Generators/CShapeDialogs.h"
#include "editor/dialogs/Generators/CTableDialogs.h"
#include "editor/dialogs/Generators/CTurnoutDialogs.h"
#include "platform/framework/LImageWell.h"
#include "platform/framework/LStaticText.h"

#include <functional>

namespace
{
using CGeneratorDialogsTest = CKitbenchDialogTest;

// One row of the table: input for the dialog, the dialog run, and a direct call of the generator.
// The test compares the two results, so the typed texts and the numbers passed to Build must be
// changed together.
struct Case
{
    // Shown by SCOPED_TRACE with every failure, as all rows run within a single test.
    const char* name;
    // The user's input, given to the fixture.
    std::function<void(CGeneratorDialogsTest&)> type;
    // The dialog run into two new elements (the second only for both hands).
    std::function<bool(LCommander*, CCompositeItemGeometry&, CCompositeItemGeometry&)> dialog;
    // The generator's Build with the same values.
    std::function<bool(CCompositeItemGeometry&, CCompositeItemGeometry&)> model;
};
} // namespace

// The fixture's scripting helpers, for the table below.
class CGeneratorDialogsTable : public CGeneratorDialogsTest
{
public:
    // These four forward to the fixture's helpers and like them only queue a step. Nothing happens
    // until the row's dialog is run.
    void Type(PaneIDT field, const std::string& text) { TypeInto(field, text); }
    void Pick(PaneIDT popup, SInt32 item) { Choose(popup, item); }
    void Click(PaneIDT pane) { ClickOn(pane); }
    void Ok() { ClickOn(msg_OK); }

    // The polygon and line rows keep references to the two arguments, so both objects must outlive
    // the returned rows. The other rows capture nothing.
    static std::vector<Case> Cases(CMacroPoly& poly, CMacroLine& line)
    {
        using T = CGeneratorDialogsTable;
        return {
            {"plain turnout, right hand",
             [](auto& t) {
                 // The cast down to T is valid because the test is declared on
                 // CGeneratorDialogsTable and passes itself. Calling a row with a plain base
                 // fixture would be undefined behaviour.
                 static_cast<T&>(t).Type(CLRTurnoutDialog::kRadius, "502.5");
                 static_cast<T&>(t).Type(CLRTurnoutDialog::kStraightLength, "230");
                 static_cast<T&>(t).Type(CLRTurnoutDialog::kArcDegrees, "15");
                 static_cast<T&>(t).Pick(CLRTurnoutDialog::kArcTenths, 10);
                 static_cast<T&>(t).Click(CMacroLRTurnout::kHandRight);
             },
             [](LCommander* app, auto& e1, auto& e2) {
                 // Set to the opposite of what is expected, so a dialog that never writes it fails
                 // the row. A single hand must turn it to false.
                 bool both = true;
                 return CLRTurnoutDialog::CreateElement(app, e1, e2, both) && !both;
             },
             [](auto& e1, auto& e2) {
                 bool both = true;
                 CMacroLRTurnout generator;
                 // The order is radius, straight length, degrees, tenths item and hand. The fourth
                 // value is the popup's item number as picked, not a fraction of a degree.
                 return generator.Build({502.5, 230.0, 15, 10, CMacroLRTurnout::kHandRight}, e1, e2, both) && !both;
             }},
            {"plain turnout, both hands", [](auto&) {},
             [](LCommander* app, auto& e1, auto& e2) {
                 // The row types nothing, so the dialog builds from its initial values, and both
                 // hands must turn this to true.
                 bool both = false;
                 return CLRTurnoutDialog::CreateElement(app, e1, e2, both) && both;
             },
             [](auto& e1, auto& e2) {
                 bool both = false;
                 CMacroLRTurnout generator;
                 // The empty braces take the generator's default values. The row therefore fails
                 // as soon as a default and the dialog's initial value drift apart.
                 return generator.Build({}, e1, e2, both) && both;
             }},
            {"three-way turnout",
             [](auto& t) {
                 static_cast<T&>(t).Type(CTTurnoutDialog::kStraightLength, "180");
                 static_cast<T&>(t).Type(CTTurnoutDialog::kRadius1, "400");
                 static_cast<T&>(t).Type(CTTurnoutDialog::kRadius2, "450");
                 static_cast<T&>(t).Type(CTTurnoutDialog::kShift1, "10");
                 // A shift may be negative, unlike lengths, radii and angles, which must be
                 // greater than 0.
                 static_cast<T&>(t).Type(CTTurnoutDialog::kShift2, "-5");
                 static_cast<T&>(t).Type(CTTurnoutDialog::kArc1Degrees, "12");
                 static_cast<T&>(t).Pick(CTTurnoutDialog::kArc1Tenths, 4);
                 static_cast<T&>(t).Type(CTTurnoutDialog::kArc2Degrees, "20");
             },
             [](LCommander* app, auto& e1, auto&) { return CTTurnoutDialog::CreateElement(app, e1); },
             [](auto& e1, auto&) {
                 CMacroTTurnout generator;
                 // Both arcs' degrees come first (12, 20), then both tenths items (4, 1). The
                 // second popup is not touched, so its 1 is the initial item.
                 return generator.Build({180.0, 400.0, 450.0, 10.0, -5.0, 12, 20, 4, 1}, e1);
             }},
            {"curved turnout, left hand",
             [](auto& t) {
                 static_cast<T&>(t).Type(CCTurnoutDialog::kStraightLength, "40");
                 static_cast<T&>(t).Type(CCTurnoutDialog::kRadius1, "300");
                 static_cast<T&>(t).Type(CCTurnoutDialog::kRadius2, "500");
                 static_cast<T&>(t).Type(CCTurnoutDialog::kArc1Degrees, "25");
                 static_cast<T&>(t).Pick(CCTurnoutDialog::kArc1Tenths, 6);
                 static_cast<T&>(t).Type(CCTurnoutDialog::kArc2Degrees, "20");
                 static_cast<T&>(t).Pick(CCTurnoutDialog::kArc2Tenths, 3);
                 static_cast<T&>(t).Click(CMacroCTurnout::kHandLeft);
             },
             [](LCommander* app, auto& e1, auto& e2) {
                 bool both = true;
                 return CCTurnoutDialog::CreateElement(app, e1, e2, both) && !both;
             },
             [](auto& e1, auto& e2) {
                 bool both = true;
                 CMacroCTurnout generator;
                 // Here each arc's degrees stand next to their tenths item (25, 6, then 20, 3),
                 // unlike the three-way turnout. All four are plain numbers, so a swap would
                 // compile and only show as a different shape.
                 return generator.Build({40.0, 300.0, 500.0, 25, 6, 20, 3, CMacroCTurnout::kHandLeft}, e1, e2, both) &&
                        !both;
             }},
            {"crossing with curves",
             [](auto& t) {
                 static_cast<T&>(t).Type(CCrossingDialog::kStraightLength, "200");
                 static_cast<T&>(t).Type(CCrossingDialog::kAngleDegrees, "30");
                 static_cast<T&>(t).Pick(CCrossingDialog::kAngleTenths, 6);
                 static_cast<T&>(t).Click(CCrossingDialog::kWithCurves);
                 static_cast<T&>(t).Type(CCrossingDialog::kCurveRadius, "400");
             },
             [](LCommander* app, auto& e1, auto&) { return CCrossingDialog::CreateElement(app, e1); },
             [](auto& e1, auto&) {
                 CMacroCrossing generator;
                 // The curve radius is typed last but comes second, right after the straight
                 // length.
                 return generator.Build({200.0, 400.0, 30, 6, true}, e1);
             }},
            {"turntable at 10 degrees",
             [](auto& t) {
                 static_cast<T&>(t).Type(CTurntableDialog::kOuterDiameter, "800");
                 static_cast<T&>(t).Type(CTurntableDialog::kRingDiameter, "650");
                 static_cast<T&>(t).Type(CTurntableDialog::kPitDiameter, "500");
                 static_cast<T&>(t).Pick(CTurntableDialog::kAngleStep, 5);
             },
             [](LCommander* app, auto& e1, auto&) { return CTurntableDialog::CreateElement(app, e1); },
             [](auto& e1, auto&) {
                 CMacroTurntable generator;
                 // The step goes in twice, as popup item 5 and as the 10 degrees it stands for.
                 // 360 / 10 gives 36 tracks, and two circles, the bridge and its two edges add 5,
                 // so 41 pieces.
                 return generator.Build({800.0, 650.0, 500.0, 5}, 10.0, e1) && e1.GetNumberOfBIGs() == 36 + 5;
             }},
            {"transfer table",
             [](auto& t) {
                 static_cast<T&>(t).Type(CTFTableDialog::kTrackCount, "5");
                 static_cast<T&>(t).Type(CTFTableDialog::kTrackSpacing, "60");
                 static_cast<T&>(t).Type(CTFTableDialog::kOuterLength, "420");
                 static_cast<T&>(t).Type(CTFTableDialog::kPitLength, "360");
                 static_cast<T&>(t).Type(CTFTableDialog::kWidth, "500");
             },
             [](LCommander* app, auto& e1, auto&) { return CTFTableDialog::CreateElement(app, e1); },
             [](auto& e1, auto&) {
                 CMacroTFTable generator;
                 // The track count is typed first but comes last, after the four measurements.
                 return generator.Build({60.0, 420.0, 360.0, 500.0, 5}, e1);
             }},
            {"rounded rectangle",
             [](auto& t) {
                 static_cast<T&>(t).Type(CPolyDialog::kWidth, "120");
                 static_cast<T&>(t).Type(CPolyDialog::kHeight, "80");
                 static_cast<T&>(t).Click(CPolyDialog::kRoundedCorners);
                 static_cast<T&>(t).Type(CPolyDialog::kCornerRadius, "10");
             },
             [&poly](LCommander* app, auto& e1, auto&) { return CPolyDialog::CreateElement(app, poly, e1); },
             [](auto& e1, auto&) {
                 CMacroPoly generator;
                 // The last value is the switch for rounded corners. It matches the click in the
                 // input, without which the radius of 10 would not be wanted.
                 return generator.Build({120.0, 80.0, 10.0, true}, e1);
             }},
            {"curved line at 5 degrees",
             [](auto& t) {
                 static_cast<T&>(t).Click(CMacroLine::kKindCurved);
                 static_cast<T&>(t).Type(CLineDialog::kRadius, "150");
                 static_cast<T&>(t).Type(CLineDialog::kArcAngle, "90");
                 static_cast<T&>(t).Pick(CLineDialog::kAngleStep, 8);
             },
             [&line](LCommander* app, auto& e1, auto&) { return CLineDialog::CreateElement(app, line, e1); },
             [](auto& e1, auto&) {
                 CMacroLine generator;
                 // The row never types the first value, 100; the others repeat the input, with
                 // popup item 8 standing for 5 degrees. An arc of 90 degrees in steps of 5 has 18
                 // sections and so 19 points, both ends included.
                 return generator.Build({100.0, 150.0, 90.0, CMacroLine::kKindCurved, 8}, 5.0, e1) &&
                        CPolyPoints(e1) == 19;
             }},
        };
    }

    // Only declared here, as the body needs the full CPolyBIG type, whose header is included below
    // the class.
    static int CPolyPoints(CCompositeItemGeometry& element);
};

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"

int CGeneratorDialogsTable::CPolyPoints(CCompositeItemGeometry& element)
{
    // The curved line is a single polyline at index 0. Any other kind of piece there gives -1,
    // which cannot equal an expected number of points.
    auto* poly = dynamic_cast<CPolyBIG*>(element.GetBIGAtIndex(0));
    return poly != nullptr ? static_cast<int>(poly->GetNumberOfPoints()) : -1;
}

TEST_F(CGeneratorDialogsTable, EachDialogBuildsWhatItsGeneratorBuildsFromTheTypedValues)
{
    CMacroPoly poly;
    CMacroLine line;
    for (const Case& c : Cases(poly, line)) {
        SCOPED_TRACE(c.name);
        // Queues the row's input, and Ok adds the closing click. Both must come before the dialog
        // is run, which then plays them in this order.
        c.type(*this);
        Ok();
        CCompositeItemGeometry dialog1;
        CCompositeItemGeometry dialog2;
        // All four elements start with the same name, so whatever a build does to it must come out
        // alike on both sides for the name checks below to hold.
        dialog1.SetName("W 15");
        dialog2.SetName("W 15");
        // ASSERT ends the whole test here, not just this row: steps left over from a failed dialog
        // would otherwise be played into the next one.
        ASSERT_TRUE(c.dialog(App(), dialog1, dialog2));
        CCompositeItemGeometry model1;
        CCompositeItemGeometry model2;
        model1.SetName("W 15");
        model2.SetName("W 15");
        ASSERT_TRUE(c.model(model1, model2));
        // Two empty elements would have equal shapes, so the generator must really have built
        // something before the comparison means anything.
        ASSERT_GT(model1.GetNumberOfBIGs(), 0);
        EXPECT_EQ(Shape(dialog1), Shape(model1));
        // For rows with a single element both second elements stay empty, and this shows that the
        // dialog put nothing into its own.
        EXPECT_EQ(Shape(dialog2), Shape(model2));
        EXPECT_EQ(dialog1.GetName(), model1.GetName());
        EXPECT_EQ(dialog2.GetName(), model2.GetName());
        EXPECT_TRUE(Alerts().empty());
        // No dialog may still be running, since the next row's input has to reach a dialog of its
        // own.
        EXPECT_EQ(UModalDialog::Current(), nullptr);
    }
}
