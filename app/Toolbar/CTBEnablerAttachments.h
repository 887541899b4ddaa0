#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/LAttachment.h"

#include <memory>

class LControl;

// The attachments that keep toolbar buttons enabled as their commands are: the application
// runs its attachments with kMsgToolbarCommandStatus and the status record of each command
// it answers for while the toolbar is visible. Each lets the application go on. A button
// whose toolbar is gone is left alone.
class CTBControlEnablerAttachment : public LAttachment
{
public:
    static constexpr MessageT kMsgToolbarCommandStatus = msg_CommandStatusOfToolbar;

    explicit CTBControlEnablerAttachment(LControl* button);

    // The button, or null once its toolbar segment is gone.
    LControl* GetButton() const;

protected:
    // Nothing to follow: a beep.
    void ExecuteSelf(MessageT message, void* ioParam) override;
    // Enables or disables the button to match, and redraws it.
    static void SetButtonEnabled(LControl& button, bool enabled);

private:
    LControl* mButton;
    std::weak_ptr<const int> mButtonAlive;
    bool mTracked = false;
};

// A command button follows the status of its command, when it is visible and active.
class CTBCmdCtrlEnablerAttachment : public CTBControlEnablerAttachment
{
public:
    using CTBControlEnablerAttachment::CTBControlEnablerAttachment;

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;
};

// The undo button is enabled while the undo attachment can undo, the redo button while it
// can redo, though both send the one undo command.
class CTBUndoCtrlEnablerAttachment : public CTBControlEnablerAttachment
{
public:
    CTBUndoCtrlEnablerAttachment(LControl* button, bool redo);

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    bool mRedo;
};

// The line-width button: enabled with nothing selected (or nothing open), or when a selected
// element has a line width to set and no polygon or line is being drawn.
class CTBLWCtrlEnablerAttachment : public CTBControlEnablerAttachment
{
public:
    using CTBControlEnablerAttachment::CTBControlEnablerAttachment;

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;
};

// The colour button: enabled while a worksheet is open and no polygon or line is being
// drawn.
class CTBColorCtrlEnablerAttachment : public CTBControlEnablerAttachment
{
public:
    using CTBControlEnablerAttachment::CTBControlEnablerAttachment;

protected:
    void ExecuteSelf(MessageT message, void* ioParam) override;
};
