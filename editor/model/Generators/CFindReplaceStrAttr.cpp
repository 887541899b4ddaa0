/*
 * Replaces a search text in the names, descriptions or manufacturers of the open library's
 * elements and reports how many replacements were made. Apply limits the entered values, keeps
 * them in the shared instance and hands them to the worker method, which walks the elements, adds
 * up the counts, marks the library data as modified and shows the summary.
 */
#include "editor/model/Generators/CFindReplaceStrAttr.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/Generators/UGeneratorSupport.h"
#include "editor/model/KitbenchModelIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/TNeverDestroyed.h"

#include <algorithm>

namespace
{
// Replaces in a copy of the text; a text that changed goes back cut to its length. A text
// without a match is left as it is, so a find and replace never shortens it.
template <class Getter, class Setter>
int ReplaceIn(CCompositeItemGeometry& element, Getter get, Setter set, std::size_t length, const std::string& search,
              const std::string& replacement, bool ignoreCase)
{
    // The count is taken before the text is cut, so a replacement that falls beyond the length
    // limit is still counted.
    std::string text = (element.*get)();
    const int count = VKUStr::ReplaceStrings(text, search, replacement, ignoreCase);
    if (count > 0) {
        (element.*set)(text.substr(0, length));
    }
    return count;
}
} // namespace

CFindReplaceStrAttr& CFindReplaceStrAttr::Instance()
{
    static TNeverDestroyed<CFindReplaceStrAttr> instance;
    return *instance;
}

bool CFindReplaceStrAttr::CanRun()
{
    return CGlobalEdData::gdRailSet != nullptr;
}

bool CFindReplaceStrAttr::Apply(const tValues& entered)
{
    if (!CanRun()) {
        return false;
    }
    // The whole set is copied first to take over the remaining fields, then the limited ones are
    // overwritten. The values stay stored even if nothing is found.
    mValues = entered;
    mValues.search = entered.search.substr(0, kMaxTextLength);
    mValues.replacement = entered.replacement.substr(0, kMaxTextLength);
    // Only the upper end is limited. A smaller value that matches none of the choices selects no
    // field, and the summary then reports 0.
    mValues.choice = std::min<SInt32>(entered.choice, kFRAll);
    return SearchReplaceStringAttribute(mValues.search, mValues.replacement, mValues.ignoreCase, mValues.choice);
}

bool CFindReplaceStrAttr::SearchReplaceStringAttribute(const std::string& search, const std::string& replacement,
                                                       bool ignoreCase, SInt32 choice)
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    if (!library) {
        return false;
    }
    const bool names = choice == kFRNames || choice == kFRAll;
    const bool descriptions = choice == kFRDescriptions || choice == kFRAll;
    const bool manufacturers = choice == kFRManufacturers || choice == kFRAll;
    int total = 0;
    int nth = 0;
    for (const auto& element : library->GetElements()) {
        ++nth;
        CErr::CheckNull(element.get(), __PRETTY_FUNCTION__, VKUStr::Format("Failed to fetch %d item", nth).c_str());
        CCompositeItemGeometry& e = *element;
        if (names) {
            // The total counts replacements, not elements: two matches in a name and one in the
            // description add 3.
            total += ReplaceIn(e, &CCompositeItemGeometry::GetName, &CCompositeItemGeometry::SetName, kNameLength,
                               search, replacement, ignoreCase);
        }
        if (descriptions) {
            total += ReplaceIn(e, &CCompositeItemGeometry::GetDescription, &CCompositeItemGeometry::SetDescription,
                               kDescriptionLength, search, replacement, ignoreCase);
        }
        if (manufacturers) {
            total += ReplaceIn(e, &CCompositeItemGeometry::GetManufacturer, &CCompositeItemGeometry::SetManufacturer,
                               kManufacturerLength, search, replacement, ignoreCase);
        }
    }
    // The flag is only ever set here, so a search without a match does not clear earlier unsaved
    // changes.
    if (total > 0) {
        CGlobalEdData::gdModified = true;
    }
    // The summary also appears when the total is 0.
    VKUAlerts::ShowAlertStr(txt_FindReplaceSummaryTitle,
                            VKUStr::ForCount(txt_FindReplaceSummary, txt_FindReplaceSummaryOne, total), total,
                            search.c_str());
    return total > 0;
}
