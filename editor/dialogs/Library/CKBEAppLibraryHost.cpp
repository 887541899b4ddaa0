#include "editor/dialogs/Library/CKBEAppLibraryHost.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/app/App_QVE.h"
#include "editor/app/KitbenchIds.h"
#include "editor/model/CGlobalEdData.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LPane.h"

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
    mApplication.RebuildElementList();
    mApplication.SetActiveElement(element);
    // The element's first component is the one shown.
    if (element != nullptr && CGlobalEdData::gdActiveBIG == nullptr && element->GetNumberOfBIGs() > 0) {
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
    mApplication.LastManufacturer() = text;
}

bool CKBEAppLibraryHost::ComponentHasTarget() const
{
    const auto* pane = dynamic_cast<const LPane*>(LCommander::GetTarget());
    return pane != nullptr && (pane->GetPaneID() == pane_ItemView || pane->GetPaneID() == pane_ComponentList);
}

std::string CKBEAppLibraryHost::FormatFileName(const std::filesystem::path& file) const
{
    // As long as a path the dialogs show.
    constexpr std::size_t kLongestPath = 1024;
    return mApplication.FormatFileName(file, kLongestPath);
}

StKBELibraryHost::StKBELibraryHost(App_QVE& application) : mHost(application), mSaved(&KBELibraryHost::Get())
{
    KBELibraryHost::Install(&mHost);
}

StKBELibraryHost::~StKBELibraryHost()
{
    KBELibraryHost::Install(mSaved == &KBELibraryHost::DefaultInstance() ? nullptr : mSaved);
}
