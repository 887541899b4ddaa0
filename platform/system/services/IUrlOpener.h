#pragma once

#include "platform/framework/TService.h"

#include <filesystem>
#include <functional>
#include <string>

// Opens a URL (a file, a web page, a mailto: message) with the user's default program.
class IUrlOpener
{
public:
    // What the caller tells the person when the desktop's launcher took the address or the
    // file but then ended saying it could not open it (no program for PDF files, say). Called
    // later, from the event loop, outside any modal loop; it may show an alert.
    using TNotOpened = std::function<void()>;

    virtual ~IUrlOpener() = default;
    // False when nothing could take the address; notOpened (may be empty) is called only for
    // a launcher that took it and then failed.
    virtual bool OpenUrl(const std::string& url, TNotOpened notOpened) = 0;
    // A file the program itself names (its manual), with the desktop's program for it. False
    // when there is none to open it with; then notOpened is not called.
    virtual bool OpenDocument(const std::filesystem::path& file, TNotOpened notOpened) = 0;
};

// Headless: records the URL or the file ("url", "open" or "document") and opens nothing, so
// it never has a failure to report.
class CHeadlessUrlOpener : public IUrlOpener
{
public:
    bool OpenUrl(const std::string& url, TNotOpened notOpened) override;
    bool OpenDocument(const std::filesystem::path& file, TNotOpened notOpened) override;
};

using UrlOpener = TService<IUrlOpener, CHeadlessUrlOpener>;
