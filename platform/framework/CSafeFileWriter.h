#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <system_error>

// The one way documents, libraries, stock, preferences and exports are saved: everything is
// written to a file in the target's folder that has no name yet, and only a Commit that finds
// every write, the flush and the sync successful gives it the target's name. Otherwise (and
// when the writer is destroyed without a successful Commit) the file is dropped and the target
// stays exactly as it was. A process killed at any point of a save leaves the old or the new
// file and nothing else; only where the file system cannot make a file without a name does the
// writer fall back to a hidden named one (".qvsave-", random letters, "-" and the target's
// name), which a killed save then leaves behind. The next save into that folder, or
// RemoveLeftOverFiles, removes such left-overs of this user that no writer holds any more.
//
//   CSafeFileWriter writer(path);
//   if (!writer.File()) ... writer.Error()
//   CTaggedFile tagged(writer.File()); ... write ...
//   std::error_code failed = written ? writer.Commit() : writer.Abandon();
//   if (failed) ... the old file is untouched; failed.message() says why
class CSafeFileWriter
{
public:
    // What a Commit may replace under the target's name.
    enum class EReplace
    {
        // Whatever stands there: the person chose the name.
        kAnything,
        // Only a regular file (or nothing): a folder, a named pipe, a device or a link under the
        // name is someone else's and stays, and the save fails with NotRegularFileError. What
        // stands there is decided by the replacing itself, never by a look before it.
        kOnlyRegularFile
    };

    // Makes the file and opens a stream to it. A target that is a symbolic link is saved
    // through the link: the file it points to is replaced and the link kept.
    explicit CSafeFileWriter(const std::filesystem::path& target, EReplace replace = EReplace::kAnything);
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // The stream to write to; null when the file could not be made (see Error). The caller
    // never closes it.
    FILE* File() const { return mFile; }
    // Why the file could not be made, or why the save failed (Commit or Abandon).
    const std::error_code& Error() const { return mError; }
    // The file that a successful Commit replaces (the link's target for a link).
    const std::filesystem::path& Target() const { return mTarget; }

    // Flushes, checks that no write failed, syncs the file and puts it in the target's place.
    // An empty code on success; otherwise the first error any write met (a full disk is
    // reported as such, not as a generic I/O error). The stream is closed in every case.
    std::error_code Commit();
    // Gives the save up when the caller's own checks found a record not written: the file
    // is dropped and the target stays. Returns why: the first error a write met, else an
    // I/O error.
    std::error_code Abandon();

    // Saves the bytes as the whole target the same safe way; an empty code on success, and
    // the old file untouched otherwise. For texts and exports written in one piece.
    static std::error_code WriteWholeFile(const std::filesystem::path& target, std::string_view bytes,
                                          EReplace replace = EReplace::kAnything);

    // Why a save of EReplace::kOnlyRegularFile failed when something else stood at the target.
    static std::error_code NotRegularFileError();

    // Removes what killed saves left in the folder where files could only be made with a
    // name: the hidden files of the writer's pattern, owned by this user, that no writer holds.
    static void RemoveLeftOverFiles(const std::filesystem::path& folder);

    // Tests: while set, the stream of every new writer writes to this device (/dev/full
    // fails every write) instead of its file; with an extension (".png"), only the writers of
    // targets with that extension. An empty path ends it.
    static void RedirectWritesForTesting(const std::filesystem::path& device, const std::string& extension = {});
    // Tests: while set, every writer behaves as on a file system that cannot make a file
    // without a name.
    static void RefuseUnnamedFilesForTesting(bool refuse);
    // Tests: called with the target once the file is written and synced, right before it
    // replaces the target, so a test can put something else at the name there. Empty ends it.
    static void SetBeforeReplacingForTesting(std::function<void(const std::filesystem::path&)> call);
    // Tests: while set, every writer behaves as on a file system whose rename takes no flags
    // (no exchange of two names, no rename that refuses to replace).
    static void RefuseRenameFlagsForTesting(bool refuse);

private:
    static ssize_t WriteToStream(void* cookie, const char* data, size_t size);
    static int SeekInStream(void* cookie, off64_t* offset, int whence);

    bool OpenFile();
    int PutInPlace();
    void CloseStream();
    void Fail(int error);
    void Discard();

    std::filesystem::path mTarget;
    EReplace mReplace = EReplace::kAnything;
    int mFolder = -1;
    int mFd = -1;
    // Where the stream writes: mFd, or the device of a test.
    int mOutput = -1;
    // Set only where the file system made the file with a name.
    std::filesystem::path mNamedTemporary;
    FILE* mFile = nullptr;
    // The first errno a write through the stream met.
    int mWriteError = 0;
    std::error_code mError;
};
