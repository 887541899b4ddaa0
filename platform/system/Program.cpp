#include "platform/system/Program.h"

#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/ItemNames.h"

#include <cstdlib>
#include <sys/utsname.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
ProgramIdentity& CurrentIdentity()
{
    // Never destroyed: the preferences domain and the folders are asked for while the
    // program ends.
    static TNeverDestroyed<ProgramIdentity> identity{"Quorvel", "org.quorvel.Quorvel", QV_VERSION,
                                                     "support@quorvel.example", "https://www.quorvel.example/"};
    return *identity;
}

fs::path XdgBase(const char* variable, const char* fallbackBelowHome)
{
    if (const char* value = std::getenv(variable); value && *value && fs::path(value).is_absolute()) {
        return fs::path(value);
    }
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/") / fallbackBelowHome;
}

fs::path ProgramFolder(const char* variable, const char* fallbackBelowHome, const std::string& name, bool create)
{
    if (!ItemNames::IsPlain(name)) {
        return {};
    }
    fs::path folder = XdgBase(variable, fallbackBelowHome) / name;
    std::error_code error;
    if (fs::is_directory(folder, error)) {
        return folder;
    }
    if (create && fs::create_directories(folder, error)) {
        return folder;
    }
    return {};
}
} // namespace

void Program::SetIdentity(const ProgramIdentity& identity)
{
    CurrentIdentity() = identity;
}

const ProgramIdentity& Program::Identity()
{
    return CurrentIdentity();
}

const char* Program::BuildDate()
{
    return __DATE__;
}

fs::path Program::BundleDir()
{
    if (const char* value = std::getenv("QV_BUNDLE_DIR"); value && *value) {
        return fs::path(value);
    }
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return fs::current_path(error);
    }
    return exe.parent_path().parent_path();
}

fs::path Program::ApplicationSupportFolder(bool create)
{
    return ApplicationSupportFolder(Identity().name, create);
}

fs::path Program::LogsFolder(bool create)
{
    return LogsFolder(Identity().name, create);
}

fs::path Program::PreferencesFolder(bool create)
{
    return ProgramFolder("XDG_CONFIG_HOME", ".config", Identity().name, create);
}

fs::path Program::ApplicationSupportFolder(const std::string& programName, bool create)
{
    return ProgramFolder("XDG_DATA_HOME", ".local/share", programName, create);
}

fs::path Program::LogsFolder(const std::string& programName, bool create)
{
    return ProgramFolder("XDG_STATE_HOME", ".local/state", programName, create);
}

std::string Program::MachineArchitecture()
{
    utsname host{};
    if (uname(&host) != 0 || host.machine[0] == '\0') {
        return "unknown";
    }
    return host.machine;
}
