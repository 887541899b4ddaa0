#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

// The one way documents, libraries, stock, preferences and exports are saved: everything is
// written to a temporary file in the target's folder, and only a Commit that finds every
// write, the flush and the sync successful renames it over the target. Otherwise (and when
// the writer is destroyed without a successful Commit) the temporary file is removed and
// the target stays exactly as it was.
//
//   CSafeFileWriter writer(path);
//   if (!writer.File()) ... writer.Error()
//   CTaggedFile tagged(writer.File()); ... write ...
//   if (std::error_code failed = writer.Commit()) ... the old file is untouched
class CSafeFileWriter
{
public:
    // Opens the temporary file for binary writing. A target that is a symbolic link is
    // saved through the link: the file it points to is replaced and the link kept.
    explicit CSafeFileWriter(const std::filesystem::path& target);
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // The stream to write to; null when the temporary file could not be made (see Error).
    // The caller never closes it.
    FILE* File() const { return mFile; }
    // Why the temporary file could not be made, or why the Commit failed.
    const std::error_code& Error() const { return mError; }
    // The file that a successful Commit replaces (the link's target for a link).
    const std::filesystem::path& Target() const { return mTarget; }

    // Checks the stream for write errors, flushes, syncs and closes it, then renames the
    // temporary file over the target. An empty code on success; the stream is closed in
    // every case.
    std::error_code Commit();

    // Saves the bytes as the whole target the same safe way; an empty code on success, and
    // the old file untouched otherwise. For texts and exports written in one piece.
    static std::error_code WriteWholeFile(const std::filesystem::path& target, std::string_view bytes);

    // Tests: while set, the stream of every new writer writes to this device (/dev/full
    // fails every write) instead of its temporary file. An empty path ends it.
    static void RedirectWritesForTesting(const std::filesystem::path& device);

private:
    void Fail(int error);

    std::filesystem::path mTarget;
    std::filesystem::path mTemporary;
    FILE* mFile = nullptr;
    std::error_code mError;
    bool mCommitted = false;
};
