/*
 * Lets the library commands act on the running application through the host interface. Most calls
 * are passed straight to App_QVE; selection and deletion also work with the active element and
 * component, which are shared through CGlobalEdData. StKBELibraryHost installs such a host for its
 * own lifetime and then puts the previous one back.
 */
#include "editor/dialogs/Library/CKBEAppLibraryHost.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/app/App_QVE.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"
#include "editor/windows/CKBEMainWindow.h"
#include "platform/framework/LCommander.h"

void CKBEAppLibraryHost::SetModified(bool modified)
{
    mApplication.SetModified(modified);
}

void CKBEAppLibraryHost::UpdateAllDisplays()
{
    mApplication.UpdateAllDisplays();
}

void CKBEAppLibraryHost::SelectElement(CCompositeItemGeometry* element)
{
    // The list is rebuilt before the element is made active, so that it already matches the
    // library's elements.
    mApplication.RebuildElementList();
    mApplication.SetActiveElement(element);
    // The element's first component is the one shown.
    if (element != nullptr && CGlobalEdData::gdActiveBIG == nullptr && element->GetNumberOfBIGs() > 0) {
        // Reached only when no component is active after the selection. The displays are updated
        // again because the component changes after SetActiveElement.
        CGlobalEdData::gdActiveBIG = element->GetBIGAtIndex(0);
        mApplication.UpdateAllDisplays();
    }
}

void CKBEAppLibraryHost::ShowActiveComponent()
{
    mApplication.UpdateAllDisplays();
}

void CKBEAppLibraryHost::ComputeListZoom()
{
    mApplication.ComputeListZoom();
}

std::string CKBEAppLibraryHost::GetLastManufacturer() const
{
    return mApplication.LastManufacturer();
}

void CKBEAppLibraryHost::SetLastManufacturer(const std::string& text)
{
    // LastManufacturer gives a reference to the application's own string, so this assignment
    // changes it in place.
    mApplication.LastManufacturer() = text;
}

bool CKBEAppLibraryHost::ComponentHasTarget() const
{
    const CKBEMainWindow* panes = mApplication.Panes();
    const LCommander* target = LCommander::GetTarget();
    // Without the test of target, a missing target would equal a pane getter that returns null.
    return panes != nullptr && target != nullptr && (target == panes->GetItemView() || target == panes->GetCompList());
}

// The main window deletes as its own commands do (list, displays, modified mark); without
// it the library alone.
bool CKBEAppLibraryHost::DeleteActiveElement(bool confirm)
{
    CKBEMainWindow* panes = mApplication.Panes();
    if (panes == nullptr) {
        return IKBELibraryHost::DeleteActiveElement(confirm);
    }
    const CCompositeItemGeometry* before = CGlobalEdData::gdActiveCIG;
    // The main window's flag has the opposite sense, hence the negation: confirm true is passed as
    // false.
    panes->DeleteActiveElement(!confirm);
    // Success is judged by the active element having changed. The old pointer is only compared,
    // never followed, since its element may be gone.
    return before != nullptr && CGlobalEdData::gdActiveCIG != before;
}

bool CKBEAppLibraryHost::DeleteActiveComponent()
{
    CKBEMainWindow* panes = mApplication.Panes();
    if (panes == nullptr) {
        // Unlike elements, components have no fallback here: without a main window nothing is
        // deleted.
        return false;
    }
    const CBasicItemGeometry* before = CGlobalEdData::gdActiveBIG;
    panes->DeleteActiveComponent();
    return before != nullptr && CGlobalEdData::gdActiveBIG != before;
}

std::string CKBEAppLibraryHost::FormatFileName(const std::filesystem::path& file) const
{
    // As long as a path the dialogs show.
    constexpr std::size_t kLongestPath = 1024;
    return mApplication.FormatFileName(file, kLongestPath);
}

// The current host is saved before the body installs the new one. The installed host is a member,
// so it is valid only as long as this object, and nested objects must end in reverse order.
StKBELibraryHost::StKBELibraryHost(App_QVE& application) : mHost(application), mSaved(&KBELibraryHost::Get())
{
    KBELibraryHost::Install(&mHost);
}

StKBELibraryHost::~StKBELibraryHost()
{
    // The default host is restored as null, not by its address; a host installed by someone else
    // is restored by its pointer.
    KBELibraryHost::Install(mSaved == &KBELibraryHost::DefaultInstance() ? nullptr : mSaved);
}
