#pragma once

#include "platform/framework/LDialogBox.h"

// A dialog attached to a document window: modal to that window only (the parent takes no
// clicks while the sheet is up; other windows do). Shown over the parent's top edge,
// centred on it.
class LSheet : public LDialogBox
{
public:
    LSheet(const SWindowInfo& info, const SDialogBoxInfo& dialogInfo, LCommander* superCommander,
           LWindow* parentWindow);
    ~LSheet() override;

    LWindow* GetParentWindow() const { return mParent; }
    // Places the sheet over its parent's top edge, centred, and shows it.
    void ShowOverParent();

private:
    LWindow* mParent;
};
