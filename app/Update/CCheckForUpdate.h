#pragma once

#include "platform/framework/LPane.h"

#include <cstdint>
#include <string>

class LCommander;
class LWindow;

// Asks the product's web server which version is current and tells the user, in a sheet,
// whether the running version differs. Made by the command for one run. The request runs on
// the main thread while the sheet shows an indeterminate progress bar; it is bounded (no
// proxy, no redirects, a time-out, a head of at most 16 KB, at most 256 bytes of the body),
// so a silent or misbehaving server only ever ends in a message. It is a plain HTTP/1.1 GET
// on a socket of this thread rather than Qt's network access manager: that one reads the
// answer's head on a thread of its own, which an abort cannot reach while the head keeps
// coming, so a server sending header lines without end kept it reading (and growing) long
// after the time-out.
class CCheckForUpdate
{
public:
    static constexpr std::int32_t kSheetLayout = 26000;
    static constexpr PaneIDT kOKButton = 26001;
    static constexpr PaneIDT kStateText = 26010;
    static constexpr PaneIDT kProgressBar = 26011;
    static constexpr PaneIDT kNewsIcon = 26013;
    static constexpr PaneIDT kNewsText = 26014;

    // Results of the fetch besides 0 (success, also when the answer could not be decoded:
    // the text is then empty).
    static constexpr int kBadAddress = -666;
    static constexpr int kNoAnswer = -668;

    // The fixed path below the server's base address, the most of the answer read and the
    // longest version kept (bytes of UTF-8).
    static constexpr const char* kVersionPath = "/files/downloads/version";
    static constexpr std::size_t kMaxAnswer = 256;
    static constexpr std::size_t kMaxVersion = 31;

    // The settings: the server's base address (http or https, no path) and the time-out.
    static constexpr const char* kBaseURLKey = "QVUpdateBaseURL";
    static constexpr const char* kTimeoutKey = "QVUpdateTimeoutMs";
    static constexpr const char* kDefaultBaseURL = "http://www.example.org";
    static constexpr int kDefaultTimeoutMs = 10000;

    struct SSettings
    {
        std::string baseURL = kDefaultBaseURL;
        int timeoutMs = kDefaultTimeoutMs;
    };
    // From the preferences; a value missing, of the wrong kind or out of range gives the
    // default.
    static SSettings Settings();

    // The whole check; returns when the user closes the sheet. Without a visible worksheet
    // or toolbar window it does nothing.
    void Execute(LCommander* application);

    // The answer of the address (UTF-8, at most 256 bytes of it, a byte-order mark taken
    // off) in outText; the result code.
    static int FetchVersionFile(const std::string& address, std::string& outText, int timeoutMs);
    // The first line of the body (lines end at CR or LF, empty ones are passed over) without
    // a ':', cut to 31 bytes at a character's end; 0 when there is one, else kNoAnswer and
    // outVersion unchanged.
    static int ParseVersion(const std::string& body, std::string& outVersion);

    // The sheet while Execute runs, else null.
    LWindow* GetSheet() const { return mSheet; }

private:
    // The text of the result for the sheet (Mac Roman), and whether the server named another
    // version.
    static std::string ResultText(int result, const std::string& answer, const std::string& localVersion,
                                  bool& outOtherVersion);

    LWindow* mSheet = nullptr;
};
