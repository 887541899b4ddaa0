/*
 * Keeps attributes in a vector searched linearly by exact key, so SetValue appends only keys not
 * yet present.
 */
#include "importer/interface/CFMutableDictionary.h"

void CFMutableDictionary::SetValue(std::string_view key, CFAttributeValue value)
{
    for (Entry& entry : mEntries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    mEntries.emplace_back(std::string(key), std::move(value));
}

const CFAttributeValue* CFMutableDictionary::GetValue(std::string_view key) const
{
    for (const Entry& entry : mEntries) {
        if (entry.first == key) {
            // Points into the vector, so a later SetValue that appends can leave it dangling.
            return &entry.second;
        }
    }
    return nullptr;
}
