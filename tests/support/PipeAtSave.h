#pragma once

#include "platform/framework/CSafeFileWriter.h"
#include "support/NamedPipe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

// While it lives, the name a save is about to replace becomes a named pipe with a program
// waiting to write into it, right before the replacing: what a save that may replace only a
// regular file finds there although the name held one when it started. Only the first save
// meets it.
class CPipeAtSave
{
public:
    CPipeAtSave()
    {
        CSafeFileWriter::SetBeforeReplacingForTesting([this](const std::filesystem::path& target) {
            if (mPipe) {
                return;
            }
            mPipe.emplace(target);
            mWriter.emplace(target);
            mWaiting = mPipe->Made() && mWriter->WaitsInItsOpen();
        });
    }
    ~CPipeAtSave() { CSafeFileWriter::SetBeforeReplacingForTesting({}); }
    CPipeAtSave(const CPipeAtSave&) = delete;
    CPipeAtSave& operator=(const CPipeAtSave&) = delete;

    // The pipe was made and its writer waited in its open before the save went on.
    bool Made() const { return mWaiting; }
    // What a save that neither opened nor replaced the pipe leaves: the writer still waits, the
    // pipe is where it was made, and its reader gets what the writer meant to write.
    void ExpectLeftAsItWas()
    {
        ASSERT_TRUE(mWaiting) << "no save came to replace the name";
        EXPECT_FALSE(mWriter->WasLetGo()) << "the save opened the pipe";
        EXPECT_TRUE(std::filesystem::is_fifo(mPipe->Path())) << "the pipe was replaced";
        EXPECT_EQ(mWriter->ReadAsItsReader(), "written");
    }

private:
    // Destroyed in reverse: the writer is let go before its pipe is removed.
    std::optional<CNamedPipe> mPipe;
    std::optional<CWaitingWriter> mWriter;
    bool mWaiting = false;
};
