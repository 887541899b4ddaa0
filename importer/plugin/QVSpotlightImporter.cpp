#include "importer/plugin/QVSpotlightImporter.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "importer/interface/MDImporterInterface.h"
#include "importer/model/CQVLayerNameResolver/CQVLayerNameResolver.h"
#include "importer/model/CWorksheet/CWorksheet.h"
#include "importer/model/UElementStatistics/UElementStatistics.h"
#include "platform/system/MacRoman.h"

namespace
{
// Layer names in element records resolve against the worksheet of this import while it
// runs; the resolver before it comes back afterwards.
class StLayerNameResolver
{
public:
    explicit StLayerNameResolver(CLayerNameResolver& resolver) : mPrevious(CLayer::GetLayerNameResolver())
    {
        CLayer::ConfigureLayerNameResolver(&resolver);
    }
    ~StLayerNameResolver() { CLayer::ConfigureLayerNameResolver(mPrevious); }
    StLayerNameResolver(const StLayerNameResolver&) = delete;
    StLayerNameResolver& operator=(const StLayerNameResolver&) = delete;

private:
    CLayerNameResolver* mPrevious;
};

// A published text: the model's Mac Roman up to its first zero, as UTF-8.
std::string AttributeText(const std::string& macRoman)
{
    return MacRoman::ToUtf8(macRoman.c_str());
}
} // namespace

bool QVSpotlightImporter::ImportLayout(const std::filesystem::path& path, CFMutableDictionary& attributes)
{
    Importer::CWorksheet worksheet;
    Importer::CQVLayerNameResolver resolver(worksheet);
    StLayerNameResolver installed(resolver);

    // The path is opened as the file system has it: no conversion to Mac Roman, which lost
    // every file whose path held another character or was longer than 1023 bytes.
    if (worksheet.Load(path) != Importer::kLoadOK) {
        return false;
    }
    attributes.SetValue(kMDItemAuthors, std::vector<std::string>{AttributeText(worksheet.GetAuthor())});
    attributes.SetValue(kMDItemDescription, AttributeText(worksheet.GetDesc()));
    std::vector<std::string> layerNames;
    const CLayerList* layers = worksheet.GetLayerList();
    for (int i = 0; i < layers->GetNumberOfLayers(); ++i) {
        layerNames.push_back(AttributeText(layers->GetLayerAtIndex(i)->GetName()));
    }
    attributes.SetValue(kMDItemLayerNames, std::move(layerNames));
    attributes.SetValue(kMDItemVersion, AttributeText(worksheet.GetRevision()));
    attributes.SetValue(kMDItemTextContent, AttributeText(Importer::UElementStatistics::GetContentSummaryAsString(
                                                worksheet.GetElements())));
    return true;
}
