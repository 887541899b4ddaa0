#pragma once

#include "platform/framework/LPushButton.h"

#include <string>

// A push button that keeps a URL (at most 255 characters, Mac Roman): the base of the
// program's link buttons, which decide what a click does with it.
class CURLPushButton : public LPushButton
{
public:
    static constexpr std::size_t kMaxURL = 255;

    CURLPushButton(const SPaneInfo& paneInfo, const SPushButtonInfo& info, const std::string& url = std::string());

    const std::string& GetURL() const { return mURL; }
    // Keeps the first 255 characters.
    void SetURL(const std::string& url);

private:
    std::string mURL;
};
