// Element raw blocks (clipboard and drag data) from arbitrary bytes: a block is either read
// whole, or refused with the reader failed and one alert; nothing is read past its end.
#include "ElementFuzzSupport.h"

#include <cstdint>

using namespace ElementFuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCountingAlerts& alerts = Setup();
    const std::vector<std::uint8_t> bytes(data, data + size);
    const int before = alerts.count;
    CRawBlockReader reader(bytes.data(), bytes.size());
    CCompositeItemGeometry e(reader);
    if (reader.Failed()) {
        Require(alerts.count > before);
        return 0;
    }
    Require(reader.Position() == static_cast<std::size_t>(e.GetParameterRawSize()));
    Exercise(e);
    return 0;
}
