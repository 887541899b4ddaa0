#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The user's preferences, one file per preferences domain ("org.quorvel.Quorvel") in the
// program's Preferences folder (UPreferencesFormat). Only a regular file is read or replaced,
// and neither reading nor writing ever waits: a folder, a named pipe or a device under the
// file's name leaves every key missing (the program's defaults), and a Sync over it fails,
// even when it comes there while the Sync writes.
//
// Every value keeps its kind across processes: the file holds one "key=kind:value" line per
// key (kinds bool, int, char, text and data), so a 32-bit number, an 8-bit number, a text
// and a data block never come back as one another. Writes stay pending in this process
// until Sync, which writes the file's keys with the pending ones over them through the
// safe-save routine (CSafeFileWriter), so a failed sync leaves the old file as it was.
class CPreferencesStore
{
public:
    using TData = std::vector<std::uint8_t>;
    // bool, 32-bit integer, 8-bit integer, UTF-8 text, data block.
    using TValue = std::variant<bool, std::int32_t, std::int8_t, std::string, TData>;

    // The value of the key: a pending write of this process, else the domain's file.
    // Nothing when the key is missing or the domain is not a plain file name. Reading never
    // writes a domain that this process has not written.
    static std::optional<TValue> Read(const std::string& domain, const std::string& key);
    // Kept until the next Sync of the domain.
    static void Write(const std::string& domain, const std::string& key, TValue value);
    // Writes the pending values of the domain to its file, keeping the file's other keys; false
    // when that failed (the file cannot be read, is read-only, or is no regular file). The
    // values then stay pending for the next Sync. Without pending values nothing is written.
    static bool Sync(const std::string& domain);

    // The file that holds the domain; empty when the domain is not a plain file name or
    // the Preferences folder is missing and create is false (or cannot be made).
    static std::filesystem::path DomainFile(const std::string& domain, bool create = true);

    // Forgets every pending write (tests start afresh with it).
    static void DiscardPendingWrites();

    // While one lives, the reads of its domain look at the domain's file once rather than
    // opening it again for every key (a program reads dozens of keys as it starts). Nested
    // ones, and ones of another domain while one lives, change nothing.
    class StReadSession
    {
    public:
        explicit StReadSession(const std::string& domain);
        ~StReadSession();
        StReadSession(const StReadSession&) = delete;
        StReadSession& operator=(const StReadSession&) = delete;

    private:
        bool mOpened = false;
    };
};
