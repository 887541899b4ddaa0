#include "ui/toolkit/dialogs/CAskForStringDialog.h"

#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/dialogs/UModalDialog.h"
#include "ui/toolkit/fields/VKUPP.h"

CAskForStringDialog& CAskForStringDialog::Instance()
{
    static TNeverDestroyed<CAskForStringDialog> dialog;
    return *dialog;
}

bool CAskForStringDialog::Execute(LCommander* application, STextKey prompt, const std::string& initialText)
{
    mText = initialText.substr(0, kMaxTextLength);
    return UModalDialog::Run(
        kDialogID, application, mDialog,
        [&](LWindow& dialog) {
            VKUPP::SetLEditTextValue(&dialog, kEditFieldID, initialText);
            dialog.SetDescriptor(VKUStr::GetCStrFromIndString(prompt));
        },
        [this](LWindow& dialog) {
            mText = VKUPP::GetLEditTextValue(&dialog, kEditFieldID).substr(0, kMaxTextLength);
            return true;
        });
}
