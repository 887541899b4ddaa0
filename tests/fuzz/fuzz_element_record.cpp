// Element records from arbitrary bytes: a record either loads, or fails after at least one
// alert. One that loads saves, and what it saved loads again with the same components.
#include "ElementFuzzSupport.h"
#include "support/RecordBytes.h"

#include <cstdint>
#include <cstdio>

using namespace ElementFuzz;

namespace
{
std::vector<std::uint8_t> Saved(const CCompositeItemGeometry& e)
{
    WrittenBytes out;
    Require(out.Get() && e.Save(out.Get()));
    return out.Bytes();
}

bool Load(std::vector<std::uint8_t>& bytes, CCompositeItemGeometry& e)
{
    std::FILE* stream = bytes.empty() ? nullptr : fmemopen(bytes.data(), bytes.size(), "rb");
    const bool loaded = e.Load(stream);
    if (stream) {
        std::fclose(stream);
    }
    return loaded;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCountingAlerts& alerts = Setup();
    std::vector<std::uint8_t> bytes(data, data + size);
    const int before = alerts.count;
    CCompositeItemGeometry e;
    if (!Load(bytes, e)) {
        Require(alerts.count > before);
        Require(e.GetNumberOfBIGs() <= CCompositeItemGeometry::kMaxComponents);
        return 0;
    }
    std::vector<std::uint8_t> saved = Saved(e);
    CCompositeItemGeometry again;
    Require(Load(saved, again));
    Require(again.GetNumberOfBIGs() == e.GetNumberOfBIGs());
    Exercise(e);
    return 0;
}
