#pragma once

#include "platform/framework/LDataBrowser.h"
#include "ui/toolkit/lists/CSimpleListItem.h"

#include <cstdint>
#include <memory>
#include <vector>

// A one-column list of one string list of the language file, as a two-level outline:
// entries that begin with "-" are group headings, the entries after a heading are its
// items. An item's id is its running number among the non-heading entries (from 1); the
// rows keep the string list's order.
class CSimpleListControl : public LDataBrowser
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("SmLs");

    CSimpleListControl(const SPaneInfo& paneInfo, std::int16_t stringListID, LCommander* superCommander = nullptr);

    // Sets up the comparator, the column and the looks, then fills the list selecting its
    // first item. Run once the control is made.
    void FinishCreateSelf();
    // Fills the list from the string list; the first item is selected when asked.
    void CreateItemList(bool selectFirst);

    std::int16_t GetStringListID() const { return mStringListID; }

    // The browser's keys (navigation, type-selection) are handled here; Enter, and the
    // keys the browser does not take, go on (to a dialog's default and cancel buttons).
    bool HandleKeyPress(const EventRecord& keyEvent) override;

private:
    std::int16_t mStringListID;
    // The entries as the string list gives them: each heading's children, shown as copies.
    std::vector<std::unique_ptr<CSimpleListItem>> mEntries;
};
