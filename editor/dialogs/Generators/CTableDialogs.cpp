/*
 * Runs the modal dialogs for crossings, turntables and transfer tables as static functions that
 * hold no state: the values shown come from the generator singletons through GetValues.
 * CreateElement gives UModalDialog::Run one callback that fills the panes with Show, and one that
 * collects them with Read and lets Build fill the element. Show and Read mirror each other over
 * the same pane ids, so a value added to one needs its line in the other. The turntable adds a
 * third callback, which keeps a text pane in step with a pop-up while the dialog is open.
 */
#include "editor/dialogs/Generators/CTableDialogs.h"

#include "editor/dialogs/Generators/CGeneratorDialog.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

using D = CGeneratorDialog;

bool CCrossingDialog::CreateElement(LCommander* application, CCompositeItemGeometry& element)
{
    CMacroCrossing& generator = CMacroCrossing::Instance();
    // Build's answer is returned to Run unchanged, so checking the input is the generator's job
    // and not the dialog's.
    return UModalDialog::Run(
        kDialogID, application, [&](LWindow& dialog) { Show(dialog, generator.GetValues()); },
        [&](LWindow& dialog) { return generator.Build(Read(dialog), element); });
}

void CCrossingDialog::Show(LWindow& dialog, const CMacroCrossing::tValues& values)
{
    D::SetNumber(dialog, kStraightLength, values.straightLength);
    D::SetNumber(dialog, kCurveRadius, values.curveRadius);
    D::SetInteger(dialog, kAngleDegrees, values.angleDegrees);
    // Item 0 (below the first) shows the first item, 0 tenths.
    D::SetItem(dialog, kAngleTenths, std::max<SInt32>(values.angleTenthsItem, 1));
    D::SetOn(dialog, kWithCurves, values.withCurves);
}

// Show never sets a tenths item below 1, so a stored item 0 comes back as 1 when the pop-up is
// left alone.
CMacroCrossing::tValues CCrossingDialog::Read(LWindow& dialog)
{
    CMacroCrossing::tValues values;
    values.straightLength = D::Number(dialog, kStraightLength);
    values.curveRadius = D::Number(dialog, kCurveRadius);
    values.angleDegrees = D::Integer(dialog, kAngleDegrees);
    values.angleTenthsItem = D::Item(dialog, kAngleTenths);
    values.withCurves = D::IsOn(dialog, kWithCurves);
    return values;
}

bool CTurntableDialog::CreateElement(LCommander* application, CCompositeItemGeometry& element)
{
    CMacroTurntable& generator = CMacroTurntable::Instance();
    // Build takes the angle step beside the values, because tValues holds only the item's position
    // in the pop-up, not the number in its text.
    return UModalDialog::Run(
        kDialogID, application,
        [&](LWindow& dialog) {
            Show(dialog, generator.GetValues());
            // Must follow Show: the count is worked out from the item the pop-up now has, not from
            // the stored values.
            ShowTrackCount(dialog);
        },
        [&](LWindow& dialog) { return generator.Build(Read(dialog), AngleStep(dialog), element); },
        [](LWindow& dialog, MessageT message) {
            // The pop-up's message equals its pane id. Other messages change nothing here, as the
            // count depends on the step alone.
            if (message == kAngleStep) {
                ShowTrackCount(dialog);
            }
        });
}

void CTurntableDialog::Show(LWindow& dialog, const CMacroTurntable::tValues& values)
{
    D::SetNumber(dialog, kOuterDiameter, values.outerDiameter);
    D::SetNumber(dialog, kRingDiameter, values.ringDiameter);
    D::SetNumber(dialog, kPitDiameter, values.pitDiameter);
    D::SetItem(dialog, kAngleStep, values.angleStepItem);
}

CMacroTurntable::tValues CTurntableDialog::Read(LWindow& dialog)
{
    CMacroTurntable::tValues values;
    values.outerDiameter = D::Number(dialog, kOuterDiameter);
    values.ringDiameter = D::Number(dialog, kRingDiameter);
    values.pitDiameter = D::Number(dialog, kPitDiameter);
    values.angleStepItem = D::Item(dialog, kAngleStep);
    return values;
}

// The 0 for an item without a number goes on to both Build and TrackCountText, so both have to
// cope with a step of 0.
double CTurntableDialog::AngleStep(LWindow& dialog)
{
    return D::ItemNumber(dialog, kAngleStep).value_or(0.0);
}

void CTurntableDialog::ShowTrackCount(LWindow& dialog)
{
    VKUPP::SetLStaticTextValue(&dialog, kTrackCount, CMacroTurntable::TrackCountText(AngleStep(dialog)));
}

bool CTFTableDialog::CreateElement(LCommander* application, CCompositeItemGeometry& element)
{
    CMacroTFTable& generator = CMacroTFTable::Instance();
    return UModalDialog::Run(
        kDialogID, application, [&](LWindow& dialog) { Show(dialog, generator.GetValues()); },
        [&](LWindow& dialog) { return generator.Build(Read(dialog), element); });
}

void CTFTableDialog::Show(LWindow& dialog, const CMacroTFTable::tValues& values)
{
    D::SetNumber(dialog, kTrackSpacing, values.trackSpacing);
    D::SetNumber(dialog, kOuterLength, values.outerLength);
    D::SetNumber(dialog, kPitLength, values.pitLength);
    D::SetNumber(dialog, kWidth, values.width);
    D::SetInteger(dialog, kTrackCount, values.trackCount);
}

// The track count is read as a whole number, the four measures as decimals, each with the
// counterpart of the setter used in Show.
CMacroTFTable::tValues CTFTableDialog::Read(LWindow& dialog)
{
    CMacroTFTable::tValues values;
    values.trackSpacing = D::Number(dialog, kTrackSpacing);
    values.outerLength = D::Number(dialog, kOuterLength);
    values.pitLength = D::Number(dialog, kPitLength);
    values.width = D::Number(dialog, kWidth);
    values.trackCount = D::Integer(dialog, kTrackCount);
    return values;
}
