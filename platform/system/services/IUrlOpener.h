#pragma once

#include "platform/framework/TService.h"

#include <filesystem>
#include <string>

// Opens a URL (a file, a web page, a mailto: message) with the user's default program.
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    virtual bool OpenUrl(const std::string& url) = 0;
    // A file the program itself names (its manual), with the desktop's program for it. False
    // when there is none to open it with.
    virtual bool OpenDocument(const std::filesystem::path& file) = 0;
};

// Headless: records the URL or the file ("url", "open" or "document") and opens nothing.
class CHeadlessUrlOpener : public IUrlOpener
{
public:
    bool OpenUrl(const std::string& url) override;
    bool OpenDocument(const std::filesystem::path& file) override;
};

using UrlOpener = TService<IUrlOpener, CHeadlessUrlOpener>;
