#pragma once

#include "platform/framework/TService.h"

#include <string>

// Opens a URL (a file, a web page, a mailto: message) with the user's default program.
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    virtual bool OpenUrl(const std::string& url) = 0;
};

// Headless: records the URL and opens nothing.
class CHeadlessUrlOpener : public IUrlOpener
{
public:
    bool OpenUrl(const std::string& url) override;
};

using UrlOpener = TService<IUrlOpener, CHeadlessUrlOpener>;
