/*
 * Loads the plug-in and finds its factory; the destructor unloads it, so the factory must not be
 * called after that.
 */
#include "PlugInTestSupport.h"

#include "platform/system/Program.h"

#include <dlfcn.h>

std::filesystem::path CLoadedPlugIn::Path()
{
    return Program::BundleDir() / "plugins" / QV_IMPORTER_PLUGIN_FILE;
}

CLoadedPlugIn::CLoadedPlugIn()
{
    mHandle = dlopen(Path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!mHandle) {
        mError = dlerror();
        return;
    }
    mFactory = reinterpret_cast<MDImporterFactoryFunction>(dlsym(mHandle, kMDImporterFactoryName));
    if (!mFactory) {
        mError = "no factory";
    }
}

CLoadedPlugIn::~CLoadedPlugIn()
{
    if (mHandle) {
        dlclose(mHandle);
    }
}

ULONG RefCount(void* instance)
{
    // A count of 1 goes to 2 and back, and Release returns the 1.
    MDImporterTable(instance).AddRef(instance);
    return MDImporterTable(instance).Release(instance);
}
