#include "platform/framework/LCMAttachment.h"

#include "platform/framework/IContextMenu.h"
#include "platform/framework/LAttachable.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LMenuBar.h"
#include "platform/framework/LPane.h"
#include "platform/framework/StLifeWatch.h"

#include <functional>

namespace
{
// The id of the menus built for a click; no menu of the layout file has it.
constexpr ResIDT kContextMenuID = 0;

// PostCMSelect runs also when the command throws.
class StPostCMSelect
{
public:
    explicit StPostCMSelect(std::function<void()> post) : mPost(std::move(post)) {}
    ~StPostCMSelect() { mPost(); }
    StPostCMSelect(const StPostCMSelect&) = delete;
    StPostCMSelect& operator=(const StPostCMSelect&) = delete;

private:
    std::function<void()> mPost;
};
} // namespace

LCMAttachment::LCMAttachment(ResIDT commandListID)
    : LCMAttachment(commandListID != 0 ? LMenu::MakeMenu(commandListID) : nullptr)
{
}

LCMAttachment::LCMAttachment(std::unique_ptr<LMenu> commandList)
    : LAttachment(msg_AnyMessage, true), mCommandList(std::move(commandList))
{
    if (!mCommandList) {
        mCommandList = std::make_unique<LMenu>(kContextMenuID, std::string());
    }
}

LCMAttachment::~LCMAttachment() = default;

bool LCMAttachment::IsContextClick(const EventRecord& event)
{
    return event.what == mouseDown && (event.modifiers & controlKey) != 0;
}

void LCMAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    SetExecuteHost(true);
    if ((message != msg_ContextClick && message != msg_Click) || ioParam == nullptr) {
        return;
    }
    // A click of the host itself comes as msg_Click when nobody offered it as contextual.
    const auto& mouseDown = *static_cast<const SMouseDownEvent*>(ioParam);
    if (IsContextClick(mouseDown.macEvent) && !mShowing) {
        StLifeWatch lives(*this);
        HandleContextClick(mouseDown);
        // After the command: what it did may have run the host's attachments again, this one
        // with them, and the click it took must not reach the host.
        if (lives.Lives()) {
            SetExecuteHost(false);
        }
    }
}

void LCMAttachment::HandleContextClick(const SMouseDownEvent& mouseDown)
{
    mShowing = true;
    mMouseDown = mouseDown;
    // The menu runs a nested loop, in which this attachment may go with its host.
    StLifeWatch lives(*this);
    StPostCMSelect post([this, &lives] {
        if (lives.Lives()) {
            PostCMSelect();
            mShowing = false;
        }
    });
    PreCMSelect(mouseDown.macEvent);
    LMenu menu(kContextMenuID, std::string());
    AddCommands(menu);
    if (menu.CountItems() == 0) {
        return;
    }
    std::int16_t chosen = ContextMenu::Get().PopUp(menu, mouseDown.macEvent.where);
    CommandT command = menu.CommandFromIndex(chosen);
    if (command != cmd_Nothing && lives.Lives()) {
        DispatchCommand(command);
    }
}

void LCMAttachment::AddCommands(LMenu& menu)
{
    AppendCommandList(menu);
}

void LCMAttachment::DispatchCommand(CommandT command)
{
    if (LCommander* target = LMenuBar::GetCommandTarget()) {
        target->ProcessCommand(command, nullptr);
        LCommander::SetUpdateCommandStatus(true);
    }
}

void LCMAttachment::AppendCommand(LMenu& menu, CommandT command, const std::string& macRomanText)
{
    menu.AppendCommand(macRomanText, command);
}

void LCMAttachment::AppendSeparator(LMenu& menu)
{
    menu.AppendCommand("-", cmd_Nothing);
}

void LCMAttachment::AppendCommandList(LMenu& menu) const
{
    for (std::int16_t index = 1; index <= mCommandList->CountItems(); ++index) {
        SMenuCommandItem item = *mCommandList->GetItem(index);
        // The built menu has an id of its own: an item without a command keeps the list's.
        item.command = item.separator ? cmd_Nothing : mCommandList->CommandFromIndex(index);
        menu.AppendItem(std::move(item));
    }
}

LPane* LCMAttachment::GetHostPane() const
{
    return dynamic_cast<LPane*>(GetOwnerHost());
}
