/*
 * Puts a help menu into the current menu bar and serves it for as long as the attachment lives.
 * Messages reach ExecuteSelf, which refreshes the items when the status of the trigger command is
 * asked for and otherwise tries the message as a choice from this menu. The menu is looked up by
 * id in the current bar each time, so a changed bar is noticed.
 */
#include "ui/toolkit/help/CHelpMenuAttachment.h"

#include "platform/framework/LCommander.h"
#include "platform/framework/LException.h"
#include "platform/framework/LMenuBar.h"

CHelpMenuAttachment::CHelpMenuAttachment(ResIDT menuID, CommandT triggerCommand)
    : LAttachment(msg_AnyMessage, true), mMenuID(menuID), mTriggerCommand(triggerCommand)
{
    LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar();
    if (menuBar == nullptr) {
        throw LException(err_NilPointer, "No menu bar for the help menu");
    }
    // A menu already in the bar is used but not owned: both installed pointers stay null, so the
    // destructor leaves it in place.
    if (menuBar->FetchMenu(menuID) != nullptr) {
        return;
    }
    std::unique_ptr<LMenu> menu = LMenu::MakeMenu(menuID);
    if (!menu) {
        throw LException(err_NilPointer, "Cannot make help menu " + std::to_string(menuID));
    }
    // The bar takes ownership; the pointer kept here serves only to recognise the menu later.
    mInstalledMenu = menuBar->InstallMenu(std::move(menu), InstallMenu_AtEnd);
    mInstalledIn = menuBar;
}

CHelpMenuAttachment::~CHelpMenuAttachment()
{
    // Only while that bar is still the program's one: a bar destroyed before us took the
    // menu with it.
    LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar();
    // The last test spares a different menu that has since been installed under the same id.
    if (menuBar != nullptr && menuBar == mInstalledIn && menuBar->FetchMenu(mMenuID) == mInstalledMenu) {
        menuBar->RemoveMenu(mMenuID);
    }
}

LMenu* CHelpMenuAttachment::GetHelpMenu() const
{
    LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar();
    return menuBar != nullptr ? menuBar->FetchMenu(mMenuID) : nullptr;
}

void CHelpMenuAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    // Reset for each message, because an earlier translated choice leaves it false.
    SetExecuteHost(true);
    switch (message) {
    // These are events of the framework, not commands, and must not reach the default branch,
    // which takes the message number as a command.
    case msg_Event:
    case msg_DrawOrPrint:
    case msg_Click:
    case msg_AdjustCursor:
    case msg_KeyPress:
    case msg_PostAction:
    case msg_ContextClick:
        return;
    case msg_CommandStatus:
        if (auto* status = static_cast<SCommandStatus*>(ioParam);
            status != nullptr && status->command == mTriggerCommand) {
            UpdateItems();
        }
        return;
    default:
        TranslateChoice(message);
        return;
    }
}

void CHelpMenuAttachment::UpdateItems()
{
    LMenu* menu = GetHelpMenu();
    LCommander* target = LMenuBar::GetCommandTarget();
    // The help menu may hold the trigger command itself: its status query comes back here.
    if (menu == nullptr || target == nullptr || mUpdating) {
        return;
    }
    // A guard object clears the flag even when an exception leaves the update; a flag left set
    // would block later updates.
    struct StUpdating
    {
        bool& flag;
        explicit StUpdating(bool& f) : flag(f) { flag = true; }
        ~StUpdating() { flag = false; }
    } updating(mUpdating);
    menu->UpdateCommandStatus(*target);
}

void CHelpMenuAttachment::TranslateChoice(CommandT command)
{
    ResIDT menuID = 0;
    std::int16_t index = 0;
    LMenu* menu = GetHelpMenu();
    // IsSyntheticCommand also fills in the menu id and item index, so it must run before either is
    // used; choices from other menus are left alone.
    if (menu == nullptr || !LMenu::IsSyntheticCommand(command, menuID, index) || menuID != mMenuID) {
        return;
    }
    const SMenuCommandItem* item = menu->GetItem(index);
    CommandT translated = item != nullptr && !item->separator ? item->command : cmd_Nothing;
    // An item whose own command equals the incoming one is not sent on, as it would come straight
    // back here.
    if (translated == cmd_Nothing || translated == cmd_UseMenuItem || translated == command) {
        return;
    }
    if (LCommander* target = LMenuBar::GetCommandTarget()) {
        target->ProcessCommand(translated, nullptr);
    }
    // After the command: it passes this attachment too, which lets its own host go on.
    SetExecuteHost(false);
}
