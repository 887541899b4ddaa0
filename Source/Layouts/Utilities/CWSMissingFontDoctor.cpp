#include "Source/Layouts/Utilities/CWSMissingFontDoctor.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>

namespace
{
// The longest message the alert shows; lines that would not fit are left out.
constexpr std::size_t kMaxMessage = 2047;
// How far inside the worksheet's edge a moved text is put, millimetres.
constexpr double kEdgeInset = 5.0;
} // namespace

CWSMissingFontDoctor::CWSMissingFontDoctor(const std::vector<CDDItem*>& elements, CWorksheetStatistics* statistics)
    : mStatistics(statistics)
{
    std::vector<CDDItem*> texts;
    UItemVecOperations::GetAllTextElements(elements, texts);
    mTextElements = static_cast<int>(texts.size());
    for (CDDItem* item : texts) {
        CBasicItemGeometry* component = item->GetElement()->GetBIGAtIndex(0);
        auto* text = dynamic_cast<CTextBIG*>(component);
        if (!text) {
            VKUAlerts::ShowInternalError(VKUStr::Format("Text element expected, element type %d found.",
                                                        component ? static_cast<int>(component->GetType()) : 0));
            continue;
        }
        if (!text->CheckFont() &&
            std::find(mMissingFonts.begin(), mMissingFonts.end(), text->GetFontName()) == mMissingFonts.end()) {
            mMissingFonts.push_back(text->GetFontName());
        }
    }
    if (mMissingFonts.empty()) {
        return;
    }
    ReportMissingFonts();
    for (CDDItem* item : texts) {
        if (!item->IsInsideWorksheet() && Reposition(item)) {
            ++mMovedTexts;
        }
    }
    if (mMovedTexts > 0 || mRemovedTexts > 0) {
        VKUAlerts::ShowAlertStr(kTextsMovedTitle, kTextsMovedText, mTextElements, mMovedTexts, mRemovedTexts);
    }
}

CWSMissingFontDoctor::~CWSMissingFontDoctor() = default;

void CWSMissingFontDoctor::ReportMissingFonts() const
{
    std::string message = VKUStr::GetCStrFromIndString(kMissingFontsText);
    for (const std::string& font : mMissingFonts) {
        const std::string line = " - " + font + "\n";
        if (message.size() + line.size() <= kMaxMessage) {
            message += line;
        }
    }
    const std::string closing = VKUStr::GetCStrFromIndString(kSubstituteFontText);
    if (message.size() + closing.size() <= kMaxMessage) {
        message += closing;
    }
    const std::string title = VKUStr::GetCStrFromIndString(kMissingFontsTitle);
    VKUAlerts::ShowAlert(title.c_str(), "%s", message.c_str());
}

bool CWSMissingFontDoctor::Reposition(CDDItem* item)
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    if (!worksheet) {
        return false;
    }
    const DRect& extent = worksheet->GetExtent();
    CCompositeItemGeometry* element = item->GetElement();
    DRect box;
    element->CalcBoundingBox(box, 1.0);
    CPoint p = element->GetPosition();
    // Left of the right edge when it sticks out there; at the left edge when it is wider than
    // the worksheet (it keeps its size: the width is the substitute's, not the font's).
    if (!CDDItem::FitsAtTopEdge(p, box)) {
        p.x = std::max(extent.right - (box.right - box.left) - kEdgeInset, extent.left + kEdgeInset) - box.left;
    }
    if (!CDDItem::FitsAtLeftEdge(p, box)) {
        p.y = std::max(extent.bottom - (box.bottom - box.top) - kEdgeInset, extent.top + kEdgeInset) - box.top;
    }
    // Mode 1: a text still wider than the worksheet is placed all the same.
    return item->MoveTo(p.x, p.y, true, 1);
}
