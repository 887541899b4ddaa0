// An older version's preferences file from arbitrary bytes: only a file read whole changes
// the record, and its texts stay within their old fields.
#include "ElementFuzzSupport.h"
#include "Source/Preferences/CQVLegacyPrefsImporter.h"
#include "Source/Preferences/CQVPrefs.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace ElementFuzz;

namespace
{
// The application's record reads and writes the preferences: in a folder of the run's own,
// removed after it (the folder's name outlives every static object).
char gFolder[] = "/tmp/qv-fuzz-legacy-prefs-XXXXXX";

const CQVPrefs& Defaults()
{
    static const bool once = [] {
        Require(mkdtemp(gFolder) != nullptr);
        setenv("XDG_CONFIG_HOME", gFolder, 1);
        std::atexit([] { std::filesystem::remove_all(gFolder); });
        return true;
    }();
    static const CQVPrefs prefs;
    (void)once;
    return prefs;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    CQVPrefs prefs(Defaults());
    prefs.language = 77;
    const int result = CQVLegacyPrefsImporter(prefs).Decode(std::vector<std::uint8_t>(data, data + size));
    if (result == CQVLegacyPrefsImporter::kImported) {
        Require(prefs.defaultRSName.size() <= 127 && prefs.defaultTxtFont.size() <= 127);
        Require(!prefs.defaultTxtFont.empty() && prefs.units != 0);
    } else {
        Require(prefs.language == 77 && prefs.defaultRSName == Defaults().defaultRSName);
    }
    return 0;
}
