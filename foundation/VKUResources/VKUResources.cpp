/*
 * Reads a layout file against the current language texts and hands the result to the window
 * builder, with faults of both routed to minor errors.
 */
#include "foundation/VKUResources/VKUResources.h"

#include "foundation/CErr/CErr.h"
#include "platform/framework/UReanimator.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"

#include <memory>
#include <string>

bool VKUResources::LoadLayoutResources(const std::filesystem::path& file)
{
    CLayoutResources::SError error;
    std::shared_ptr<const CLanguageResources> texts = CLanguageResources::Current();
    std::shared_ptr<const SResourceFile> layouts = CLayoutResources::ReadFile(file, *texts, &error);
    UReanimator::SetReporter([](const std::string& message) {
        CErr::MinorError(paramErr, "std::unique_ptr<LWindow> UReanimator::MakeWindow()", message.c_str());
    });
    // Runs after a failed read too, passing null, before the failure itself is reported with the
    // file's path.
    UReanimator::SetResources(layouts);
    if (!layouts) {
        CErr::MinorError(ioErr, __PRETTY_FUNCTION__, CLayoutResources::Describe(file.string(), error).c_str());
    }
    return layouts != nullptr;
}
