#include "ui/toolkit/dialogs/UModalDialog.h"

#include "platform/framework/LWindow.h"
#include "ui/toolkit/dialogs/StEditorDialog.h"

bool UModalDialog::Run(std::int32_t layoutID, LCommander* application, const TFill& fill, const TAccept& accept,
                       const TMessage& other)
{
    LWindow* running = nullptr;
    return Run(layoutID, application, running, fill, accept, other);
}

bool UModalDialog::Run(std::int32_t layoutID, LCommander* application, LWindow*& running, const TFill& fill,
                       const TAccept& accept, const TMessage& other, const TClose& close)
{
    StEditorDialog editor(layoutID, application, running);
    StDialogHandler& handler = editor.Handler();
    LWindow& dialog = editor.Dialog();
    if (fill) {
        fill(dialog);
    }
    dialog.Show();
    bool accepted = false;
    for (;;) {
        const MessageT message = handler.DoDialog();
        if (message == msg_Cancel) {
            break;
        }
        if (message == msg_OK) {
            if (!accept || accept(dialog)) {
                accepted = true;
                break;
            }
        } else if (message != msg_Nothing && other) {
            other(dialog, message);
        }
    }
    if (close) {
        close(dialog, accepted);
    }
    return accepted;
}

LWindow* UModalDialog::Current()
{
    return StEditorDialog::Current();
}
