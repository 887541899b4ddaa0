// The library editor's clipboard records ('RCig' and 'RBig') from arbitrary bytes: a record
// is taken only when it reads whole and is exactly as long as its block; otherwise it is
// refused with an alert.
#include "ElementFuzzSupport.h"
#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "editor/model/UKBEClipboard.h"

#include <cstdint>

using namespace ElementFuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCountingAlerts& alerts = Setup();
    const std::vector<std::uint8_t> bytes(data, data + size);

    int before = alerts.count;
    if (auto element = UKBEClipboard::ElementFromRecord(bytes)) {
        Require(UKBEClipboard::ElementRecord(*element).size() == size);
        Exercise(*element);
    } else {
        Require(alerts.count > before);
    }

    before = alerts.count;
    if (auto component = UKBEClipboard::ComponentFromRecord(bytes)) {
        Require(UKBEClipboard::ComponentRecord(*component).size() == size);
    } else {
        Require(alerts.count > before);
    }
    return 0;
}
