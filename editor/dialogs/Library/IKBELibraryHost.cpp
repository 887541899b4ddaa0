/*
 * The default host's work on the shared editing state in CGlobalEdData: the modified flag, the
 * active element with its component and point, and file names for display. Deletion selects
 * through the virtual SelectElement, so an installed host that overrides it takes part.
 */
#include "editor/dialogs/Library/IKBELibraryHost.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "platform/system/MacRoman.h"

#include <algorithm>

void IKBELibraryHost::SetModified(bool modified)
{
    CGlobalEdData::gdModified = modified;
}

void IKBELibraryHost::SelectElement(CCompositeItemGeometry* element)
{
    CGlobalEdData::gdActiveCIG = element;
    CGlobalEdData::gdActiveBIG = element ? element->GetBIGAtIndex(0) : nullptr;
    CGlobalEdData::gdSelectedPoint = 0;
}

bool IKBELibraryHost::DeleteActiveElement(bool)
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    CCompositeItemGeometry* element = CGlobalEdData::gdActiveCIG;
    if (!library || !element) {
        return false;
    }
    const auto& elements = library->GetElements();
    std::size_t index = 0;
    while (index < elements.size() && elements[index].get() != element) {
        ++index;
    }
    // The selection is cleared before Remove, so the shared pointers do not refer to an element
    // that is gone.
    SelectElement(nullptr);
    library->Remove(element);
    // The reference follows the live list, now one shorter. The element that moved into the gap is
    // selected, or else the new last one: deleting index 4 of 5 gives min(4, 3) = 3.
    if (!elements.empty()) {
        SelectElement(elements[std::min(index, elements.size() - 1)].get());
    }
    return true;
}

std::string IKBELibraryHost::FormatFileName(const std::filesystem::path& file) const
{
    if (CGlobalEdData::gdPrefs != nullptr && CGlobalEdData::gdPrefs->fullPaths) {
        return MacRoman::FromUtf8(file.string());
    }
    return "\"" + MacRoman::FromUtf8(file.filename().string()) + "\"";
}
