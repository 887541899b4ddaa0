#pragma once

#include "platform/framework/LControlPane.h"

enum class EBevelBehaviour
{
    Push,   // on while pressed
    Toggle, // each click toggles
    Sticky  // a click turns it on; only the program turns it off
};

struct SBevelButtonInfo
{
    MessageT valueMessage = msg_Nothing;
    std::string title{}; // Mac Roman
    EBevelBehaviour behaviour = EBevelBehaviour::Push;
    std::int32_t value = 0;
    std::int32_t iconID = 0; // 0: none
    std::int16_t textTraitsID = 0;
    FourCharCode impID = imp_BevelButton;
};

// A bevel button ('bbut'): a push button that may toggle or stick, with a title and/or icon.
// A push broadcasts the value message; toggling and sticking change the value (which
// broadcasts).
class LBevelButton : public LControlPane
{
public:
    LBevelButton(const SPaneInfo& paneInfo, const SBevelButtonInfo& info);

    EBevelBehaviour GetBehaviour() const { return mBehaviour; }
    std::int32_t GetIconID() const { return mIconID; }
    void SetIconID(std::int32_t iconID);

protected:
    void HotSpotResult(std::int16_t hotSpot) override;

private:
    EBevelBehaviour mBehaviour;
    std::int32_t mIconID;
};
