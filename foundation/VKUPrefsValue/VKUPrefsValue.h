#pragma once

#include <string>

// Single typed values in the preferences store of a preferences domain (the program's is
// Program::Identity().identifier). A read sets its target only when the key holds a value
// of the target's kind and says whether it did; a value of another kind counts as missing.
// Writes wait for SyncPrefs.
class VKUPrefsValue
{
public:
    static bool ReadValue(const std::string& key, const std::string& domain, bool& value);
    // 32-bit and 8-bit numbers are both numbers: either reads as either.
    static bool ReadValue(const std::string& key, const std::string& domain, int& value);
    // The stored number cut to 8 bits.
    static bool ReadValue(const std::string& key, const std::string& domain, char& value);
    // The text in Mac Roman, at most size - 1 characters, always terminated; false when the
    // text holds a character Mac Roman has not.
    static bool ReadValue(const std::string& key, const std::string& domain, char* target, int size);
    // The data block, at most capacity bytes of it.
    static bool ReadValue(const std::string& key, const std::string& domain, void* target, int capacity);

    static void WriteValue(const std::string& key, const std::string& domain, bool value);
    static void WriteValue(const std::string& key, const std::string& domain, int value);
    static void WriteValue(const std::string& key, const std::string& domain, char value);
    // A Mac Roman text, stored as UTF-8; a null text is not written.
    static void WriteValue(const std::string& key, const std::string& domain, const char* value);
    // A data block; a null block or a negative length is not written.
    static void WriteValue(const std::string& key, const std::string& domain, const void* data, int length);

    // Writes the domain's pending values to disk; false when that failed.
    static bool SyncPrefs(const std::string& domain);
};
