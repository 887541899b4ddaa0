// The library editor's preferences file from arbitrary bytes: it is taken whole or refused
// with an alert, every field then as it was; recent entries are full paths or empty.
#include "ElementFuzzSupport.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/model/KBEProgram.h"
#include "foundation/VKUAlerts/VKUAlerts.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace ElementFuzz;

namespace
{
// The preferences object writes its file when it goes: into a folder of the run's own,
// removed after it (the folder's name outlives every static object).
char gFolder[] = "/tmp/qv-fuzz-prefs-XXXXXX";

CKBEPrefs& Prefs()
{
    static const bool once = [] {
        Require(mkdtemp(gFolder) != nullptr);
        setenv("XDG_CONFIG_HOME", gFolder, 1);
        Program::SetIdentity(KBEProgram::Identity());
        std::atexit([] { std::filesystem::remove_all(gFolder); });
        return true;
    }();
    static CKBEPrefs prefs;
    (void)once;
    return prefs;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCountingAlerts& alerts = Setup();
    CKBEPrefs& prefs = Prefs();
    prefs.language = 77;
    const int before = alerts.count;
    const bool taken = prefs.Decode(std::vector<std::uint8_t>(data, data + size));
    // Without texts a refusal's alert waits for them; the program shows it once it has them.
    VKUAlerts::ShowHeldAlerts();
    if (taken) {
        for (const std::filesystem::path& entry : prefs.recentFiles) {
            Require(entry.empty() || entry.is_absolute());
        }
    } else {
        Require(alerts.count > before && prefs.language == 77);
    }
    return 0;
}
