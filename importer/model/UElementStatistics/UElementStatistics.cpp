/*
 * Builds a search text in two passes over the elements, so all library entries precede all texts.
 * Null panes and panes without an element are skipped in both passes.
 */
#include "importer/model/UElementStatistics/UElementStatistics.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"

#include <algorithm>

namespace Importer
{
std::string UElementStatistics::GetContentSummaryAsString(const std::vector<CDDItem*>& elements)
{
    std::string summary;
    // The libraries seen so far; a layout uses a few, so a list beats a map.
    std::vector<const std::string*> libraries;
    for (const CDDItem* pane : elements) {
        const CCompositeItemGeometry* e = pane ? pane->GetElement() : nullptr;
        if (!e || UElementInspector::IsGenericElement(e)) {
            continue;
        }
        const std::string& library = e->GetRailsetName();
        // The list holds pointers, so the strings themselves are compared. Two pieces named 1 and
        // 2 from library A add only "A 1, ".
        if (std::none_of(libraries.begin(), libraries.end(),
                         [&](const std::string* seen) { return *seen == library; })) {
            libraries.push_back(&library);
            summary += library + ' ' + e->GetName() + ", ";
        }
    }
    for (const CDDItem* pane : elements) {
        const CCompositeItemGeometry* e = pane ? pane->GetElement() : nullptr;
        // An element counts as text only if its first geometry is a CTextBIG; a null geometry
        // fails the cast harmlessly.
        if (const auto* text = e ? dynamic_cast<const CTextBIG*>(e->GetBIGAtIndex(0)) : nullptr) {
            summary += text->GetText() + ", ";
        }
    }
    return summary;
}
} // namespace Importer
