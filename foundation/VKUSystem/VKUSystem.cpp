/*
 * Finds out the system version and the process name from Linux text files and uname. GetOSVersion
 * tries its sources in order, passes each text through EncodeVersion and takes the first result
 * that is not 0, so 0 serves both as "no version" and as the mark of an empty cache.
 */
#include "foundation/VKUSystem/VKUSystem.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <sys/utsname.h>

namespace
{
// VERSION_ID of an os-release file, without its quotes; empty when there is none.
std::string OsReleaseVersion(const char* path)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 tests only the start of the line; the 11 below is the length of
        // this prefix.
        if (line.rfind("VERSION_ID=", 0) == 0) {
            std::string value = line.substr(11);
            std::erase(value, '"');
            std::erase(value, '\'');
            return value;
        }
    }
    return {};
}
} // namespace

SInt32 VKUSystem::EncodeVersion(std::string_view dotted)
{
    int parts[3] = {0, 0, 0};
    const char* at = dotted.data();
    const char* end = dotted.data() + dotted.size();
    for (int i = 0; i < 3 && at < end; ++i) {
        auto [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc()) {
            // Only a missing major number makes the whole text unusable; later parts keep their 0.
            if (i == 0) {
                return 0;
            }
            break;
        }
        at = next;
        if (at == end || *at != '.') {
            break;
        }
        ++at;
    }
    // "22.04.3" becomes 0x2243. Minor and patch stop at 15 to fit their nibble: "5.19" gives
    // 0x05F0.
    int major = std::clamp(parts[0], 0, 99);
    return SInt32(((major / 10) << 12) | ((major % 10) << 8) | (std::clamp(parts[1], 0, 15) << 4) |
                  std::clamp(parts[2], 0, 15));
}

SInt32 VKUSystem::GetOSVersion()
{
    static std::atomic<SInt32> cached{0}; // 0: not asked yet
    SInt32 version = cached.load();
    if (version != 0) {
        return version;
    }
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        version = EncodeVersion(OsReleaseVersion(path));
        if (version != 0) {
            break;
        }
    }
    if (version == 0) {
        utsname host{};
        if (uname(&host) == 0) {
            version = EncodeVersion(host.release);
        }
    }
    // Threads arriving together may each work this out.
    cached.store(version);
    return version;
}

std::string VKUSystem::GetProcessName()
{
    std::ifstream in("/proc/self/comm");
    std::string name;
    std::getline(in, name);
    if (name.size() > 255) {
        name.resize(255);
    }
    return name;
}
