#pragma once

// Help > Manual in a program started with a launcher of the test's making on its path.
#include "program_driver/ProgramDriver.h"
#include "support/FakeLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

// The launcher's run once the program has started it, after checking that it was handed the
// manual alone, by its absolute path; nothing (a failure says why) when it was not started.
inline std::optional<CFakeLauncher::SRun> WaitForManualLaunch(CProgramDriver& driver, const CFakeLauncher& launcher)
{
    std::optional<CFakeLauncher::SRun> run;
    if (!driver.WaitUntil([&] { return (run = launcher.Run()).has_value(); })) {
        ADD_FAILURE() << driver.Report("the launcher was not started");
        return std::nullopt;
    }
    EXPECT_EQ(run->arguments.size(), 1u);
    if (!run->arguments.empty()) {
        const std::filesystem::path handed = run->arguments.front();
        EXPECT_TRUE(handed.is_absolute()) << handed;
        EXPECT_EQ(handed.filename(), "Manual.pdf");
    }
    return run;
}
