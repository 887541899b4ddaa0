/*
 * Moves single values between callers and CPreferencesStore, whose entries carry their own kind. A
 * read fetches the entry, asks Stored for the kind it wants and touches the caller's target only
 * when that kind is there, so a default set beforehand survives a failed read. Text is Mac Roman
 * on the caller's side and UTF-8 in the store. The kind a write picks decides which overloads can
 * read the value back.
 */
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"

#include "platform/system/CPreferencesStore.h"
#include "platform/system/MacRoman.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace
{
// The result points into the optional, so callers keep that in a local variable while they use the
// pointer. Null stands for a missing key as well as for another kind.
template <class T> const T* Stored(const std::optional<CPreferencesStore::TValue>& value)
{
    return value ? std::get_if<T>(&*value) : nullptr;
}

// Both widths of number read as either; a char takes the number cut to 8 bits.
template <class T> bool ReadNumber(const std::string& key, const std::string& domain, T& value)
{
    std::optional<CPreferencesStore::TValue> stored = CPreferencesStore::Read(domain, key);
    if (const auto* number = Stored<std::int32_t>(stored)) {
        // For a char target the cast keeps the low 8 bits: a stored 300 reads as 44.
        value = static_cast<T>(*number);
        return true;
    }
    if (const auto* number = Stored<std::int8_t>(stored)) {
        value = static_cast<T>(*number);
        return true;
    }
    return false;
}
} // namespace

bool VKUPrefsValue::ReadValue(const std::string& key, const std::string& domain, bool& value)
{
    std::optional<CPreferencesStore::TValue> stored = CPreferencesStore::Read(domain, key);
    const bool* flag = Stored<bool>(stored);
    if (!flag) {
        return false;
    }
    value = *flag;
    return true;
}

bool VKUPrefsValue::ReadValue(const std::string& key, const std::string& domain, int& value)
{
    return ReadNumber(key, domain, value);
}

bool VKUPrefsValue::ReadValue(const std::string& key, const std::string& domain, char& value)
{
    return ReadNumber(key, domain, value);
}

bool VKUPrefsValue::ReadValue(const std::string& key, const std::string& domain, char* target, int size)
{
    // The old reader wrote its terminator at target[size - 1] even for a size of 0.
    if (!target || size <= 0) {
        return false;
    }
    std::optional<CPreferencesStore::TValue> stored = CPreferencesStore::Read(domain, key);
    const std::string* text = Stored<std::string>(stored);
    if (!text) {
        return false;
    }
    // Conversion comes before the copy, so a text that does not fit Mac Roman leaves the target as
    // it was.
    bool lossless = false;
    std::string macRoman = MacRoman::FromUtf8(*text, &lossless);
    if (!lossless) {
        return false;
    }
    // One place is kept for the terminator: with size 4, "Hello" becomes "Hel" and the terminator
    // goes to target[3]. strlen also ends the text at an embedded NUL.
    std::size_t length = std::min(std::strlen(macRoman.c_str()), static_cast<std::size_t>(size - 1));
    std::memcpy(target, macRoman.data(), length);
    target[length] = '\0';
    return true;
}

// Pointers other than char* come here; a char* target selects the text overload above.
bool VKUPrefsValue::ReadValue(const std::string& key, const std::string& domain, void* target, int capacity)
{
    if (!target || capacity < 0) {
        return false;
    }
    std::optional<CPreferencesStore::TValue> stored = CPreferencesStore::Read(domain, key);
    const CPreferencesStore::TData* data = Stored<CPreferencesStore::TData>(stored);
    if (!data) {
        return false;
    }
    std::size_t length = std::min(data->size(), static_cast<std::size_t>(capacity));
    // An empty block still counts as read. A block shorter than the capacity leaves the rest of
    // the target unchanged.
    if (length > 0) {
        std::memcpy(target, data->data(), length);
    }
    return true;
}

void VKUPrefsValue::WriteValue(const std::string& key, const std::string& domain, bool value)
{
    CPreferencesStore::Write(domain, key, value);
}

void VKUPrefsValue::WriteValue(const std::string& key, const std::string& domain, int value)
{
    CPreferencesStore::Write(domain, key, static_cast<std::int32_t>(value));
}

void VKUPrefsValue::WriteValue(const std::string& key, const std::string& domain, char value)
{
    CPreferencesStore::Write(domain, key, static_cast<std::int8_t>(value));
}

void VKUPrefsValue::WriteValue(const std::string& key, const std::string& domain, const char* value)
{
    if (value) {
        CPreferencesStore::Write(domain, key, MacRoman::ToUtf8(value));
    }
}

void VKUPrefsValue::WriteValue(const std::string& key, const std::string& domain, const void* data, int length)
{
    // Null with length 0 passes and stores an empty block.
    if ((!data && length > 0) || length < 0) {
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    CPreferencesStore::Write(domain, key, CPreferencesStore::TData(bytes, bytes + length));
}

bool VKUPrefsValue::SyncPrefs(const std::string& domain)
{
    return CPreferencesStore::Sync(domain);
}
