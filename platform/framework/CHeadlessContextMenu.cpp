#include "platform/framework/CHeadlessContextMenu.h"

#include "platform/framework/IEventLoop.h"

std::int16_t CHeadlessContextMenu::PopUp(const LMenu& menu, const SPoint32& globalPoint)
{
    if (mOpen != nullptr) {
        return 0; // one contextual menu at a time
    }
    ++mPopUps;
    mLastItems = menu.GetItems();
    mLastPoint = globalPoint;
    mOpen = &menu;
    mChoice = 0;
    mDone = false;
    EventLoop::Get().RunModal([this] { return mDone; });
    mOpen = nullptr;
    return mDone ? mChoice : std::int16_t(0);
}

bool CHeadlessContextMenu::ChooseItem(std::int16_t index)
{
    const SMenuCommandItem* item = mOpen != nullptr ? mOpen->GetItem(index) : nullptr;
    if (item == nullptr || item->separator || !item->enabled || item->submenuID != 0) {
        return false;
    }
    mChoice = index;
    mDone = true;
    return true;
}

bool CHeadlessContextMenu::ChooseCommand(CommandT command)
{
    return mOpen != nullptr && ChooseItem(mOpen->IndexFromCommand(command));
}

void CHeadlessContextMenu::Cancel()
{
    if (mOpen != nullptr) {
        mChoice = 0;
        mDone = true;
    }
}

std::vector<std::string> CHeadlessContextMenu::GetLastTexts() const
{
    std::vector<std::string> texts;
    for (const SMenuCommandItem& item : mLastItems) {
        texts.push_back(item.separator ? std::string("-") : item.text);
    }
    return texts;
}

void CHeadlessContextMenu::Reset()
{
    mOpen = nullptr;
    mChoice = 0;
    mDone = false;
    mLastItems.clear();
    mLastPoint = SPoint32{};
    mPopUps = 0;
}
