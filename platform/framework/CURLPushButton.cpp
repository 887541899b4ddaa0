#include "platform/framework/CURLPushButton.h"

CURLPushButton::CURLPushButton(const SPaneInfo& paneInfo, const SPushButtonInfo& info, const std::string& url)
    : LPushButton(paneInfo, info)
{
    SetURL(url);
}

void CURLPushButton::SetURL(const std::string& url)
{
    mURL = url.substr(0, std::min(url.size(), kMaxURL));
}
