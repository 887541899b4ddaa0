#pragma once

#include <memory>

class LAction;

// Hands an undoable action of a window that is no commander (a palette, a contextual menu)
// to the chain of command: the target, else the application, so that the undoer keeps it.
// Without either it is performed once all the same.
class UTargetActions
{
public:
    static void Post(std::unique_ptr<LAction> action);
};
