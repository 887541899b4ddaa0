/*
 * Loads the language file and the window layouts at start-up, and ends the process with an alert
 * if either fails. Success simply returns, so callers have no result to check.
 */
#include "ui/toolkit/resources/UProgramResources.h"

#include "foundation/CBundle/CQVBundle.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUResources/VKUResources.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/qt/UQtStartup.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/MacTypes.h"
#include "platform/system/Program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

void UProgramResources::LoadLanguageOrEnd(const char* fileName)
{
    std::filesystem::path file;
    std::filesystem::path folder;
    if (CQVBundle::Instance()->GetBundleLocation(folder)) {
        // Without a bundle folder the path stays empty, and the message below falls back to the
        // bare file name.
        file = folder / "Language Support" / fileName;
    }
    if (!file.empty() && std::filesystem::is_regular_file(file) && VKUStr::LoadLanguageResources(file)) {
        // The language can be asked for only after the load has succeeded, as it comes from the
        // resources just loaded.
        UQtStartup::UseLanguage(CLanguageResources::Current()->Language());
        return;
    }
    const std::string shown = file.empty() ? std::string(fileName) : file.string();
    VKUAlerts::ShowInternalError(
        UDisplayFormat::Format("FSOpenResFile() failed with error code %d for '%s'", int(fnfErr), shown.c_str()));
    // _Exit runs no destructors or exit handlers and need not flush streams, so pending output is
    // written out first.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void UProgramResources::LoadLayoutsOrEnd(const char* fileName)
{
    const std::filesystem::path layouts = Program::BundleDir() / "Language Support" / fileName;
    if (!VKUResources::LoadLayoutResources(layouts)) {
        VKUAlerts::ShowInternalError(
            UDisplayFormat::Format("Failed to read the window layouts in '%s'", layouts.c_str()));
        std::fflush(nullptr);
        std::_Exit(EXIT_FAILURE);
    }
}
