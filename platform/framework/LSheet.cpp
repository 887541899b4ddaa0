/*
 * Centres a dialog on its parent window when shown; the parent is a plain pointer that isn't
 * deleted here.
 */
#include "platform/framework/LSheet.h"

#include "platform/framework/URect32.h"

LSheet::LSheet(const SWindowInfo& info, const SDialogBoxInfo& dialogInfo, LCommander* superCommander,
               LWindow* parentWindow)
    : LDialogBox(info, dialogInfo, superCommander), mParent(parentWindow)
{
}

LSheet::~LSheet() = default;

void LSheet::ShowOverParent()
{
    if (mParent != nullptr) {
        SRect32 parent = mParent->GetGlobalBounds();
        SRect32 bounds = GetGlobalBounds();
        // A sheet 400 wide over a parent 600 wide at 100 goes to 200.
        std::int32_t left = parent.left + (parent.Width() - bounds.Width()) / 2;
        DoSetPosition(SPoint32{left, parent.top});
    }
    Show();
    Select();
}
