#include "ui/toolkit/dialogs/CAskForStringDialog.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/fields/VKUPP.h"

CAskForStringDialog& CAskForStringDialog::Instance()
{
    static TNeverDestroyed<CAskForStringDialog> dialog;
    return *dialog;
}

bool CAskForStringDialog::Execute(LCommander* application, STextKey prompt, const std::string& initialText)
{
    StDialogHandler handler(kDialogID, application);
    LWindow* dialog = handler.GetDialog();
    CErr::CheckNull(dialog, "CAskForStringDialog::Execute", "Failed to fetch window reference from dialog");
    // The pointer goes with the window, whatever way Execute ends.
    struct SForget
    {
        LWindow*& dialog;
        ~SForget() { dialog = nullptr; }
    } forget{mDialog};
    mDialog = dialog;

    VKUPP::SetLEditTextValue(dialog, kEditFieldID, initialText);
    dialog->SetDescriptor(VKUStr::GetCStrFromIndString(prompt));
    dialog->Show();
    mText = initialText.substr(0, kMaxTextLength);

    MessageT message = msg_Nothing;
    while (message != msg_OK && message != msg_Cancel) {
        message = handler.DoDialog();
    }
    if (message != msg_OK) {
        return false;
    }
    mText = VKUPP::GetLEditTextValue(dialog, kEditFieldID).substr(0, kMaxTextLength);
    return true;
}
