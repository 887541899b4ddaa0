#pragma once

#include "platform/framework/LAttachment.h"
#include "platform/framework/LMenu.h"

class LMenuBar;

// The program's own Help menu. Linux has no Help menu of the system to copy it into, so
// the menu (made from the program's menus) is a plain menu at the end of the current menu
// bar; this attachment of the application keeps its items in step with the commands and
// sends choices that arrive as the menu's synthetic commands as the items' own commands.
//
// Every time the chain is asked for the status of the trigger command (the About command),
// each item of the help menu asks the commander target for its own status: enabled, mark
// and text follow the answers.
class CHelpMenuAttachment : public LAttachment
{
public:
    // Installs the menu with the id at the end of the current menu bar unless it is in the
    // bar already. Throws LException (err_NilPointer) when there is no menu bar or the menu
    // cannot be made.
    explicit CHelpMenuAttachment(ResIDT menuID, CommandT triggerCommand = cmd_About);
    // Takes the menu out of the menu bar when this attachment put it there.
    ~CHelpMenuAttachment() override;

    // The help menu in the current menu bar, or null when it is gone.
    LMenu* GetHelpMenu() const;

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    void UpdateItems();
    void TranslateChoice(CommandT command);

    ResIDT mMenuID;
    CommandT mTriggerCommand;
    LMenuBar* mInstalledIn = nullptr; // the bar this attachment put its menu in
    LMenu* mInstalledMenu = nullptr;
    bool mUpdating = false;
};
