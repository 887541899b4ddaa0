/*
 * Gives the action to the first commander found, or else performs and finalizes it here, after
 * which it is destroyed on return.
 */
#include "ui/canvas/Services/UTargetActions.h"

#include "platform/framework/LAction.h"
#include "platform/framework/LApplication.h"

void UTargetActions::Post(std::unique_ptr<LAction> action)
{
    LCommander* commander = LCommander::GetTarget();
    if (commander == nullptr) {
        commander = LApplication::GetApplication();
    }
    if (commander != nullptr) {
        commander->PostAction(std::move(action));
        return;
    }
    action->Redo();
    action->Finalize();
}
