#include "TestHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
fs::path gRoot;

fs::path MakeTempFolder(const std::string& prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    return fs::path(pattern);
}
} // namespace

void TestHome::SetUp()
{
    gRoot = MakeTempFolder("qv-test-home-");
    setenv("HOME", gRoot.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (gRoot / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (gRoot / ".local/share").c_str(), 1);
    setenv("XDG_STATE_HOME", (gRoot / ".local/state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (gRoot / ".cache").c_str(), 1);
    // The programs a test starts keep their sockets here, apart from any other running.
    const fs::path runtime = gRoot / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

void TestHome::TearDown()
{
    std::error_code ignored;
    if (!gRoot.empty()) {
        fs::remove_all(gRoot, ignored);
    }
}

fs::path TestHome::Root()
{
    return gRoot;
}

CTempFolder::CTempFolder() : mPath(MakeTempFolder("qv-test-"))
{
}

CTempFolder::~CTempFolder()
{
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

fs::path TestDataPath(const fs::path& name)
{
    const char* env = std::getenv("QV_TEST_DATA");
    fs::path base = env ? fs::path(env) : fs::path("tests/data");
    return name.empty() ? base : base / name;
}
