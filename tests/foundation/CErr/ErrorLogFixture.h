#pragma once

#include "foundation/CErr/CErr.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// Error-log tests write below a state home of their own. The child process of a death test
// is a fresh run of the test binary in a home of its own; it finds the same state home
// through QV_TEST_ERROR_LOG_STATE, so the parent can read what the child logged.
class ErrorLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* shared = std::getenv("QV_TEST_ERROR_LOG_STATE")) {
            mState = shared;
        } else {
            mOwned.emplace();
            mState = mOwned->Path();
            mShared.emplace("QV_TEST_ERROR_LOG_STATE", mState.c_str());
        }
        mStateHome.emplace("XDG_STATE_HOME", mState.c_str());
        CErr::SetLogConfiguration({});
        CServiceRecorder::Instance().Clear();
    }
    void TearDown() override { CErr::SetLogConfiguration({}); }

    std::filesystem::path LogsFolder(const char* program = "Quorvel") const { return mState / program; }
    std::filesystem::path LogPath() const { return LogsFolder() / "Quorvel.error.log"; }
    void MakeLogsFolder(const char* program = "Quorvel") const
    {
        std::filesystem::create_directories(LogsFolder(program));
    }

    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::size_t CountRecords(const std::string& log)
    {
        std::size_t count = 0;
        for (auto at = log.find(" logged for process '"); at != std::string::npos;
             at = log.find(" logged for process '", at + 1)) {
            ++count;
        }
        return count;
    }

    std::filesystem::path mState;

private:
    std::optional<CTempFolder> mOwned;
    std::optional<CScopedEnv> mShared;
    std::optional<CScopedEnv> mStateHome;
};
