// Writes the bundle's sample track libraries: make_sample_railsets DESCRIPTIONS OUTPUT
// [TEXTS] reads every *.xml of the folder DESCRIPTIONS (in name order), saves the library it
// describes into the folder OUTPUT, then reads it back and writes it again, so that the file
// holds what a load makes of it; TEXTS is the editor's language file, for the words of a
// generator's alert. Any fault, or any alert raised while saving or reading back, ends the
// run with status 1, so a broken description fails the build instead of shipping.
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/Utilities/StProgramObjects.h"
#include "editor/model/KBEProgram.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "tools/railsets/CSampleRailsetSource.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s DESCRIPTIONS OUTPUT [TEXTS]\n", argv[0]);
        return 2;
    }
    Program::SetIdentity(KBEProgram::Identity());
    StProgramObjects programObjects;
    if (argc == 4 && !VKUStr::LoadLanguageResources(argv[3])) {
        return 1;
    }
    const fs::path sources = argv[1];
    const fs::path output = argv[2];

    std::vector<fs::path> descriptions;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(sources, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") {
            descriptions.push_back(entry.path());
        }
    }
    if (error) {
        std::fprintf(stderr, "%s: %s\n", sources.c_str(), error.message().c_str());
        return 1;
    }
    std::sort(descriptions.begin(), descriptions.end());
    fs::create_directories(output, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", output.c_str(), error.message().c_str());
        return 1;
    }

    int status = 0;
    for (const fs::path& description : descriptions) {
        CSampleRailsetSource source;
        if (!source.Read(description)) {
            for (const std::string& message : source.Errors()) {
                std::fprintf(stderr, "%s\n", message.c_str());
            }
            status = 1;
            continue;
        }
        std::unique_ptr<CRailSet> library = source.TakeLibrary(output);
        if (!library->Save()) {
            std::fprintf(stderr, "%s: cannot be written\n", library->GetFile().c_str());
            status = 1;
            continue;
        }
        // Shipped as a load leaves it (the library's widths on every component, no joints on
        // shapes, the decimals of the file), so that the library equals its own re-save.
        CRailSet loaded(library->GetFile());
        if (loaded.Load() != CRailSet::kLoadOK || !loaded.Save()) {
            std::fprintf(stderr, "%s: cannot be read back and written again\n", library->GetFile().c_str());
            status = 1;
        }
    }
    // The headless alert service has written any alert to standard error already.
    if (!CServiceRecorder::Instance().EntriesOf("alert").empty()) {
        status = 1;
    }
    return status;
}
