/*
 * Runs the modal dialogs of the plain, three-way and curved turnout generators. In each, Show
 * copies the generator's stored values into the panes, and Read gathers the panes into a fresh
 * tValues that goes straight to Build. The plain and curved dialogs also offer a choice of hand,
 * so they pass two elements and a flag through to Build, while the three-way dialog fills a single
 * element. Angles travel as two values, whole degrees and the item of a tenths pop-up, and are not
 * combined here.
 */
#include "editor/dialogs/Generators/CTurnoutDialogs.h"

#include "editor/dialogs/Generators/CGeneratorDialog.h"
#include "ui/toolkit/dialogs/UModalDialog.h"

using D = CGeneratorDialog;

bool CLRTurnoutDialog::CreateElement(LCommander* application, CCompositeItemGeometry& element1,
                                     CCompositeItemGeometry& element2, bool& both)
{
    // Cleared before the dialog opens, because Cancel never reaches Build; the caller would
    // otherwise read whatever the flag held before.
    both = false;
    CMacroLRTurnout& generator = CMacroLRTurnout::Instance();
    // The callbacks capture the elements, the flag and the generator by reference, so they are
    // usable only while this call is running.
    return UModalDialog::Run(
        kDialogID, application, [&](LWindow& dialog) { Show(dialog, generator.GetValues()); },
        [&](LWindow& dialog) { return generator.Build(Read(dialog), element1, element2, both); });
}

void CLRTurnoutDialog::Show(LWindow& dialog, const CMacroLRTurnout::tValues& values)
{
    D::SetNumber(dialog, kRadius, values.radius);
    D::SetNumber(dialog, kStraightLength, values.straightLength);
    D::SetInteger(dialog, kArcDegrees, values.arcDegrees);
    D::SetItem(dialog, kArcTenths, values.arcTenthsItem);
    // The kHand constants are given as the panes of the radio group, and hand is one of them. It
    // therefore holds the id of the chosen button, not an index from 0.
    D::SetRadio(dialog, {CMacroLRTurnout::kHandLeft, CMacroLRTurnout::kHandRight, CMacroLRTurnout::kHandBoth},
                values.hand);
}

CMacroLRTurnout::tValues CLRTurnoutDialog::Read(LWindow& dialog)
{
    CMacroLRTurnout::tValues values;
    values.radius = D::Number(dialog, kRadius);
    values.straightLength = D::Number(dialog, kStraightLength);
    values.arcDegrees = D::Integer(dialog, kArcDegrees);
    values.arcTenthsItem = D::Item(dialog, kArcTenths);
    // Has to list the same three buttons as Show; a button missing here could be shown as chosen
    // but not read back.
    values.hand =
        D::RadioOn(dialog, {CMacroLRTurnout::kHandLeft, CMacroLRTurnout::kHandRight, CMacroLRTurnout::kHandBoth});
    return values;
}

bool CTTurnoutDialog::CreateElement(LCommander* application, CCompositeItemGeometry& element)
{
    // No flag to reset here: this generator's Build takes one element, and its values have no
    // hand.
    CMacroTTurnout& generator = CMacroTTurnout::Instance();
    return UModalDialog::Run(
        kDialogID, application, [&](LWindow& dialog) { Show(dialog, generator.GetValues()); },
        [&](LWindow& dialog) { return generator.Build(Read(dialog), element); });
}

// The suffixes 1 and 2 keep two sets of radius, shift and arc apart. Read must pair them the same
// way, or the sets would swap each time the dialog is accepted.
void CTTurnoutDialog::Show(LWindow& dialog, const CMacroTTurnout::tValues& values)
{
    D::SetNumber(dialog, kStraightLength, values.straightLength);
    D::SetNumber(dialog, kRadius1, values.radius1);
    D::SetNumber(dialog, kRadius2, values.radius2);
    D::SetNumber(dialog, kShift1, values.shift1);
    D::SetNumber(dialog, kShift2, values.shift2);
    D::SetInteger(dialog, kArc1Degrees, values.arc1Degrees);
    D::SetInteger(dialog, kArc2Degrees, values.arc2Degrees);
    D::SetItem(dialog, kArc1Tenths, values.arc1TenthsItem);
    D::SetItem(dialog, kArc2Tenths, values.arc2TenthsItem);
}

// Nothing is written to the generator here; the values reach it only as the argument of Build.
CMacroTTurnout::tValues CTTurnoutDialog::Read(LWindow& dialog)
{
    CMacroTTurnout::tValues values;
    values.straightLength = D::Number(dialog, kStraightLength);
    values.radius1 = D::Number(dialog, kRadius1);
    values.radius2 = D::Number(dialog, kRadius2);
    values.shift1 = D::Number(dialog, kShift1);
    values.shift2 = D::Number(dialog, kShift2);
    values.arc1Degrees = D::Integer(dialog, kArc1Degrees);
    values.arc2Degrees = D::Integer(dialog, kArc2Degrees);
    values.arc1TenthsItem = D::Item(dialog, kArc1Tenths);
    values.arc2TenthsItem = D::Item(dialog, kArc2Tenths);
    return values;
}

bool CCTurnoutDialog::CreateElement(LCommander* application, CCompositeItemGeometry& element1,
                                    CCompositeItemGeometry& element2, bool& both)
{
    // As for the plain turnout, the flag has to be false when the dialog is cancelled.
    both = false;
    CMacroCTurnout& generator = CMacroCTurnout::Instance();
    return UModalDialog::Run(
        kDialogID, application, [&](LWindow& dialog) { Show(dialog, generator.GetValues()); },
        [&](LWindow& dialog) { return generator.Build(Read(dialog), element1, element2, both); });
}

// Two radii and two arcs as in the three-way dialog, but no shifts, and a choice of hand in
// addition.
void CCTurnoutDialog::Show(LWindow& dialog, const CMacroCTurnout::tValues& values)
{
    D::SetNumber(dialog, kStraightLength, values.straightLength);
    D::SetNumber(dialog, kRadius1, values.radius1);
    D::SetNumber(dialog, kRadius2, values.radius2);
    D::SetInteger(dialog, kArc1Degrees, values.arc1Degrees);
    D::SetInteger(dialog, kArc2Degrees, values.arc2Degrees);
    D::SetItem(dialog, kArc1Tenths, values.arc1TenthsItem);
    D::SetItem(dialog, kArc2Tenths, values.arc2TenthsItem);
    // The group uses this generator's own constants; those of CMacroLRTurnout are for the plain
    // turnout's dialog.
    D::SetRadio(dialog, {CMacroCTurnout::kHandLeft, CMacroCTurnout::kHandRight, CMacroCTurnout::kHandBoth},
                values.hand);
}

CMacroCTurnout::tValues CCTurnoutDialog::Read(LWindow& dialog)
{
    CMacroCTurnout::tValues values;
    values.straightLength = D::Number(dialog, kStraightLength);
    values.radius1 = D::Number(dialog, kRadius1);
    values.radius2 = D::Number(dialog, kRadius2);
    values.arc1Degrees = D::Integer(dialog, kArc1Degrees);
    values.arc2Degrees = D::Integer(dialog, kArc2Degrees);
    values.arc1TenthsItem = D::Item(dialog, kArc1Tenths);
    values.arc2TenthsItem = D::Item(dialog, kArc2Tenths);
    // Yields the constant of the button that is on, in the form Show expects for hand the next
    // time.
    values.hand =
        D::RadioOn(dialog, {CMacroCTurnout::kHandLeft, CMacroCTurnout::kHandRight, CMacroCTurnout::kHandBoth});
    return values;
}
