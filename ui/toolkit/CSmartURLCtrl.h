#pragma once

#include "platform/framework/CURLPushButton.h"
#include "platform/framework/FrameworkTypes.h"

// The link button of the library information and the about box. Made from its layout like
// any push button; what its title shows and what a click opens is the application's.
class CSmartURLCtrl : public CURLPushButton
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("sURL");

    CSmartURLCtrl(const SPaneInfo& paneInfo, const SPushButtonInfo& info);
};
