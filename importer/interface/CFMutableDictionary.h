#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A value of the attribute dictionary: a text or an array of texts, in UTF-8.
using CFAttributeValue = std::variant<std::string, std::vector<std::string>>;

// The attribute dictionary an importer fills for one file. Entries keep the order in which
// they were first set; setting a key again replaces its value in place.
class CFMutableDictionary
{
public:
    using Entry = std::pair<std::string, CFAttributeValue>;

    void SetValue(std::string_view key, CFAttributeValue value);
    // Null when the key is absent.
    const CFAttributeValue* GetValue(std::string_view key) const;
    std::size_t GetCount() const { return mEntries.size(); }
    const std::vector<Entry>& GetEntries() const { return mEntries; }

private:
    std::vector<Entry> mEntries;
};

using CFMutableDictionaryRef = CFMutableDictionary*;
