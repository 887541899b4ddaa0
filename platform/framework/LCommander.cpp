/*
 * Carries commands, status queries, key presses and actions up the super-commanders until one
 * deals with them. The Process methods ask the attachments first, then call an overridable method
 * whose base version calls the super-commander's Process method, so the climb alternates between
 * the two. The target, the default commander and the status flag are shared by all commanders.
 * AttachTo and Detach keep both ends of each link in step.
 */
#include "platform/framework/LCommander.h"

#include "platform/framework/LAction.h"
#include "platform/framework/LApplication.h"

#include <algorithm>

namespace
{
// Main thread only, as all of the chain of command.
LCommander* gTarget = nullptr;
LCommander* gDefaultCommander = nullptr;
bool gUpdateCommandStatus = false;

// Lists the commander itself first and the top of its chain last; null gives an empty list.
std::vector<LCommander*> ChainUpFrom(LCommander* commander)
{
    std::vector<LCommander*> chain;
    for (; commander != nullptr; commander = commander->GetSuperCommander()) {
        chain.push_back(commander);
    }
    return chain;
}
} // namespace

LCommander::LCommander() : LCommander(gDefaultCommander)
{
}

LCommander::LCommander(LCommander* superCommander)
{
    AttachTo(superCommander);
}

LCommander::~LCommander()
{
    // Otherwise the default constructor would link new commanders to a destroyed one.
    if (gDefaultCommander == this) {
        gDefaultCommander = nullptr;
    }
    // Must come before Detach: while the link upward stands, the super-commander and those above
    // it belong to both chains and stay on duty.
    if (gTarget == this) {
        // Only the base hooks run now; the derived parts are gone.
        SwitchTarget(mSuperCommander);
    }
    // A copy, since Detach erases each entry from the list being walked.
    std::vector<LCommander*> subCommanders = mSubCommanders;
    for (LCommander* sub : subCommanders) {
        sub->Detach();
        sub->AttachTo(mSuperCommander);
    }
    Detach();
}

void LCommander::AttachTo(LCommander* superCommander)
{
    mSuperCommander = superCommander;
    if (superCommander != nullptr) {
        superCommander->mSubCommanders.push_back(this);
    }
}

void LCommander::Detach()
{
    if (mSuperCommander != nullptr) {
        std::erase(mSuperCommander->mSubCommanders, this);
        mSuperCommander = nullptr;
    }
}

void LCommander::SetSuperCommander(LCommander* superCommander)
{
    // A commander can never be its own ancestor.
    for (LCommander* up = superCommander; up != nullptr; up = up->mSuperCommander) {
        // The request is dropped: with A above B, putting A below B would close a ring, and walks
        // up the chain would not end.
        if (up == this) {
            return;
        }
    }
    Detach();
    AttachTo(superCommander);
}

bool LCommander::ProcessCommand(CommandT command, void* ioParam)
{
    // False means an attachment stopped the command, so it counts as handled and climbs no
    // further.
    if (!ExecuteAttachments(command, ioParam)) {
        return true;
    }
    return ObeyCommand(command, ioParam);
}

bool LCommander::ObeyCommand(CommandT command, void* ioParam)
{
    return mSuperCommander != nullptr && mSuperCommander->ProcessCommand(command, ioParam);
}

void LCommander::ProcessCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                      std::string& outName)
{
    SCommandStatus status{command, &outEnabled, &outUsesMark, &outMark, &outName};
    if (ExecuteAttachments(msg_CommandStatus, &status)) {
        FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

void LCommander::FindCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, std::uint16_t& outMark,
                                   std::string& outName)
{
    if (mSuperCommander != nullptr) {
        mSuperCommander->ProcessCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    } else {
        outEnabled = false;
    }
}

bool LCommander::ProcessKeyPress(const EventRecord& keyEvent)
{
    // Attachments receive a writable pointer, so they get a copy; HandleKeyPress sees the event as
    // it came.
    EventRecord event = keyEvent;
    if (!ExecuteAttachments(msg_KeyPress, &event)) {
        return true;
    }
    return HandleKeyPress(keyEvent);
}

bool LCommander::HandleKeyPress(const EventRecord& keyEvent)
{
    return mSuperCommander != nullptr && mSuperCommander->ProcessKeyPress(keyEvent);
}

void LCommander::PostAction(std::unique_ptr<LAction> action)
{
    // Attachments get the address of the owning pointer, so one that keeps the action moves it out
    // and leaves null here, and nothing is redone below. If they stop the action without taking
    // it, it is performed here and goes no higher.
    if (ExecuteAttachments(msg_PostAction, &action) && mSuperCommander != nullptr) {
        mSuperCommander->PostAction(std::move(action));
        return;
    }
    if (action) {
        // Not kept for undo, but the change itself must not be lost.
        action->Redo();
        action->Finalize();
    }
}

void LCommander::PostToChain(std::unique_ptr<LAction> action, LCommander* commander)
{
    for (LCommander* candidate :
         {commander, GetTarget(), GetDefaultCommander(), static_cast<LCommander*>(LApplication::GetApplication())}) {
        if (candidate != nullptr) {
            candidate->PostAction(std::move(action));
            return;
        }
    }
    if (action) {
        action->Redo();
        action->Finalize();
    }
}

LCommander* LCommander::GetTarget()
{
    return gTarget;
}

void LCommander::SwitchTarget(LCommander* newTarget)
{
    LCommander* oldTarget = gTarget;
    if (oldTarget == newTarget) {
        return;
    }
    // Both chains are recorded before any hook runs. Example: from A to B, both below W: A gets
    // DontBeTarget and TakeOffDuty, the loop stops at W, the target becomes B, and B gets
    // PutOnDuty and BeTarget. W stays on duty and hears nothing.
    std::vector<LCommander*> oldChain = ChainUpFrom(oldTarget);
    std::vector<LCommander*> newChain = ChainUpFrom(newTarget);
    auto shared = [](const std::vector<LCommander*>& chain, LCommander* commander) {
        return std::find(chain.begin(), chain.end(), commander) != chain.end();
    };

    if (oldTarget != nullptr) {
        oldTarget->DontBeTarget();
    }
    for (LCommander* commander : oldChain) {
        if (shared(newChain, commander)) {
            break;
        }
        commander->TakeOffDuty();
    }
    gTarget = newTarget;
    // Top down, from below the shared part to the new target.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (!shared(oldChain, *it)) {
            (*it)->PutOnDuty(newTarget);
        }
    }
    if (newTarget != nullptr) {
        newTarget->BeTarget();
    }
    // Another chain answers for the commands now.
    SetUpdateCommandStatus(true);
}

bool LCommander::IsOnDuty() const
{
    for (const LCommander* commander = gTarget; commander != nullptr; commander = commander->mSuperCommander) {
        if (commander == this) {
            return true;
        }
    }
    return false;
}

LCommander* LCommander::GetDefaultCommander()
{
    return gDefaultCommander;
}

void LCommander::SetDefaultCommander(LCommander* commander)
{
    gDefaultCommander = commander;
}

void LCommander::SetUpdateCommandStatus(bool update)
{
    gUpdateCommandStatus = update;
    // Only raising the flag notifies the application; clearing it does not.
    if (LApplication* application = LApplication::GetApplication(); update && application != nullptr) {
        application->CommandStatusChanged();
    }
}

bool LCommander::GetUpdateCommandStatus()
{
    return gUpdateCommandStatus;
}
