/*
 * Builds a two-level outline from a string list and puts it into a one-column browser without a
 * header. FinishCreateSelf sets the comparator, column and looks first, then CreateItemList adds a
 * row for each heading and keeps the plain entries in mEntries, off the list. Opening a heading
 * makes it add copies of its entries, so the first selection has to go through OpenContainer.
 */
#include "ui/toolkit/lists/CSimpleListControl.h"

#include "foundation/CErr/CErr.h"
#include "platform/system/CLanguageResources.h"
#include "ui/toolkit/lists/CSimpleListComparator.h"
#include "ui/toolkit/lists/CSimpleListItem.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace
{
SDataBrowserInfo SimpleListInfo()
{
    SDataBrowserInfo info;
    info.selectionFlags = kDataBrowserSelectOnlyOne;
    info.hasHeader = false;
    return info;
}
} // namespace

CSimpleListControl::CSimpleListControl(const SPaneInfo& paneInfo, std::int16_t stringListID, LCommander* superCommander)
    : LDataBrowser(paneInfo, SimpleListInfo(), superCommander), mStringListID(stringListID)
{
}

void CSimpleListControl::FinishCreateSelf()
{
    auto comparator = std::make_unique<CSimpleListComparator>();
    CErr::CheckNull(comparator.get(), __PRETTY_FUNCTION__, "Failed to create a CSimpleListComparator instance");
    comparator->SetSortProperty(kSimpleListTextProperty);
    SetComparator(std::move(comparator));

    SDataBrowserColumn column;
    // The same property names the column, the sort column and the text that
    // CSimpleListItem::GetSetData answers.
    column.property = kSimpleListTextProperty;
    column.type = kDataBrowserTextType;
    column.flags = kDataBrowserDefaultPropertyFlags;
    // The whole width but the frame's and a scroll bar's: the rows never scroll sideways.
    column.width = std::max<std::int32_t>(GetFrameSize().width - kFrameAndScrollBarWidth, 1);
    AddColumn(column);
    SetSortProperty(kSimpleListTextProperty);
    SetTableViewHiliteStyle(kDataBrowserTableViewFillHilite);
    ChangeAttributes(0, kDataBrowserAttributeListViewAlternatingRowColors);

    CreateItemList(true);
}

void CSimpleListControl::CreateItemList(bool selectFirst)
{
    std::shared_ptr<const CLanguageResources> resources = CLanguageResources::Current();
    CSimpleListItem* heading = nullptr;
    CSimpleListItem* first = nullptr;
    // Entries "-A", "x", "y", "-B", "z" give headings A and B, and x, y, z the ids 1, 2 and 3;
    // headings use no number.
    std::int32_t nextID = 1;
    // The list ends at its first missing or empty entry.
    for (int index = 1; index <= 0x7FFF; ++index) {
        std::optional<std::string> entry = resources->GetString(mStringListID, index);
        if (!entry || entry->empty()) {
            break;
        }
        if (entry->front() == '-') {
            auto item = std::make_unique<CSimpleListItem>(CSimpleListItem::kHeadingID, entry->substr(1), true);
            CErr::CheckNull(item.get(), __PRETTY_FUNCTION__, "Failed to create new CSimpleListItem instance");
            // Taken before the move, which leaves item null.
            heading = item.get();
            AddItem(std::move(item));
            continue;
        }
        // An entry ahead of the first heading has no parent and is reported here.
        CErr::CheckNull(heading, __PRETTY_FUNCTION__, "No parent node given");
        auto item = std::make_unique<CSimpleListItem>(nextID++, *entry, false);
        CErr::CheckNull(item.get(), __PRETTY_FUNCTION__, "Failed to create new CSimpleListItem instance");
        // The heading holds a bare pointer; it stays good as mEntries grows because only the
        // unique_ptr moves, not the item.
        heading->AddChild(item.get());
        if (first == nullptr) {
            first = item.get();
        }
        // The heading keeps the entry as its child; the list shows copies of its children
        // once the heading is opened.
        mEntries.push_back(std::move(item));
    }
    if (selectFirst && first != nullptr) {
        // Selecting shows the row: its heading opens and adds the copies.
        for (LDataBrowserItem* row : GetItems()) {
            auto* item = static_cast<CSimpleListItem*>(row);
            // Headings without entries are passed over, so the match is the heading of the first
            // real entry. Opening can add rows to the list, and the break leaves the loop before
            // it goes on over them.
            if (!item->GetChildren().empty() && item->GetChildren().front() == first) {
                OpenContainer(item);
                if (!item->GetSubItems().empty()) {
                    SelectItem(item->GetSubItems().front());
                }
                break;
            }
        }
    }
}

bool CSimpleListControl::HandleKeyPress(const EventRecord& keyEvent)
{
    // Calls LCommander's version directly, so the browser does not see this key.
    if (CharCodeOf(keyEvent) == char_Enter) {
        return LCommander::HandleKeyPress(keyEvent);
    }
    return LDataBrowser::HandleKeyPress(keyEvent);
}
