#include "foundation/CErr/CErrorLogManager.h"

#include "foundation/CBundle/CBundle.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/MacRoman.h"
#include "platform/system/Utf8.h"
#include "platform/system/services/IAlertService.h"
#include "platform/system/services/IUrlOpener.h"

#include <QByteArray>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{
// The body keeps the limits of its old 4096-byte buffer: lines are added while it holds at
// most 3999 characters, and it never grows past 4095 with its closing line feeds.
constexpr std::size_t kBodyFull = 3999;
constexpr std::size_t kBodyMax = 4095;
constexpr int kLineBuffer = 512;

std::string PercentEncoded(const std::string& text, const QByteArray& keep = {})
{
    return QByteArray(text.data(), qsizetype(text.size())).toPercentEncoding(keep).toStdString();
}
} // namespace

CErrorLogManager::CErrorLogManager()
{
    std::filesystem::path path;
    if (CErr::GetPathToErrorLog(path)) {
        // Only a log that is a regular file is offered: a named pipe under its name would hold
        // the program in the open as it starts.
        URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
        std::error_code error;
        if (FILE* log = URegularFile::OpenForReading(path, opened, error)) {
            mErrorLogExists = true;
            std::fclose(log);
        }
    }
}

void CErrorLogManager::OfferToSendErrorLog(const std::string& address, const std::string& title,
                                           const std::string& question)
{
    if (mErrorLogExists && AlertService::Get().AskOKCancel(title, question)) {
        MailErrorLog(address);
        DeleteErrorLog();
    }
}

void CErrorLogManager::DeleteErrorLog()
{
    std::filesystem::path path;
    if (mErrorLogExists && CErr::GetPathToErrorLog(path)) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        mErrorLogExists = false;
    }
}

void CErrorLogManager::MailErrorLog(const std::string& address)
{
    UrlOpener::Get().OpenUrl(BuildMailURL(address), {});
}

std::string CErrorLogManager::BuildMailURL(const std::string& address)
{
    return "mailto:" + PercentEncoded(address, "@") +
           "?subject=" + PercentEncoded("Bug Report: " + GetAppNameAndVersion()) +
           "&body=" + PercentEncoded(BuildReportBody());
}

std::string CErrorLogManager::BuildReportBody()
{
    std::filesystem::path path;
    if (!CErr::GetPathToErrorLog(path)) {
        return {};
    }
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    FILE* log = URegularFile::OpenForReading(path, opened, error);
    if (!log) {
        return {};
    }
    int first = std::fgetc(log);
    if (first == EOF) {
        std::fclose(log);
        return {};
    }
    std::ungetc(first, log);
    std::string body = "Error report submission for " + GetAppNameAndVersion() + "\n\nAttached error log file:\n \"" +
                       path.string() + "\"\n\n\n\n";
    char line[kLineBuffer];
    while (body.size() <= kBodyFull && std::fgets(line, sizeof line, log)) {
        body += line;
    }
    std::fclose(log);
    Utf8::CutToBytes(body, kBodyMax - 2);
    body += "\n\n";
    std::replace(body.begin(), body.end(), '&', '^');
    return body;
}

std::string CErrorLogManager::GetAppNameAndVersion()
{
    CBundle* bundle = CBundle::Instance();
    std::string version = bundle->GetVersionNumber();
    return MacRoman::ToUtf8(version.empty() ? bundle->GetIdentifier() : bundle->GetBundleName() + " " + version);
}
