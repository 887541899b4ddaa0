// The main window's element operations: new, duplicate, delete, select, rename.
#include "editor/windows/CKBEMainWindow.h"

#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/model/UKBELibraryOps.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/windows/KitbenchWindowIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LWindow.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <memory>

namespace
{
// Adds, copies, removes, selects and renames the elements of the open library, which owns them
// through unique_ptr; the active element is a raw pointer to one of them. Creating and duplicating
// finish the element, move it into the library, make it active and only then rebuild the element
// list, select the new row, and update the component list and displays. Deleting goes the other
// way and clears the active pointers before the library destroys the object. The component list is
// told of a change before a row in it is selected, because its rows belong to the active element.
std::unique_ptr<CCompositeItemGeometry> NewElement(const CCompositeItemGeometry* source)
{
    auto element =
        source ? std::make_unique<CCompositeItemGeometry>(source) : std::make_unique<CCompositeItemGeometry>();
    CErr::CheckNull(element.get(), __PRETTY_FUNCTION__, "CCompositeItemGeometry couldn't be created");
    return element;
}
} // namespace

void CKBEMainWindow::CreateNewElement(SInt32 type, const std::string& defaultName)
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    if (library == nullptr) {
        return;
    }
    auto first = NewElement(nullptr);
    first->SetName(UKBELibraryOps::GetFreeElementName(*library, defaultName));
    if (CGlobalEdData::gdOptUseLMF) {
        first->SetManufacturer(LastManufacturer().substr(0, kMaxManufacturerLength));
    }
    first->SetRailsetName(library->GetName());
    first->SetModelScale(library->GetModelScale());
    // Copied before any component is appended, so the second element starts with the same name,
    // manufacturer and scale but without components.
    auto second = NewElement(first.get());
    bool wantSecond = false;
    switch (type) {
    case kNewStraight:
        AppendStraightComponent(*first, false);
        break;
    case kNewCurve:
        AppendCurvedComponent(*first, false);
        break;
    case kNewCircle:
        AppendCircleComponent(*first, false);
        break;
    case kNewPolygon:
    case kNewCrossing:
    case kNewTurnout:
    case kNewThreeWayTurnout:
    case kNewCurvedTurnout:
    case kNewTurntable:
    case kNewTransferTable:
        // The generator fills one or both elements. Without one, or when it returns false, both
        // are destroyed on return and the library stays unchanged.
        if (!mHooks.runGenerator || !mHooks.runGenerator(type, *first, *second, wantSecond)) {
            return;
        }
        // A second element is accepted only for these two turnout kinds, whatever the generator
        // asks for.
        wantSecond = wantSecond && (type == kNewTurnout || type == kNewCurvedTurnout);
        break;
    default:
        VKUAlerts::ShowInternalError(VKUStr::Format("Component type %04d is unsupported", static_cast<int>(type)));
        break;
    }
    // The pointer is taken before the move empties first. It stays valid afterwards, because the
    // library's list holds the pointer and the element itself does not move in memory.
    CCompositeItemGeometry* made = first.get();
    library->GiveLibraryWidths(*first);
    first->AlignComponentsLeftTop(nullptr);
    library->GetElements().push_back(std::move(first));
    // The second element is added after the first but not selected. If it is not wanted, it is
    // destroyed when the method returns.
    if (wantSecond) {
        library->GiveLibraryWidths(*second);
        second->AlignComponentsLeftTop(nullptr);
        library->GetElements().push_back(std::move(second));
    }
    CGlobalEdData::gdActiveCIG = made;
    RebuildElementList();
    mItemList->SelectElement(made);
    mCompList->ItemHasChanged();
    if (made->GetNumberOfBIGs() > 0) {
        mCompList->SelectComponentAtIndex(0);
    }
    UpdateAllDisplays();
    SetModified();
    UpdateCommandStatus();
}

void CKBEMainWindow::DuplicateActiveElement()
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    CCompositeItemGeometry* active = CGlobalEdData::gdActiveCIG;
    if (library == nullptr || active == nullptr) {
        return;
    }
    auto copy = NewElement(active);
    // The prefix can push a long name over the limit, so the finished text is cut rather than the
    // original name.
    copy->SetName(VKUStr::Format("Copy Of %s", active->GetName().c_str()).substr(0, UKBELibraryOps::kMaxNameLength));
    CCompositeItemGeometry* made = copy.get();
    library->GetElements().push_back(std::move(copy));
    CGlobalEdData::gdActiveCIG = made;
    RebuildElementList();
    mItemList->SelectElement(made);
    mCompList->ItemHasChanged();
    if (made->GetNumberOfBIGs() > 0) {
        mCompList->SelectComponentAtIndex(0);
    }
    UpdateAllDisplays();
    SetModified();
}

// DeleteActiveComponent passes true after removing an element's last component, as the user has
// then already dealt with that question.
void CKBEMainWindow::DeleteActiveElement(bool withoutConfirmation)
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    CCompositeItemGeometry* active = CGlobalEdData::gdActiveCIG;
    if (library == nullptr || active == nullptr) {
        return;
    }
    const bool ask =
        !withoutConfirmation && !(CGlobalEdData::gdPrefs && CGlobalEdData::gdPrefs->noDeletionConfirmation);
    if (ask && !VKUAlerts::AskOKCancelStr(txt_DeleteElementTitle, txt_DeleteElement, active->GetName().c_str())) {
        return;
    }
    // Both shared pointers are cleared before the removal, so the refreshes below cannot reach the
    // destroyed element. The local copy still tells the library which one to remove.
    CGlobalEdData::gdActiveBIG = nullptr;
    CGlobalEdData::gdActiveCIG = nullptr;
    library->Remove(active);
    RebuildElementList();
    mCompList->ItemHasChanged();
    UpdateAllDisplays();
    SetModified();
    UpdateCommandStatus();
}

void CKBEMainWindow::SetActiveElement(CCompositeItemGeometry* element)
{
    // The element being left is aligned first, which tidies up edits that moved its components
    // without aligning them. An empty one has nothing to align.
    if (CGlobalEdData::gdActiveCIG != nullptr && CGlobalEdData::gdActiveCIG->GetNumberOfBIGs() > 0) {
        CGlobalEdData::gdActiveCIG->AlignComponentsLeftTop(nullptr);
    }
    CGlobalEdData::gdActiveCIG = element;
    // A caller that made the element active without the list (opening a library) finds it
    // selected there too.
    if (element != nullptr && element != mItemList->GetSelectedElement() && CGlobalEdData::gdRailSet != nullptr) {
        const auto& elements = CGlobalEdData::gdRailSet->GetElements();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].get() == element) {
                mItemList->SelectElementAtIndex(static_cast<std::int32_t>(i));
                break;
            }
        }
    }
    mCompList->ItemHasChanged();
    if (element != nullptr && element->GetNumberOfBIGs() > 0) {
        mCompList->SelectComponentAtIndex(0);
    }
    UpdateAllDisplays();
    UpdateCommandStatus();
}

void CKBEMainWindow::SelectNextElement()
{
    mItemList->SelectNext();
    RefreshViews();
}

void CKBEMainWindow::SelectPreviousElement()
{
    mItemList->SelectPrevious();
    RefreshViews();
}

void CKBEMainWindow::RebuildElementList()
{
    mItemList->ItemHasChanged(false);
}

void CKBEMainWindow::SetElementName()
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    CCompositeItemGeometry* active = CGlobalEdData::gdActiveCIG;
    if (library == nullptr || active == nullptr) {
        return;
    }
    const std::string text = VKUPP::GetLEditTextValue(&mWindow, pane_ElementName);
    // The uniqueness check counts the element itself: its own name would come back starred.
    if (text == active->GetName()) {
        return;
    }
    bool changed = false;
    const std::string unique = UKBELibraryOps::GetUniqueElementName(*library, text, changed);
    active->SetName(unique);
    // The name may have been altered to make it unique, and the field must then show the stored
    // name instead of the typed one.
    if (changed) {
        VKUPP::SetLEditTextValue(&mWindow, pane_ElementName, active->GetName());
    }
    mItemList->Refresh();
    SetModified();
}

void CKBEMainWindow::SetElementDescription()
{
    CCompositeItemGeometry* active = CGlobalEdData::gdActiveCIG;
    if (active == nullptr) {
        return;
    }
    active->SetDescription(
        VKUPP::GetLEditTextValue(&mWindow, pane_ElementDescription).substr(0, kMaxDescriptionLength));
    mItemList->Refresh();
    SetModified();
}

bool CKBEMainWindow::ActiveElementHasFlexTrack()
{
    return CGlobalEdData::gdActiveCIG != nullptr && CGlobalEdData::gdActiveCIG->HasFlexTrack();
}

void CKBEMainWindow::MoveSelectedElement(SInt32 mode)
{
    CRailSet* library = CGlobalEdData::gdRailSet;
    const std::int32_t row = mItemList->GetSelectedRow();
    // The row is checked against the library as well, since with nothing selected it is no valid
    // index.
    if (library == nullptr || row < 0 || row >= library->GetNumberOfElements()) {
        return;
    }
    const int moved = UKBELibraryOps::MoveElement(*library, row, mode);
    // A negative result or the old row means that nothing moved, and the library is then not
    // marked as modified.
    if (moved < 0 || moved == row) {
        return;
    }
    // The selection follows the element to its new row. Without this the list would keep the old
    // row, where another element now stands.
    mItemList->SelectElementAtIndex(moved);
    mItemList->Refresh();
    SetModified();
}
