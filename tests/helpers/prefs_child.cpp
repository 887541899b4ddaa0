// A second process for the preferences tests: it sees only what the first one wrote to disk.
//   qv_prefs_child read <domain> <key>...    one line a key: the stored kind and every typed read
//   qv_prefs_child write <domain> <key> <n>  writes the number and syncs; exit status 0 on success
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "platform/system/CPreferencesStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace
{
const char* KindName(const std::string& domain, const std::string& key)
{
    static const char* const kNames[] = {"bool", "int", "char", "text", "data"};
    auto value = CPreferencesStore::Read(domain, key);
    return value ? kNames[value->index()] : "-";
}

std::string Hex(const void* bytes, std::size_t length)
{
    std::string out;
    char digits[3];
    for (std::size_t i = 0; i < length; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<const unsigned char*>(bytes)[i]);
        out += digits;
    }
    return out;
}

void PrintKey(const std::string& domain, const std::string& key)
{
    bool flag = false;
    int number = 0;
    char small = 0;
    char text[16] = {};
    unsigned char data[8];
    std::fill(std::begin(data), std::end(data), 0xee);
    bool hasFlag = VKUPrefsValue::ReadValue(key, domain, flag);
    bool hasNumber = VKUPrefsValue::ReadValue(key, domain, number);
    bool hasSmall = VKUPrefsValue::ReadValue(key, domain, small);
    std::printf("%s kind=%s", key.c_str(), KindName(domain, key));
    std::printf(hasFlag ? " bool=%d" : " bool=-", flag);
    std::printf(hasNumber ? " int=%d" : " int=-", number);
    std::printf(hasSmall ? " char=%d" : " char=-", small);
    bool hasText = VKUPrefsValue::ReadValue(key, domain, text, sizeof text);
    std::printf(" text=%s", hasText ? Hex(text, std::strlen(text)).c_str() : "-");
    bool hasData = VKUPrefsValue::ReadValue(key, domain, static_cast<void*>(data), sizeof data);
    std::printf(" data=%s\n", hasData ? Hex(data, sizeof data).c_str() : "-");
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "read") {
        for (int i = 3; i < argc; ++i) {
            PrintKey(argv[2], argv[i]);
        }
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "write") {
        VKUPrefsValue::WriteValue(argv[3], argv[2], std::atoi(argv[4]));
        return VKUPrefsValue::SyncPrefs(argv[2]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: qv_prefs_child read DOMAIN KEY... | write DOMAIN KEY NUMBER\n");
    return 2;
}
