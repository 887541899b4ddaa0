#include "importer/plugin/GetMetadataForFile.h"

#include "importer/plugin/HostServiceLookup.h"
#include "importer/plugin/QVSpotlightImporter.h"
#include "platform/framework/ITextMeasurer.h"

#include <mutex>

namespace
{
// An import uses process-wide state of the model library (the layer-name resolver, the
// preferences, the installed text measurer), so a host calling from several threads gets
// one import at a time.
std::mutex gImportLock;

// Measures texts with the host's fonts for the length of one import, when the host offers them.
class StHostTextMeasurer
{
public:
    StHostTextMeasurer() : mInstalled(HostServiceLookup::TextMeasurer())
    {
        if (mInstalled) {
            TextMeasurer::Install(mInstalled);
        }
    }
    ~StHostTextMeasurer()
    {
        if (mInstalled) {
            TextMeasurer::Install(nullptr);
        }
    }
    StHostTextMeasurer(const StHostTextMeasurer&) = delete;
    StHostTextMeasurer& operator=(const StHostTextMeasurer&) = delete;

private:
    ITextMeasurer* mInstalled;
};
} // namespace

Boolean GetMetadataForFile(void* thisInstance, CFMutableDictionaryRef attributes, const std::string& contentTypeUTI,
                           const std::filesystem::path& pathToFile)
{
    if (!attributes || contentTypeUTI != kQVLayoutTypeIdentifier) {
        return false;
    }
    std::lock_guard guard(gImportLock);
    StHostTextMeasurer measurer;
    QVSpotlightImporter importer;
    return importer.ImportLayout(pathToFile, *attributes);
}
