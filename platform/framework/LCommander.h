#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/LAttachable.h"

#include <memory>
#include <string>
#include <vector>

class LAction;

// A member of the chain of command. Commands, command-status queries and key presses go
// to the target and travel up through the super-commanders until one handles them; each
// commander's attachments see them first. The target and its super-commanders are on
// duty. The chain only links commanders, it owns none: a commander that is destroyed
// hands its sub-commanders to its own super-commander and, when it was on duty, the
// target moves up to that super-commander.
class LCommander : public virtual LAttachable
{
public:
    // Joins the chain below the default commander (see SetDefaultCommander).
    LCommander();
    explicit LCommander(LCommander* superCommander);
    ~LCommander() override;

    LCommander* GetSuperCommander() const { return mSuperCommander; }
    virtual void SetSuperCommander(LCommander* superCommander);
    const std::vector<LCommander*>& GetSubCommanders() const { return mSubCommanders; }

    // Commands: attachments first, then ObeyCommand. True when the command was handled.
    bool ProcessCommand(CommandT command, void* ioParam = nullptr);
    // Handles the command or passes it to the super-commander; false at the top.
    virtual bool ObeyCommand(CommandT command, void* ioParam);

    // Command status: attachments first (msg_CommandStatus), then FindCommandStatus.
    void ProcessCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                              std::string& outName);
    // Answers for the command or asks the super-commander; at the top: disabled.
    virtual void FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                   std::string& outName);

    // Key presses: attachments first (msg_KeyPress), then HandleKeyPress.
    bool ProcessKeyPress(const EventRecord& keyEvent);
    virtual bool HandleKeyPress(const EventRecord& keyEvent);

    // Hands an undoable action to the chain: each commander's attachments (the undoer)
    // may take it, else it goes up. An action nobody takes is performed once and deleted.
    // A null action tells the undoer to drop what it holds.
    void PostAction(std::unique_ptr<LAction> action);
    // The program's one way of posting an action from a window, a dialog, a tool or a menu:
    // to the given commander, else the target, else the default commander, else the
    // application. With none of them the action is performed once all the same, so the change
    // is never lost.
    static void PostToChain(std::unique_ptr<LAction> action, LCommander* commander = nullptr);

    // The target: the commander that receives commands and keys first.
    static LCommander* GetTarget();
    // Takes the old chain off duty up to the first commander both chains share, then puts
    // the new chain on duty; null leaves no target.
    static void SwitchTarget(LCommander* newTarget);
    bool IsTarget() const { return GetTarget() == this; }
    // The target or one of its super-commanders.
    bool IsOnDuty() const;

    // The super-commander of commanders made with the default constructor (a window while
    // it builds its panes).
    static LCommander* GetDefaultCommander();
    static void SetDefaultCommander(LCommander* commander);

    // Set when what shows command status (the menus, and what follows them, as a toolbar
    // does) should ask for it again: the application does so at the next idle moment
    // (LApplication::UpdateMenus).
    static void SetUpdateCommandStatus(bool update);
    static bool GetUpdateCommandStatus();

protected:
    virtual void BeTarget() {}
    virtual void DontBeTarget() {}
    virtual void PutOnDuty(LCommander* newTarget) {}
    virtual void TakeOffDuty() {}

private:
    void AttachTo(LCommander* superCommander);
    void Detach();

    LCommander* mSuperCommander = nullptr;
    std::vector<LCommander*> mSubCommanders;
};
