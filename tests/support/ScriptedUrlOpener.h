#pragma once

#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IUrlOpener.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// An opener that answers as the desktop's launcher may, installed for its scope: no launcher
// to take the address, or a launcher that takes it and then shows it, or one that takes it
// and then ends saying it could not. Each address or file taken is recorded as the headless
// opener records it; what the caller gave for a failure is kept until EndLaunchers, as the
// event loop would tell it later.
class CScriptedUrlOpener : public IUrlOpener
{
public:
    enum class EOutcome
    {
        NoLauncher,
        Shown,
        NotShown,
    };

    explicit CScriptedUrlOpener(EOutcome outcome) : mOutcome(outcome) { UrlOpener::Install(this); }
    ~CScriptedUrlOpener() override { UrlOpener::Install(nullptr); }
    CScriptedUrlOpener(const CScriptedUrlOpener&) = delete;
    CScriptedUrlOpener& operator=(const CScriptedUrlOpener&) = delete;

    bool OpenUrl(const std::string& url, TNotOpened notOpened) override
    {
        return Take("open", url, std::move(notOpened));
    }
    bool OpenDocument(const std::filesystem::path& file, TNotOpened notOpened) override
    {
        return Take("document", file.string(), std::move(notOpened));
    }

    // The launchers end: those that failed tell what their caller gave.
    void EndLaunchers()
    {
        std::vector<TNotOpened> failed;
        failed.swap(mFailed);
        for (const TNotOpened& tell : failed) {
            tell();
        }
    }

private:
    bool Take(const std::string& kind, const std::string& text, TNotOpened notOpened)
    {
        CServiceRecorder::Instance().Record({"url", kind, "", text});
        if (mOutcome == EOutcome::NoLauncher) {
            return false;
        }
        if (mOutcome == EOutcome::NotShown && notOpened) {
            mFailed.push_back(std::move(notOpened));
        }
        return true;
    }

    EOutcome mOutcome;
    std::vector<TNotOpened> mFailed;
};
