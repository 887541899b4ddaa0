// How the generator dialogs behave while they run: Cancel, refusals, kept values, the
// turntable's track count and the line's picture.
#include "KitbenchDialogFixture.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "editor/dialogs/Generators/CFindReplaceDialog.h"
#include "editor/dialogs/Generators/CShapeDialogs.h"
#include "editor/dialogs/Generators/CTableDialogs.h"
#include "editor/dialogs/Generators/CTurnoutDialogs.h"
#include "editor/dialogs/Generators/UGeneratorDialogs.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "platform/framework/LImageWell.h"
#include "platform/framework/LStaticText.h"

#include <QAbstractButton>
#include <QImage>

namespace
{
using CGeneratorDialogBehaviourTest = CKitbenchDialogTest;

// Reads the field through the dialogs' own parser, so the test sees the same number a generator
// would be given rather than the raw text.
double NumberIn(LWindow& dialog, PaneIDT field)
{
    return CGeneratorDialog::Number(dialog, field);
}

std::string StaticText(LWindow& dialog, PaneIDT pane)
{
    return VKUPP::GetPaneDesc(&dialog, pane);
}

// Gives the ID of the picture the well holds. A missing well, or one that holds something other
// than a picture, gives -1, so a comparison with a picture ID fails instead of crashing.
std::int32_t Picture(LWindow& dialog)
{
    auto* well = dynamic_cast<LImageWell*>(dialog.FindPaneByID(CLineDialog::kCtrl_LineImgWell));
    return well != nullptr && well->GetContent() == EImageWellContent::Picture ? well->GetContentID() : -1;
}

// Whether the well's widget shows the curved picture: its start dot at the top left is
// dark, where the straight picture is white.
bool ShowsCurvedImage(LWindow& dialog)
{
    // The well must exist in this dialog, since the result is used without a null check. The
    // middle of its frame is the point used to find the Qt widget drawn there.
    const SRect32 frame = dialog.FindPaneByID(CLineDialog::kCtrl_LineImgWell)->CalcPortFrameRect();
    QPoint local;
    auto* button = qobject_cast<QAbstractButton*>(CQtEventScript::WidgetAt(
        dialog, SPoint32{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2}, local));
    // Reports a failure of its own, because the false returned next would otherwise pass for the
    // straight picture in a caller that expects false.
    if (button == nullptr || button->icon().isNull()) {
        ADD_FAILURE() << "the well shows no image";
        return false;
    }
    const QImage image = button->icon().pixmap(96, 96).toImage();
    // qGray runs from 0 for black to 255 for white, so 128 splits the dark dot from the white
    // ground. The pixel position belongs to the 96 by 96 size asked for above and must change with
    // it.
    return qGray(image.pixel(14, 18)) < 128;
}

// Appends an element the library then owns. The manufacturer is fixed and contains "Gleis", so the
// find and replace test can also see that this field is left alone.
void AddElement(CRailSet& library, const std::string& name, const std::string& description)
{
    auto e = std::make_unique<CCompositeItemGeometry>();
    e->SetName(name);
    e->SetDescription(description);
    e->SetManufacturer("Gleisbau");
    library.GetElements().push_back(std::move(e));
}
} // namespace

// The input calls only queue steps. They are played once a dialog runs, so each script stands
// before the CreateElement or DoFindReplaceDialog call that uses it up, and it has to end with a
// click that closes that dialog.
TEST_F(CGeneratorDialogBehaviourTest, CancelBuildsNothingAndLeavesTheLibraryAndItsFlagAlone)
{
    AddElement(*mLibrary, "W 1", "");
    // Both states are needed: starting from false shows a flag that was wrongly set, starting from
    // true one that was wrongly cleared.
    for (bool modified : {false, true}) {
        CGlobalEdData::gdModified = modified;
        TypeInto(CLRTurnoutDialog::kRadius, "420");
        ClickOn(CMacroLRTurnout::kHandLeft);
        ClickOn(msg_Cancel);
        CCompositeItemGeometry e1;
        CCompositeItemGeometry e2;
        // Starts as true so that the false expected below can only come from the cancelled call.
        bool both = true;
        EXPECT_FALSE(CLRTurnoutDialog::CreateElement(App(), e1, e2, both));
        EXPECT_FALSE(both);
        TypeInto(CTFTableDialog::kTrackCount, "4");
        ClickOn(msg_Cancel);
        EXPECT_FALSE(CTFTableDialog::CreateElement(App(), e1));
        // "W" occurs in the name "W 1", so a replacement made in spite of Cancel would show in the
        // name check below.
        TypeInto(CFindReplaceDialog::kSearch, "W");
        ClickOn(msg_Cancel);
        EXPECT_FALSE(CFindReplaceDialog::DoFindReplaceDialog(App()));

        EXPECT_EQ(e1.GetNumberOfBIGs(), 0);
        EXPECT_EQ(e2.GetNumberOfBIGs(), 0);
        EXPECT_EQ(mLibrary->GetNumberOfElements(), 1);
        EXPECT_EQ(mLibrary->GetElements()[0]->GetName(), "W 1");
        EXPECT_EQ(CGlobalEdData::gdModified, modified);
        EXPECT_TRUE(Alerts().empty());
    }
}

TEST_F(CGeneratorDialogBehaviourTest, ARefusedValueKeepsTheDialogOpenWithWhatWasTyped)
{
    // One field and the text it must refuse. Zero and a negative number are both tried for the
    // radius, since the limit is greater than 0 and not merely different from 0.
    struct Refusal
    {
        PaneIDT field;
        const char* text;
    } refusals[] = {{CLRTurnoutDialog::kRadius, "0"},
                    {CLRTurnoutDialog::kRadius, "-360"},
                    {CLRTurnoutDialog::kStraightLength, "0"},
                    {CLRTurnoutDialog::kArcDegrees, "0"}};
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(r.text) + " in " + std::to_string(r.field));
        // Alerts from the round before must go first, or the counts of exactly one below would
        // fail from the second round on.
        CServiceRecorder::Instance().Clear();
        // A valid length goes in first. When the refused field is the length itself, the next step
        // replaces 230 with 0, as typing replaces the field's whole text.
        TypeInto(CLRTurnoutDialog::kStraightLength, "230");
        TypeInto(r.field, r.text);
        ClickOn(msg_OK);
        // Runs after the refused OK and before the corrections, while the dialog is still open.
        // Capturing r by reference holds because the step is played by the CreateElement call in
        // this same round.
        Check([&r](LWindow& dialog) {
            // ASSERT leaves only this lambda, which is enough to keep the next line from reading
            // an alert that is not there. The steps queued after it still run and close the
            // dialog.
            ASSERT_EQ(Alerts().size(), 1u);
            EXPECT_EQ(Alerts()[0],
                      "Piece Not Generated|Every length, radius and angle must be a number greater than 0.");
            EXPECT_EQ(UModalDialog::Current(), &dialog);
            EXPECT_EQ(TextOf(dialog, r.field), r.text);
        });
        // Put right, the same dialog builds.
        TypeInto(CLRTurnoutDialog::kStraightLength, "230");
        // All three fields are typed again, whichever was refused, so one script puts every row
        // right.
        TypeInto(CLRTurnoutDialog::kRadius, "420");
        TypeInto(CLRTurnoutDialog::kArcDegrees, "12");
        ClickOn(CMacroLRTurnout::kHandRight);
        ClickOn(msg_OK);
        CCompositeItemGeometry e1;
        CCompositeItemGeometry e2;
        bool both = true;
        // This single call plays the whole script: the refused OK, the check, the corrections and
        // the OK that builds.
        ASSERT_TRUE(CLRTurnoutDialog::CreateElement(App(), e1, e2, both));
        ASSERT_EQ(e1.GetNumberOfBIGs(), 2);
        // With one hand the element holds two pieces, and the curve is the second of them, at
        // index 1.
        auto* curve = dynamic_cast<CCurveBIG*>(e1.GetBIGAtIndex(1));
        ASSERT_NE(curve, nullptr);
        EXPECT_DOUBLE_EQ(curve->GetRadius(), 420.0);
        // Exactly 12 degrees, because the tenths popup is left at its initial item 1, which adds
        // nothing to the typed degrees.
        EXPECT_DOUBLE_EQ(curve->GetArcAngle(), 12.0);
        // Still the one alert of the refusal: the second OK went through without another.
        EXPECT_EQ(Alerts().size(), 1u);
    }
}

TEST_F(CGeneratorDialogBehaviourTest, ACornerRadiusOrCircleSizeNotAboveZeroIsRefusedLikeTheOthers)
{
    CMacroPoly poly;
    TypeInto(CPolyDialog::kCornerRadius, "0");
    // The corner radius counts only with rounded corners switched on, so the refusal is tried with
    // them on.
    ClickOn(CPolyDialog::kRoundedCorners);
    ClickOn(msg_OK);
    Check([](LWindow& dialog) {
        EXPECT_EQ(Alerts().size(), 1u);
        EXPECT_EQ(TextOf(dialog, CPolyDialog::kCornerRadius), "0");
    });
    // A refused OK leaves the dialog running. Without this Cancel the script would end with the
    // dialog still open and CreateElement could not return.
    ClickOn(msg_Cancel);
    CCompositeItemGeometry e;
    EXPECT_FALSE(CPolyDialog::CreateElement(App(), poly, e));
    EXPECT_EQ(e.GetNumberOfBIGs(), 0);

    TypeInto(CTurntableDialog::kPitDiameter, "0");
    ClickOn(msg_OK);
    // The recorder is not cleared in between, so this is the polygon's alert plus the turntable's.
    Check([](LWindow&) { EXPECT_EQ(Alerts().size(), 2u); });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(CTurntableDialog::CreateElement(App(), e));
    EXPECT_EQ(e.GetNumberOfBIGs(), 0);
}

TEST_F(CGeneratorDialogBehaviourTest, TheValuesOfAnOKAreShownNextTimeOnlyWhileThePreferenceKeepsThem)
{
    // The round without keeping comes first. It leaves nothing behind, so the second round also
    // starts from the initial values; in the other order the kept 420 could still be there.
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        mPrefs->rememberGeneratorValues = keep;
        TypeInto(CLRTurnoutDialog::kRadius, "420");
        TypeInto(CLRTurnoutDialog::kArcDegrees, "12");
        Choose(CLRTurnoutDialog::kArcTenths, 4);
        ClickOn(CMacroLRTurnout::kHandLeft);
        ClickOn(msg_OK);
        CCompositeItemGeometry e1;
        CCompositeItemGeometry e2;
        bool both = true;
        ASSERT_TRUE(CLRTurnoutDialog::CreateElement(App(), e1, e2, both));

        // Queued for the second CreateElement call below, which opens the dialog anew. The flag is
        // captured by value.
        Check([keep](LWindow& dialog) {
            EXPECT_DOUBLE_EQ(NumberIn(dialog, CLRTurnoutDialog::kRadius), keep ? 420.0 : 360.0);
            // The length is never typed, so it reads 200 in both rounds: kept from the first OK or
            // simply the initial value.
            EXPECT_DOUBLE_EQ(NumberIn(dialog, CLRTurnoutDialog::kStraightLength), 200.0);
            EXPECT_EQ(CGeneratorDialog::Integer(dialog, CLRTurnoutDialog::kArcDegrees), keep ? 12 : 30);
            EXPECT_EQ(CGeneratorDialog::Item(dialog, CLRTurnoutDialog::kArcTenths), keep ? 4 : 1);
            EXPECT_EQ(CGeneratorDialog::IsOn(dialog, CMacroLRTurnout::kHandLeft), keep);
            // The hands exclude one another. With nothing kept the initial choice is both hands,
            // otherwise the left hand that was clicked.
            EXPECT_EQ(CGeneratorDialog::IsOn(dialog, CMacroLRTurnout::kHandBoth), !keep);
            EXPECT_FALSE(CGeneratorDialog::IsOn(dialog, CMacroLRTurnout::kHandRight));
        });
        ClickOn(msg_Cancel);
        CCompositeItemGeometry e3;
        CCompositeItemGeometry e4;
        EXPECT_FALSE(CLRTurnoutDialog::CreateElement(App(), e3, e4, both));
    }
}

TEST_F(CGeneratorDialogBehaviourTest, TheTurntablesTrackCountFollowsItsAngleStep)
{
    // The count is a full circle divided by the angle step: 48 tracks mean 360 / 7.5. Item 5 is 10
    // degrees and gives 36, item 1 is 3 degrees and gives 120.
    Check([](LWindow& dialog) { EXPECT_EQ(StaticText(dialog, CTurntableDialog::kTrackCount), "48 tracks"); });
    Choose(CTurntableDialog::kAngleStep, 5);
    Check([](LWindow& dialog) { EXPECT_EQ(StaticText(dialog, CTurntableDialog::kTrackCount), "36 tracks"); });
    Choose(CTurntableDialog::kAngleStep, 1);
    Check([](LWindow& dialog) { EXPECT_EQ(StaticText(dialog, CTurntableDialog::kTrackCount), "120 tracks"); });
    // Item 7 is 15 degrees, so 360 / 15 = 24 tracks are built, which ties the count shown in the
    // dialog to the pieces really made.
    Choose(CTurntableDialog::kAngleStep, 7);
    ClickOn(msg_OK);
    CCompositeItemGeometry e;
    ASSERT_TRUE(CTurntableDialog::CreateElement(App(), e));
    // Two circles, the tracks, the bridge and its two edges.
    EXPECT_EQ(e.GetNumberOfBIGs(), 2 + 24 + 3);
}

TEST_F(CGeneratorDialogBehaviourTest, TheLinesPictureFollowsTheKind)
{
    CMacroLine line;
    // Both the well's content ID and the pixels of its widget are looked at, since the ID could
    // change without the image on screen following it.
    Check([](LWindow& dialog) {
        EXPECT_EQ(Picture(dialog), CMacroLine::kPictStraight);
        EXPECT_FALSE(ShowsCurvedImage(dialog));
    });
    ClickOn(CMacroLine::kKindCurved);
    Check([](LWindow& dialog) {
        EXPECT_EQ(Picture(dialog), CMacroLine::kPictCurved);
        EXPECT_TRUE(ShowsCurvedImage(dialog));
    });
    // Going back to straight shows that the picture follows each click and not just the first one.
    ClickOn(CMacroLine::kKindStraight);
    Check([](LWindow& dialog) { EXPECT_EQ(Picture(dialog), CMacroLine::kPictStraight); });
    ClickOn(msg_Cancel);
    CCompositeItemGeometry e;
    EXPECT_FALSE(CLineDialog::CreateElement(App(), line, e));
    EXPECT_EQ(e.GetNumberOfBIGs(), 0);

    // A kept curved kind opens with its picture.
    mPrefs->rememberGeneratorValues = true;
    // This script ends with OK, so the curved kind is stored. The check further down belongs to
    // the next run and finds the kind without any click.
    ClickOn(CMacroLine::kKindCurved);
    ClickOn(msg_OK);
    ASSERT_TRUE(CLineDialog::CreateElement(App(), line, e));
    Check([](LWindow& dialog) {
        EXPECT_EQ(Picture(dialog), CMacroLine::kPictCurved);
        EXPECT_TRUE(CGeneratorDialog::IsOn(dialog, CMacroLine::kKindCurved));
    });
    ClickOn(msg_Cancel);
    EXPECT_FALSE(CLineDialog::CreateElement(App(), line, e));
}

TEST_F(CGeneratorDialogBehaviourTest, FindAndReplaceTurnsGleisIntoTrackInNamesOnly)
{
    // The name matches only when case is ignored, and the description would match too, so a
    // replacement outside the names would be noticed.
    AddElement(*mLibrary, "GLEIS 1", "Gleis gerade");
    AddElement(*mLibrary, "W 15", "gleis und GLEIS");
    TypeInto(CFindReplaceDialog::kSearch, "gleis");
    TypeInto(CFindReplaceDialog::kReplacement, "Track");
    // The box is off at first, and this click turns it on. "GLEIS" then matches "gleis" and
    // becomes "Track" exactly as typed, not in the capitals of the text it replaces.
    ClickOn(CFindReplaceDialog::kIgnoreCase);
    ClickOn(msg_OK);
    EXPECT_TRUE(CFindReplaceDialog::DoFindReplaceDialog(App()));
    // A reference to the library's own list, so the checks after the second run see that run's
    // changes as well.
    const auto& elements = mLibrary->GetElements();
    EXPECT_EQ(elements[0]->GetName(), "Track 1");
    EXPECT_EQ(elements[0]->GetDescription(), "Gleis gerade");
    EXPECT_EQ(elements[0]->GetManufacturer(), "Gleisbau");
    EXPECT_EQ(elements[1]->GetName(), "W 15");
    EXPECT_EQ(elements[1]->GetDescription(), "gleis und GLEIS");
    ASSERT_EQ(Alerts().size(), 1u);
    // The recorder joins title and text with a bar. One name matched once, hence the singular
    // form.
    EXPECT_EQ(Alerts()[0], "Find and Replace|1 replacement of \"gleis\".");

    // The values are kept for the next time, whatever the preference says.
    Check([](LWindow& dialog) {
        EXPECT_EQ(TextOf(dialog, CFindReplaceDialog::kSearch), "gleis");
        EXPECT_EQ(TextOf(dialog, CFindReplaceDialog::kReplacement), "Track");
        EXPECT_TRUE(CGeneratorDialog::IsOn(dialog, CFindReplaceDialog::kIgnoreCase));
        EXPECT_EQ(CGeneratorDialog::Item(dialog, CFindReplaceDialog::kChoice), kFRNames);
    });
    // Only the place to search is changed; search text, replacement and the case box come from the
    // run before. "gleis und GLEIS" has two matches, and both are replaced.
    Choose(CFindReplaceDialog::kChoice, kFRDescriptions);
    ClickOn(msg_OK);
    EXPECT_TRUE(CFindReplaceDialog::DoFindReplaceDialog(App()));
    EXPECT_EQ(elements[0]->GetDescription(), "Track gerade");
    EXPECT_EQ(elements[1]->GetDescription(), "Track und Track");
}

TEST_F(CGeneratorDialogBehaviourTest, FindAndReplaceShowsNoDialogWithoutALibrary)
{
    // Nothing is queued here, because no dialog may open. The call has to return false by itself
    // and without an alert.
    CGlobalEdData::gdRailSet = nullptr;
    EXPECT_FALSE(CFindReplaceDialog::DoFindReplaceDialog(App()));
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(CGeneratorDialogBehaviourTest, EachGeneratorTypeOpensItsOwnDialog)
{
    CMacroPoly poly;
    // Pairs the generator type number with the layout ID of the window it must open. A new
    // generator needs its row here and must not be among the numbers refused below.
    const std::pair<SInt32, std::int32_t> dialogs[] = {{3, win_PolygonGenerator},        {8, win_CrossingGenerator},
                                                       {9, win_TurnoutGenerator},        {10, win_ThreeWayGenerator},
                                                       {11, win_CurvedTurnoutGenerator}, {12, win_TurntableGenerator},
                                                       {13, win_TransferTableGenerator}};
    for (const auto& [type, layout] : dialogs) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(UGeneratorDialogs::HasGenerator(type));
        // Each window's title is item 1 of its string list.
        Check([layout = layout](LWindow& dialog) {
            // The layout is copied into the capture under its own name, as a C++17 lambda cannot
            // capture a structured binding directly.
            EXPECT_EQ(dialog.GetDescriptor(), VKUStr::GetCStrFromIndString(layout, 1));
        });
        ClickOn(msg_Cancel);
        CCompositeItemGeometry first;
        CCompositeItemGeometry second;
        // Starts as true for every type, so Cancel must clear it even for the generators that
        // never make a second element.
        bool wantSecond = true;
        EXPECT_FALSE(UGeneratorDialogs::RunGenerator(App(), poly, type, first, second, wantSecond));
        EXPECT_FALSE(wantSecond);
    }
    for (SInt32 type : {1, 2, 5, 6, 14}) {
        EXPECT_FALSE(UGeneratorDialogs::HasGenerator(type));
    }
    // Both hands by the plain turnout's initial values.
    ClickOn(msg_OK);
    CCompositeItemGeometry first;
    CCompositeItemGeometry second;
    // Starts as false here, the reverse of the loop above, so the true expected after OK must come
    // from the generator.
    bool wantSecond = false;
    EXPECT_TRUE(UGeneratorDialogs::RunGenerator(App(), poly, 9, first, second, wantSecond));
    EXPECT_TRUE(wantSecond);
    EXPECT_EQ(second.GetNumberOfBIGs(), 2);
}
