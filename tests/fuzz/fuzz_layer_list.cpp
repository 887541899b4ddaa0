// Arbitrary bytes as the layer section of a layout file: nothing crashes, the list always
// keeps an active layer of its own, and every name is unique and fits its field.
#include "Source/Layers/CLayerList.h"
#include "foundation/CTaggedFile/CTaggedFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::vector<uint8_t> bytes(data, data + size);
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!stream) {
        return 0;
    }
    CLayerList list("Initial");
    {
        CTaggedFile file(stream);
        list.Load(file, 5);
    }
    std::fclose(stream);

    Require(list.GetNumberOfLayers() >= 1);
    Require(list.GetIndexOfLayer(list.GetActiveLayer()) >= 0);
    std::set<std::string> names;
    for (const auto& layer : list.GetLayers()) {
        Require(std::strlen(layer->GetName()) <= CLayer::kMaxNameLength);
        Require(names.insert(layer->GetName()).second);
    }
    return 0;
}
