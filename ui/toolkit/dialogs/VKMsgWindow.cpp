#include "ui/toolkit/dialogs/VKMsgWindow.h"

#include "platform/framework/LControl.h"
#include "platform/framework/ResourceFile.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"

VKMsgWindow::VKMsgWindow(const SWindowInfo& info, LCommander* superCommander) : LWindow(info, superCommander)
{
}

VKMsgWindow::~VKMsgWindow() = default;

bool VKMsgWindow::ObeyCommand(CommandT command, void* ioParam)
{
    if (command == cmd_Close) {
        BroadcastMessage(msg_CloseRequested, nullptr);
        return true;
    }
    return LWindow::ObeyCommand(command, ioParam);
}

void VKMsgWindow::ListenToMessage(MessageT message, void* ioParam)
{
    BroadcastMessage(message, ioParam);
}

void VKMsgWindow::FinishCreateSelf()
{
    LWindow::FinishCreateSelf();
    LControl::LinkListenerToControls(this, this);
}

void VKMsgWindow::RegisterClass()
{
    URegistrar::RegisterWindowClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext& context) {
        return std::make_unique<VKMsgWindow>(UReanimator::WindowInfoOf(object, EWindowKind::Document),
                                             context.superCommander);
    });
}
