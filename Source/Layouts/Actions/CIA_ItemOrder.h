#pragma once

#include "Source/Layouts/Actions/CItemAction.h"

#include <cstdint>

// One element to the front, to the back or to a pane index of the drawing order.
class CIA_ItemOrder : public CItemAction
{
public:
    static constexpr std::int32_t kToFront = -2;
    static constexpr std::int32_t kToBack = -3;

    CIA_ItemOrder(CDDItem* item, std::int32_t target);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    std::int32_t mTarget;
    // Learnt when the action runs; -1 before.
    std::int32_t mOldIndex = -1;
};
