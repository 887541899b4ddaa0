/*
 * Shows the find and replace values in a modal dialog and, on OK, reads them back and applies them
 * to the open library. Show and Read are a pair: a value added to one needs its line in the other,
 * or it is lost between dialog and model.
 */
#include "editor/dialogs/Generators/CFindReplaceDialog.h"

#include "editor/dialogs/Generators/CGeneratorDialog.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

using D = CGeneratorDialog;

bool CFindReplaceDialog::DoFindReplaceDialog(LCommander* application)
{
    if (!CFindReplaceStrAttr::CanRun()) {
        return false;
    }
    CFindReplaceStrAttr& object = CFindReplaceStrAttr::Instance();
    bool replaced = false;
    UModalDialog::Run(
        kDialogID, application, [&](LWindow& dialog) { Show(dialog, object.GetValues()); },
        [&](LWindow& dialog) {
            // Apply's answer goes into replaced, not into the handler's result: a search without a
            // hit still closes the dialog, and the caller gets false. Cancel leaves replaced false
            // too.
            replaced = object.Apply(Read(dialog));
            return true;
        });
    return replaced;
}

void CFindReplaceDialog::Show(LWindow& dialog, const CFindReplaceStrAttr::tValues& values)
{
    VKUPP::SetLEditTextValue(&dialog, kSearch, values.search);
    VKUPP::SetLEditTextValue(&dialog, kReplacement, values.replacement);
    D::SetOn(dialog, kIgnoreCase, values.ignoreCase);
    D::SetItem(dialog, kChoice, values.choice);
}

CFindReplaceStrAttr::tValues CFindReplaceDialog::Read(LWindow& dialog)
{
    CFindReplaceStrAttr::tValues values;
    values.search = VKUPP::GetLEditTextValue(&dialog, kSearch);
    values.replacement = VKUPP::GetLEditTextValue(&dialog, kReplacement);
    values.ignoreCase = D::IsOn(dialog, kIgnoreCase);
    values.choice = D::Item(dialog, kChoice);
    return values;
}
