#include "ui/toolkit/dialogs/StEditorDialog.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/LWindow.h"

namespace
{
LWindow* gCurrent = nullptr;
} // namespace

StEditorDialog::StEditorDialog(std::int32_t layoutID, LCommander* application, LWindow*& editorDialog)
    : mHandler(layoutID, application), mEditorDialog(editorDialog), mOuter(gCurrent)
{
    LWindow* dialog = mHandler.GetDialog();
    CErr::CheckNull(dialog, __PRETTY_FUNCTION__, "Failed to fetch window reference from dialog");
    mEditorDialog = dialog;
    gCurrent = dialog;
}

StEditorDialog::~StEditorDialog()
{
    gCurrent = mOuter;
    mEditorDialog = nullptr;
}

LWindow* StEditorDialog::Current()
{
    return gCurrent;
}
