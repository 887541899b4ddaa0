#pragma once

#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LMenu.h"

#include <memory>
#include <string>

class LPane;

// A contextual menu ('cmat'): a contextual click (Control-click, or a click of the secondary
// button) in the pane it is attached to, or in any of that pane's subpanes, opens a menu
// built for what was clicked (through the installed IContextMenu); the chosen command goes
// to the commander target and up its chain. A contextual click it takes is no ordinary
// click of its host.
//
// Subclasses build the menu per pane in three steps: PreCMSelect records what was clicked,
// AddCommands fills the menu (by default with the attachment's command list), and
// PostCMSelect forgets it again once the chosen command has run or the menu was cancelled.
class LCMAttachment : public LAttachment
{
public:
    // commandListID: the menu of the program's layout file whose items are the
    // attachment's command list, with their default texts (0: none).
    explicit LCMAttachment(ResIDT commandListID = 0);
    // The command list given (null: none).
    explicit LCMAttachment(std::unique_ptr<LMenu> commandList);
    ~LCMAttachment() override;

    static bool IsContextClick(const EventRecord& event);

    LMenu& GetCommandList() { return *mCommandList; }
    const LMenu& GetCommandList() const { return *mCommandList; }

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

    virtual void PreCMSelect(const EventRecord& event) {}
    virtual void AddCommands(LMenu& menu);
    virtual void PostCMSelect() {}
    // Sends the chosen command: to the commander target, or the application.
    virtual void DispatchCommand(CommandT command);

    // What AddCommands uses: an item with the command and text at the end of the menu; a
    // separator; every item of the command list.
    static void AppendCommand(LMenu& menu, CommandT command, const std::string& macRomanText);
    static void AppendSeparator(LMenu& menu);
    void AppendCommandList(LMenu& menu) const;

    // The click being handled, from PreCMSelect to PostCMSelect: the point in port
    // coordinates (wherePort) and the event (global point, modifiers).
    const SMouseDownEvent& GetMouseDown() const { return mMouseDown; }
    // The host as a pane, or null (an attachment of a commander).
    LPane* GetHostPane() const;

private:
    void HandleContextClick(const SMouseDownEvent& mouseDown);

    std::unique_ptr<LMenu> mCommandList;
    SMouseDownEvent mMouseDown;
    bool mShowing = false;
};
