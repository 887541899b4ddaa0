#pragma once

#include <filesystem>

// Each test process runs in a home of its own: HOME and the XDG folders point into a
// fresh temporary folder, so logs, preferences and support files never touch the user's.
namespace TestHome
{
// Creates the temporary home and points the environment at it.
void SetUp();
// Removes it again.
void TearDown();
std::filesystem::path Root();
} // namespace TestHome

// A fresh empty folder for one test, removed by the destructor.
class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return mPath / name; }

private:
    std::filesystem::path mPath;
};

// The folder of hand-made test fixtures (tests/data).
std::filesystem::path TestDataPath(const std::filesystem::path& name = {});
