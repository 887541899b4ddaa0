#pragma once

#include <filesystem>
#include <string>

// Who the running program is and where its folders are. Each program sets its identity
// first thing in main(); the default is the layout planner's, from the build.
struct ProgramIdentity
{
    std::string name;       // "Quorvel": names the Logs, Preferences and support folders
    std::string identifier; // reverse-domain identifier, also the preferences domain
    std::string version;    // "3.0.0"
    // Where users report problems: named in the internal-error alert and the error-log mail.
    std::string supportAddress;
    // The program's web page, which its Help menu opens.
    std::string webPage;
};

namespace Program
{
void SetIdentity(const ProgramIdentity& identity);
const ProgramIdentity& Identity();

// The day the program was built, as the compiler writes it ("Nov  1 2015"). The one place that
// reads the compiler's date, so that every text showing it, and every test comparing with it,
// has the same day, whichever day each source was compiled on.
const char* BuildDate();

// The processor the program runs on, as uname names it ("x86_64"); "unknown" when it cannot
// be had. The about boxes show it.
std::string MachineArchitecture();

// The bundle: the folder the program runs from (<bundle>/bin/..), or $QV_BUNDLE_DIR.
std::filesystem::path BundleDir();

// The user's folders of this program, from the XDG base directories:
// Application Support = $XDG_DATA_HOME/<name>, Logs = $XDG_STATE_HOME/<name>,
// Preferences = $XDG_CONFIG_HOME/<name>. With create, a missing folder is made;
// the result is empty when it does not exist (or cannot be made).
std::filesystem::path ApplicationSupportFolder(bool create = true);
std::filesystem::path LogsFolder(bool create = true);
std::filesystem::path PreferencesFolder(bool create = true);

// The same folders of another program by its name (a program's error log, for instance,
// goes to the Logs folder of that program's name).
std::filesystem::path ApplicationSupportFolder(const std::string& programName, bool create);
std::filesystem::path LogsFolder(const std::string& programName, bool create);
} // namespace Program
