/*
 * Serves one row of the comparison list: it answers the list's requests for cell text and icons,
 * and fills the shared detail panes when the row is chosen. The constructor works out the icons
 * and the sort keys once from the record, and GetSetData hands out the stored icons.
 * ItemNotification leads to ShowDetails, which writes to panes that all rows of a list share, so
 * the last chosen row determines what they show. Either element of a record can be null.
 */
#include "editor/dialogs/Comparison/CCompDataItem.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/dialogs/KitbenchDialogIds.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LPane.h"
#include "platform/framework/LView.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "ui/canvas/Info/CCIGPane.h"

#include <QCollator>
#include <QLocale>
#include <QString>

namespace
{
// Mac Roman's bullet.
constexpr char kBullet = char(0xA5);

// One collator serves all rows, because sort keys can only be compared when they come from the
// same collator. It is built on first use with the default locale of that moment.
const QCollator& Collator()
{
    static const QCollator collator{QLocale()};
    return collator;
}

// A null element leaves the key at its defaults. The length counts the Mac Roman bytes of the
// name, while the collation key needs Unicode and so goes through UTF-8.
CCompDataItem::SNameKey KeyOf(const CCompositeItemGeometry* element)
{
    CCompDataItem::SNameKey key;
    if (element != nullptr) {
        key.present = true;
        key.length = element->GetName().size();
        key.collation = Collator().sortKey(QString::fromStdString(MacRoman::ToUtf8(element->GetName())));
    }
    return key;
}

std::filesystem::path Icon(const char* name)
{
    return Program::BundleDir() / "Icons" / name;
}
} // namespace

CCompDataItem::CCompDataItem(std::int32_t rowNumber, const CCIGCompRes& record, LPane* resultsText, LPane* description,
                             CCIGPane* currentPreview, CCIGPane* comparedPreview, std::int32_t* detailLines)
    : mRecord(record), mRowNumber(rowNumber), mComparedPreview(comparedPreview), mCurrentPreview(currentPreview),
      mResultsText(resultsText), mDescription(description), mDetailLines(detailLines),
      mCurrentKey(KeyOf(record.currentCIG)), mComparedKey(KeyOf(record.comparedCIG))
{
    // Kept in the row so that GetSetData need not build the paths again for each request.
    GetDefaultIcon(&mCurrentIcon, kColumnCurrent);
    GetDefaultIcon(&mComparedIcon, kColumnCompared);
}

std::filesystem::path CCompDataItem::IdenticalIcon()
{
    return Icon("CompIdentical.png");
}

std::filesystem::path CCompDataItem::OneSideIcon()
{
    return Icon("CompOneSide.png");
}

std::filesystem::path CCompDataItem::DifferentIcon()
{
    return Icon("CompDifferent.png");
}

// A null target is the only failure the return value reports. An unsupported comparison result
// shows an alert, leaves the icon empty and still returns 0. Any property other than
// kColumnCurrent is treated as the compared column.
std::int32_t CCompDataItem::GetDefaultIcon(std::filesystem::path* icon, DataBrowserPropertyID property) const
{
    if (icon == nullptr) {
        return -50;
    }
    // Cleared first, so the column on the side without an element ends up with an empty path.
    icon->clear();
    const bool current = property == kColumnCurrent;
    switch (mRecord.result) {
    case CCIGCompRes::kIdentical:
        *icon = IdenticalIcon();
        break;
    case CCIGCompRes::kOnlyInCurrent:
        if (current) {
            *icon = OneSideIcon();
        }
        break;
    case CCIGCompRes::kOnlyInCompared:
        if (!current) {
            *icon = OneSideIcon();
        }
        break;
    case CCIGCompRes::kDifferent:
        *icon = DifferentIcon();
        break;
    default:
        VKUAlerts::ShowInternalError(VKUStr::Format("Unsupported comparison result (%d)", int(mRecord.result)));
        break;
    }
    return 0;
}

// The current element's name comes first. GetSetData uses this for both columns, so a record with
// two elements shows the same name in each.
std::string CCompDataItem::GetName() const
{
    if (mRecord.currentCIG != nullptr) {
        return mRecord.currentCIG->GetName();
    }
    if (mRecord.comparedCIG != nullptr) {
        return mRecord.comparedCIG->GetName();
    }
    return VKUStr::GetCStrFromIndString(txt_HeaderRowName);
}

std::int32_t CCompDataItem::GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue)
{
    // The cells are read-only, so every attempt to write is refused.
    if (setValue) {
        return errDataBrowserPropertyNotSupported;
    }
    switch (property) {
    case kDataBrowserItemIsActiveProperty:
    case kDataBrowserItemIsSelectableProperty:
    case kDataBrowserItemIsEditableProperty:
        data.boolean = true;
        return kDataBrowserNoErr;
    case kColumnIndex:
        data.text = std::to_string(mRowNumber);
        return kDataBrowserNoErr;
    case kColumnCurrent:
    case kColumnCompared: {
        const bool current = property == kColumnCurrent;
        const SInt32 kind = mRecord.result;
        // A record found on one side only leaves the other cell blank: with kOnlyInCompared the
        // current column gets an empty text and the compared column the name.
        const bool shows = kind == CCIGCompRes::kIdentical || kind == CCIGCompRes::kDifferent ||
                           kind == (current ? CCIGCompRes::kOnlyInCurrent : CCIGCompRes::kOnlyInCompared);
        data.text = shows ? GetName() : std::string();
        data.icon = current ? mCurrentIcon : mComparedIcon;
        return kDataBrowserNoErr;
    }
    default:
        return errDataBrowserPropertyNotSupported;
    }
}

void CCompDataItem::ItemNotification(DataBrowserItemNotification message)
{
    // Other notifications change nothing, so the details stay in place when the row is deselected.
    if (message == kDataBrowserItemSelected || message == kDataBrowserItemDoubleClicked) {
        ShowDetails();
    }
}

// One bulleted line per difference in Mac Roman, each ended by a carriage return, the last one
// too. No differences give an empty text.
std::string CCompDataItem::GetResultsText() const
{
    std::string text;
    for (const std::string& difference : mRecord.differences) {
        text += kBullet;
        text += ' ';
        text += difference;
        text += '\r';
    }
    return text;
}

// Each target may be null and is then passed over on its own, without affecting the others.
void CCompDataItem::ShowDetails()
{
    const auto lines = std::int32_t(mRecord.differences.size());
    if (mResultsText != nullptr) {
        mResultsText->SetDescriptor(GetResultsText());
        // The height follows the number of differences: three give 3 * kLineHeight +
        // kResultsMargin, none just the margin. A difference that wraps still counts as one line.
        mResultsText->ResizeFrameTo(mResultsText->GetFrameSize().width, kLineHeight * lines + kResultsMargin, true);
        mResultsText->Refresh();
    }
    if (mDescription != nullptr) {
        const CCompositeItemGeometry* element =
            mRecord.currentCIG != nullptr ? mRecord.currentCIG : mRecord.comparedCIG;
        mDescription->SetDescriptor(element != nullptr ? element->GetDescription() : std::string());
        mDescription->Refresh();
        if (LView* super = mDescription->GetSuperView()) {
            super->Refresh();
        }
    }
    if (mCurrentPreview != nullptr) {
        // Called for a null element too; skipping it would leave the previous row's element in the
        // preview.
        mCurrentPreview->Configure(mRecord.currentCIG, true, false, false, kPreviewTrackStyle);
        mCurrentPreview->Refresh();
    }
    if (mComparedPreview != nullptr) {
        mComparedPreview->Configure(mRecord.comparedCIG, true, false, false, kPreviewTrackStyle);
        mComparedPreview->Refresh();
    }
    // Hands the line count back to the owner of the list through the pointer given to
    // AddComparisonResults.
    if (mDetailLines != nullptr) {
        *mDetailLines = lines;
    }
}
