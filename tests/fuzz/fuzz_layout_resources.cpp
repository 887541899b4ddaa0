// Any bytes read as a window-layout file: nothing crashes or hangs, a refused file says why
// and gives nothing, and every window and view of an accepted file is built headless (or
// refused whole).
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
// The texts the seed corpus names: items 1 to 9 of list 1000.
const CLanguageResources& Texts()
{
    static const CLanguageResources texts = [] {
        std::string data = "<qvresources><strings id=\"1000\">";
        for (int item = 1; item <= 9; ++item) {
            data += "<item n=\"" + std::to_string(item) + "\">Text " + std::to_string(item) + "</item>";
        }
        data += "</strings></qvresources>";
        CLanguageResources resources;
        if (!resources.LoadData(data)) {
            std::abort();
        }
        return resources;
    }();
    return texts;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        URegistrar::RegisterStandardClasses();
        UReanimator::SetReporter([](const std::string&) {});
        return true;
    }();
    (void)registered;

    CLayoutResources::SError error;
    auto file =
        CLayoutResources::Read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.qv", Texts(), &error);
    if (!file) {
        if (error.what.empty()) {
            std::abort();
        }
        return 0;
    }
    UReanimator::SetResources(file);
    for (const auto& [layoutID, layout] : file->layouts) {
        if (layout.root.kind == EResourceKind::Window) {
            UReanimator::MakeWindow(*file, layoutID, nullptr);
        } else {
            UReanimator::MakeView(*file, layoutID, nullptr, nullptr);
        }
    }
    UReanimator::SetResources(nullptr);
    return 0;
}
