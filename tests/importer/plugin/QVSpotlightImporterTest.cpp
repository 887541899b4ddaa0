#include "importer/plugin/QVSpotlightImporter.h"

#include "../LayoutFixtures.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerNameResolver.h"
#include "importer/interface/MDImporterInterface.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace LayoutFixtures;
namespace fs = std::filesystem;

namespace
{
using Entries = std::vector<CFMutableDictionary::Entry>;
using Names = std::vector<std::string>;

Entries Published(const Names& authors, const std::string& description, const Names& layers, const std::string& version,
                  const std::string& content)
{
    return {{kMDItemAuthors, authors},
            {kMDItemDescription, description},
            {kMDItemLayerNames, layers},
            {kMDItemVersion, version},
            {kMDItemTextContent, content}};
}

class CNoLayers : public CLayerNameResolver
{
public:
    CLayer* GetLayer(const char*) override { return nullptr; }
};
} // namespace

TEST(QVSpotlightImporter, PublishesTheFiveAttributesInOrder)
{
    CTempFolder folder;
    const Bytes layout = ModelWritten();
    const Entries written = Published({"Anaïs Müller"}, "Ein Bahnhof\rmit zwei Gleisen", {"Tracks", "Grüne Linie"},
                                      "2.1", kModelWrittenSummary);
    Entries written3 = written;
    written3[2].second = Names{"LocalizedLayerName"};
    const std::string station = "A station with two sidings";
    struct Case
    {
        const char* name;
        Bytes bytes;
        Entries attributes;
    };
    const Case cases[] = {
        {"written, version 5", layout, written},
        {"written, version 4", WithVersion(layout, 4), written},
        {"written, version 3", WithVersion(layout, 3), written3},
        {"assembled, version 5", ReadFile(TestDataPath("layouts/golden_v5.wkst")),
         Published({"Ada Lovelace"}, station, {"Tracks", "Locked", "Hidden"}, "B", "H0 Test WL 15, ")},
        {"assembled, version 3", ReadFile(TestDataPath("layouts/layout_v3.wkst")),
         Published({"Ada Lovelace"}, station, {"LocalizedLayerName"}, "B", "H0 Test G1, ")},
        // A generic rectangle alone: an empty summary, not a missing one.
        {"no pieces, no texts", ReadFile(TestDataPath("layouts/no_layers_v5.wkst")),
         Published({"Ada Lovelace"}, station, {"LocalizedLayerName"}, "B", "")},
    };
    for (const Case& c : cases) {
        const fs::path path = folder / c.name;
        WriteFile(path, c.bytes);
        CFMutableDictionary attributes;
        EXPECT_TRUE(QVSpotlightImporter().ImportLayout(path, attributes)) << c.name;
        EXPECT_EQ(attributes.GetEntries(), c.attributes) << c.name;
    }
}

TEST(QVSpotlightImporter, ARefusedFileLeavesTheDictionaryAndTheResolverAlone)
{
    CTempFolder folder;
    const Bytes layout = ModelWritten();
    CNoLayers before;
    CLayer::ConfigureLayerNameResolver(&before);
    const struct
    {
        const char* name;
        Bytes bytes;
        bool imported;
    } cases[] = {
        {"layout", layout, true},
        {"old format", WithVersion(layout, 2), false},
        {"truncated", Truncated(layout, layout.size() / 2), false},
        {"not a layout", Bytes{'W', 'k', 'S', 'x', 0, 0, 0, 5}, false},
    };
    for (const auto& c : cases) {
        const fs::path path = folder / c.name;
        WriteFile(path, c.bytes);
        CFMutableDictionary attributes;
        EXPECT_EQ(QVSpotlightImporter().ImportLayout(path, attributes), c.imported) << c.name;
        EXPECT_EQ(attributes.GetCount(), c.imported ? 5u : 0u) << c.name;
        // The import's resolver goes with the import.
        EXPECT_EQ(CLayer::GetLayerNameResolver(), &before) << c.name;
    }
    CLayer::ConfigureLayerNameResolver(nullptr);
}
