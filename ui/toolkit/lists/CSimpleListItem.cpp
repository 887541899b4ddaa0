/*
 * Holds the text and id of one row and answers the browser's questions about it. A heading gathers
 * bare pointers through AddChild; when the browser reports it opened, ItemNotification calls
 * PopulateContainer, which hands the browser fresh copies as sub-rows. The entries themselves stay
 * with their owner.
 */
#include "ui/toolkit/lists/CSimpleListItem.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/LDataBrowser.h"

#include <memory>

namespace
{
constexpr std::size_t kMaxTextLength = 255;

// Starts at 1 and goes up for copies too, so an entry and its copy share an id but not a serial
// number.
std::uint32_t NextSerialNumber()
{
    static std::uint32_t counter = 0;
    return ++counter;
}
} // namespace

CSimpleListItem::CSimpleListItem(std::int32_t itemID, const std::string& macRomanText, bool isContainer)
    : mItemID(itemID), mText(macRomanText.substr(0, kMaxTextLength)), mIsContainer(isContainer),
      mSerialNumber(NextSerialNumber())
{
}

// mChildren is left out of the initialisers and starts empty.
CSimpleListItem::CSimpleListItem(const CSimpleListItem& other)
    : LDataBrowserItem(other), mItemID(other.mItemID), mText(other.mText), mIsContainer(other.mIsContainer),
      mSerialNumber(NextSerialNumber())
{
}

void CSimpleListItem::AddChild(CSimpleListItem* child)
{
    mChildren.push_back(child);
}

void CSimpleListItem::PopulateContainer()
{
    LDataBrowser* browser = GetOwnerBrowser();
    // Opened again after a close: its rows are still there.
    if (browser == nullptr || !GetSubItems().empty()) {
        return;
    }
    for (const CSimpleListItem* child : mChildren) {
        // The browser takes over what it is given, so it gets a copy and the child stays where it
        // is.
        auto copy = std::make_unique<CSimpleListItem>(*child);
        CErr::CheckNull(copy.get(), __PRETTY_FUNCTION__, "Could not create new child node instance");
        browser->AddItem(std::move(copy), this);
    }
}

std::int32_t CSimpleListItem::GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue)
{
    // Rows are read-only: a write is refused before the property is looked at.
    if (setValue) {
        return errDataBrowserPropertyNotSupported;
    }
    switch (property) {
    case kSimpleListTextProperty:
        data.text = mText;
        return kDataBrowserNoErr;
    case kDataBrowserItemIsContainerProperty:
        data.boolean = mIsContainer;
        return kDataBrowserNoErr;
    case kDataBrowserItemIsActiveProperty:
    case kDataBrowserItemIsSelectableProperty:
        data.boolean = true;
        return kDataBrowserNoErr;
    case kDataBrowserItemIsEditableProperty:
    case kDataBrowserContainerIsSortableProperty:
        data.boolean = false;
        return kDataBrowserNoErr;
    default:
        return errDataBrowserPropertyNotSupported;
    }
}

void CSimpleListItem::ItemNotification(DataBrowserItemNotification message)
{
    switch (message) {
    case kDataBrowserContainerOpened:
        PopulateContainer();
        break;
    // Handled by doing nothing, so this message does not reach the base class.
    case kDataBrowserItemSelected:
        break;
    default:
        LDataBrowserItem::ItemNotification(message);
        break;
    }
}
