#include "platform/qt/CURLPushButton.h"

#include "platform/system/services/IUrlOpener.h"

#include <algorithm>
#include <cctype>

CURLPushButton::CURLPushButton(const SPaneInfo& paneInfo, const SPushButtonInfo& info, const std::string& url)
    : LPushButton(paneInfo, info)
{
    SetURL(url);
}

void CURLPushButton::SetURL(const std::string& url)
{
    mURL = url.substr(0, std::min(url.size(), kMaxURLLength));
}

bool CURLPushButton::OpenURL() const
{
    return IsWebAddress(mURL) && UrlOpener::Get().OpenUrl(mURL);
}

bool CURLPushButton::IsWebAddress(const std::string& url)
{
    std::size_t colon = url.find("://");
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    std::size_t hostStart = colon + 3;
    if (hostStart >= url.size() || url[hostStart] == '/') {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

void CURLPushButton::HotSpotResult(std::int16_t hotSpot)
{
    LPushButton::HotSpotResult(hotSpot);
    OpenURL();
}
