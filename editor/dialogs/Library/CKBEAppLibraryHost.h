#pragma once

#include "editor/dialogs/Library/IKBELibraryHost.h"

class App_QVE;

// The application as the library commands' host: the modified mark, the displays, the
// element list and the last manufacturer are the application's.
class CKBEAppLibraryHost : public IKBELibraryHost
{
public:
    explicit CKBEAppLibraryHost(App_QVE& application) : mApplication(application) {}

    void SetModified(bool modified) override;
    void UpdateAllDisplays() override;
    void SelectElement(CCompositeItemGeometry* element) override;
    void ShowActiveComponent() override;
    void ComputeListZoom() override;
    std::string GetLastManufacturer() const override;
    void SetLastManufacturer(const std::string& text) override;
    bool ComponentHasTarget() const override;
    bool DeleteActiveElement(bool confirm) override;
    bool DeleteActiveComponent() override;
    std::string FormatFileName(const std::filesystem::path& file) const override;

private:
    App_QVE& mApplication;
};

// The application installed as the host while one command runs.
class StKBELibraryHost
{
public:
    explicit StKBELibraryHost(App_QVE& application);
    ~StKBELibraryHost();
    StKBELibraryHost(const StKBELibraryHost&) = delete;
    StKBELibraryHost& operator=(const StKBELibraryHost&) = delete;

private:
    CKBEAppLibraryHost mHost;
    IKBELibraryHost* mSaved;
};
