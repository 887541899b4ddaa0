#pragma once

#include "platform/framework/LPushButton.h"

#include <string>

// A push button that keeps a web address (at most 255 characters) and opens it when clicked,
// through the URL opener service. Only web addresses (http, https) are opened: the address may
// come from a file, and another scheme could start a program or read a local file.
class CURLPushButton : public LPushButton
{
public:
    static constexpr std::size_t kMaxURLLength = 255;

    CURLPushButton(const SPaneInfo& paneInfo, const SPushButtonInfo& info, const std::string& url = std::string());

    // Keeps the first 255 characters.
    void SetURL(const std::string& url);
    const std::string& GetURL() const { return mURL; }

    // Opens the kept address; false when it is no web address or the opener failed.
    bool OpenURL() const;

    // An http or https address (any case) with a host and no spaces or control characters.
    static bool IsWebAddress(const std::string& url);

protected:
    void HotSpotResult(std::int16_t hotSpot) override;

private:
    std::string mURL;
};
