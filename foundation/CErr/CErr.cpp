#include "foundation/CErr/CErr.h"

#include "foundation/CBundle/CBundle.h"
#include "foundation/VKUSystem/VKUSystem.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/system/ItemNames.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Program.h"
#include "platform/system/Utf8.h"
#include "platform/system/services/IAlertService.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <iomanip>
#include <locale>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace
{
// The report block of the old 512-byte buffer.
constexpr std::size_t kMaxBlock = 511;

struct SharedState
{
    std::mutex mutex; // the configuration, and one record at a time in the log
    CErr::tLogConfiguration configuration;
};

// Made on first use, never destroyed: reports may come from the constructors of other
// static objects and from anything that runs while the program ends.
SharedState& Shared()
{
    static TNeverDestroyed<SharedState> state;
    return *state;
}

// A report made while this thread is reporting (a failing alert, a failing bundle) writes
// only its block, without a second log record or alert; a fatal one then ends the program.
thread_local bool gReporting = false;

[[noreturn]] void EndProgram()
{
    std::fflush(nullptr);
    // Not exit(): other threads may still be running, and static objects must not be
    // destroyed under them.
    std::_Exit(EXIT_FAILURE);
}

// Model texts are Mac Roman; a block that is not UTF-8 is taken as Mac Roman.
std::string AsUtf8(const std::string& text)
{
    return Utf8::IsValid(text) ? text : MacRoman::ToUtf8(text);
}

// The block cut to the old buffer, never in the middle of a UTF-8 character.
std::string FormatBlock(OSErr code, const char* function, const char* text, CErr::tCheckErrorAlertType kind)
{
    std::string block = std::string(" Function    :  ") + (function ? function : "???") + "\n Error Code  :  " +
                        (kind == CErr::kCheckNull ? std::string("<NULL>") : std::to_string(code)) +
                        "\n Description :  " + (text ? text : "") + "\n\n";
    Utf8::CutToBytes(block, kMaxBlock);
    return AsUtf8(block);
}

std::string LocalDate()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream date;
    date.imbue(std::locale::classic()); // English month names, whatever the user's locale
    date << std::put_time(&local, "%b %e. %Y, %T");
    return date.str();
}

std::string HexVersion(SInt32 version)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", unsigned(version));
    return text;
}

std::string FormatRecord(const char* block, CErr::tCheckErrorAlertType kind)
{
    utsname host{};
    uname(&host);
    CBundle* bundle = CBundle::Instance();
    const std::string separator(60, '=');
    std::string record = LocalDate() + (kind == CErr::kMinorError ? " :  Warning" : " :  Error") +
                         " logged for process '" + VKUSystem::GetProcessName() + "':\n\n";
    record += "OS Version: " + HexVersion(VKUSystem::GetOSVersion()) + " (" + host.sysname + ")\n";
    record += std::string(" Node name: ") + host.nodename + "\n";
    record += std::string("   Machine: ") + host.machine + "\n";
    record += "    Bundle: " + MacRoman::ToUtf8(bundle->GetBundleName()) + " (" +
              MacRoman::ToUtf8(bundle->GetIdentifier()) + ")\n";
    record += " B.Version: " + MacRoman::ToUtf8(bundle->GetVersionNumber()) + "\n";
    record += "\n" + separator + "\n\n";
    record += block;
    record += separator + "\n\n\n\n\n\n";
    return record;
}
} // namespace

void CErr::CheckNull(const void* p, const char* function, const char* text)
{
    if (!p) {
        DoRequester(-1, function, text, kCheckNull);
        EndProgram();
    }
}

OSErr CErr::CheckError(OSErr code, const char* function, const char* text)
{
    if (code != 0) {
        // Reported also without a text: ending without a word would leave nothing to go by.
        DoRequester(code, function, text, kCheckError);
        EndProgram();
    }
    return noErr;
}

bool CErr::MinorError(OSErr code, const char* function, const char* text)
{
    if (code == 0) {
        return false;
    }
    if (text && *text) {
        DoRequester(code, function, text, kMinorError);
    }
    return true;
}

void CErr::DoRequester(OSErr code, const char* function, const char* text, tCheckErrorAlertType kind)
{
    std::string block = FormatBlock(code, function, text, kind);
    std::fputs(block.c_str(), stderr);
    if (gReporting) {
        if (kind == kMinorError) {
            return;
        }
        EndProgram();
    }
    gReporting = true;
    LogToErrorFile(block.c_str(), kind);
    AlertService::Get().ShowAlert(kind == kMinorError ? EAlertLevel::Caution : EAlertLevel::Stop,
                                  "An application error has occured.", block);
    gReporting = false;
    if (kind == kCheckError) {
        EndProgram();
    }
}

void CErr::LogToErrorFile(const char* block, tCheckErrorAlertType kind)
{
    std::filesystem::path path;
    if (!block || !GetPathToErrorLog(path)) {
        return;
    }
    std::string record = FormatRecord(block, kind);
    std::lock_guard lock(Shared().mutex);
    // Appended to a regular file only, and without waiting: a named pipe under the log's name
    // would hold the program in the open until some reader came.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return;
    }
    struct stat status
    {
    };
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (FILE* log = fdopen(fd, "a")) {
        std::fwrite(record.data(), 1, record.size(), log);
        std::fclose(log);
    } else {
        close(fd);
    }
}

bool CErr::GetPathToErrorLog(std::filesystem::path& path)
{
    tLogConfiguration configuration = GetLogConfiguration();
    std::string program = configuration.programName.empty() ? MacRoman::ToUtf8(CBundle::Instance()->GetBundleName())
                                                            : configuration.programName;
    std::string file = configuration.logFileName.empty() ? program + ".error.log" : configuration.logFileName;
    std::filesystem::path folder = Program::LogsFolder(program, false);
    auto log = folder.empty() ? std::nullopt : ItemNames::Child(folder, file);
    if (!log) {
        return false;
    }
    path = *log;
    return true;
}

void CErr::SetLogConfiguration(const tLogConfiguration& configuration)
{
    std::lock_guard lock(Shared().mutex);
    Shared().configuration = configuration;
}

CErr::tLogConfiguration CErr::GetLogConfiguration()
{
    std::lock_guard lock(Shared().mutex);
    return Shared().configuration;
}

void CErr::DebugPrint(const char*, ...)
{
}
