#pragma once

#include "importer/interface/MDImporterInterface.h"

#include <filesystem>
#include <string>

// The importer plug-in of the bundle, loaded as a host loads it.
class CLoadedPlugIn
{
public:
    CLoadedPlugIn();
    ~CLoadedPlugIn();
    CLoadedPlugIn(const CLoadedPlugIn&) = delete;
    CLoadedPlugIn& operator=(const CLoadedPlugIn&) = delete;

    static std::filesystem::path Path();

    // Null when the plug-in could not be loaded (Error() says why).
    MDImporterFactoryFunction Factory() const { return mFactory; }
    const std::string& Error() const { return mError; }

private:
    void* mHandle = nullptr;
    MDImporterFactoryFunction mFactory = nullptr;
    std::string mError;
};

// The instance's reference count, read without changing it.
ULONG RefCount(void* instance);
