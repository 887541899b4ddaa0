#pragma once

#include "platform/framework/IContextMenu.h"
#include "platform/framework/LMenu.h"

#include <cstdint>
#include <vector>

// The contextual menu without a window system: while a menu is up, the steps of the test's
// script choose an item or cancel; a script that runs out cancels. Keeps what the last menu
// showed, for tests.
class CHeadlessContextMenu : public IContextMenu
{
public:
    std::int16_t PopUp(const LMenu& menu, const SPoint32& globalPoint) override;

    // For script steps while a menu is up. A separator, a disabled item or an index outside
    // the menu cannot be chosen: false, and the menu stays up. False when no menu is up.
    bool ChooseItem(std::int16_t index);
    // The first item of the command.
    bool ChooseCommand(CommandT command);
    void Cancel();
    bool IsOpen() const { return mOpen != nullptr; }

    // The items and the point of the last menu shown, and how many were shown.
    const std::vector<SMenuCommandItem>& GetLastItems() const { return mLastItems; }
    SPoint32 GetLastPoint() const { return mLastPoint; }
    std::int32_t GetPopUpCount() const { return mPopUps; }
    // The texts of the last menu's items (separators as "-").
    std::vector<std::string> GetLastTexts() const;
    void Reset();

private:
    const LMenu* mOpen = nullptr;
    std::int16_t mChoice = 0;
    bool mDone = false;
    std::vector<SMenuCommandItem> mLastItems;
    SPoint32 mLastPoint;
    std::int32_t mPopUps = 0;
};
