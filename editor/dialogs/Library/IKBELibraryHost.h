#pragma once

#include "platform/framework/TService.h"

#include <filesystem>
#include <string>

class CCompositeItemGeometry;

// What the library-level commands and dialogs ask of the program around them: marking the
// library modified, bringing the main window's lists and fields up to date, and the element
// and component deletions of the main window. The application installs its own at start-up;
// the default works on the shared editing state alone, so the commands run (and are tested)
// without a main window.
class IKBELibraryHost
{
public:
    virtual ~IKBELibraryHost() = default;

    // The modified byte (and the window's modified mark).
    virtual void SetModified(bool modified);
    // Every list, view and field of the main window shows the library again.
    virtual void UpdateAllDisplays() {}
    // The element list rebuilt; the element (null: none) becomes the active element, selected
    // in the list, with its first component active.
    virtual void SelectElement(CCompositeItemGeometry* element);
    // The component list rebuilt with the active component selected.
    virtual void ShowActiveComponent() {}
    // The element list's zoom worked out again for the library's elements.
    virtual void ComputeListZoom() {}
    // The manufacturer the user last entered or chose ("-" at start-up).
    virtual std::string GetLastManufacturer() const { return mLastManufacturer; }
    virtual void SetLastManufacturer(const std::string& text) { mLastManufacturer = text; }
    // The keyboard target is the element view or the component list: cut, copy and clear
    // then work on the active component.
    virtual bool ComponentHasTarget() const { return false; }
    // The active element deleted (with the confirmation the preferences ask for unless
    // confirm is false). True when it was deleted.
    virtual bool DeleteActiveElement(bool confirm);
    // The active component deleted, with its confirmation. True when it was deleted.
    virtual bool DeleteActiveComponent() { return false; }
    // A file's name as the window and the dialogs show it: in double quotes, or its full
    // path when the preferences ask for it (Mac Roman).
    virtual std::string FormatFileName(const std::filesystem::path& file) const;

private:
    std::string mLastManufacturer = "-";
};

using KBELibraryHost = TService<IKBELibraryHost, IKBELibraryHost>;
