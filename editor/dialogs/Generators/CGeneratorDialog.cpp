/*
 * Gives the generator and tool dialogs one short way to read and set their fields by pane ID. Most
 * calls pass straight to VKUPP; the radio functions add the rule for a group, built on IsOn and
 * SetOn. The class keeps no state, so each call works on the window it is given.
 */
#include "editor/dialogs/Generators/CGeneratorDialog.h"

#include "editor/model/Generators/UGeneratorSupport.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <algorithm>

double CGeneratorDialog::Number(LWindow& dialog, PaneIDT field)
{
    return VKUPP::GetCtrlDoubleValue(&dialog, field);
}

void CGeneratorDialog::SetNumber(LWindow& dialog, PaneIDT field, double value)
{
    VKUPP::SetCtrlDoubleValue(&dialog, field, value, true);
}

SInt32 CGeneratorDialog::Integer(LWindow& dialog, PaneIDT pane)
{
    return VKUPP::GetCtrlValue(&dialog, pane);
}

void CGeneratorDialog::SetInteger(LWindow& dialog, PaneIDT pane, SInt32 value)
{
    VKUPP::SetCtrlValue(&dialog, pane, value, true);
}

SInt32 CGeneratorDialog::Item(LWindow& dialog, PaneIDT popup)
{
    return VKUPP::GetPopupItem(&dialog, popup);
}

void CGeneratorDialog::SetItem(LWindow& dialog, PaneIDT popup, SInt32 item)
{
    VKUPP::SetPopupItem(&dialog, popup, item, true);
}

std::optional<double> CGeneratorDialog::ItemNumber(LWindow& dialog, PaneIDT popup)
{
    return UGeneratorSupport::ReadNumber(VKUPP::GetPopupItemText(&dialog, popup));
}

bool CGeneratorDialog::IsOn(LWindow& dialog, PaneIDT control)
{
    // Any value but 0 counts as on, while SetOn writes only 0 or 1.
    return VKUPP::GetCtrlValue(&dialog, control) != 0;
}

void CGeneratorDialog::SetOn(LWindow& dialog, PaneIDT control, bool on)
{
    VKUPP::SetCtrlValue(&dialog, control, on ? 1 : 0, true);
}

PaneIDT CGeneratorDialog::RadioOn(LWindow& dialog, std::initializer_list<PaneIDT> radios)
{
    // An empty list gives 0.
    PaneIDT last = 0;
    for (PaneIDT radio : radios) {
        if (IsOn(dialog, radio)) {
            return radio;
        }
        last = radio;
    }
    return last;
}

void CGeneratorDialog::SetRadio(LWindow& dialog, std::initializer_list<PaneIDT> radios, PaneIDT chosen)
{
    // A choice outside the group falls to its last button: for the group {10, 11}, a chosen 99
    // becomes 11. RadioOn falls back the same way.
    if (std::find(radios.begin(), radios.end(), chosen) == radios.end()) {
        chosen = radios.size() > 0 ? *(radios.end() - 1) : 0;
    }
    // The others go off first, so that two buttons of the group are not on together.
    for (PaneIDT radio : radios) {
        if (radio != chosen) {
            SetOn(dialog, radio, false);
        }
    }
    SetOn(dialog, chosen, true);
}
