#pragma once

#include "platform/framework/LPushButton.h"

// A round push button showing an arrow (the history buttons of the library information):
// it points back when the title starts with "<", forward otherwise. Its implementation is
// 'iRAw' unless the layout names another.
class CRoundArrowControl : public LPushButton
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("RArw");

    CRoundArrowControl(const SPaneInfo& paneInfo, const SPushButtonInfo& info);

    // Whether the arrow points back, as the title says.
    bool PointsBack() const;
};
