#pragma once

#include "platform/framework/FrameworkTypes.h"
#include "platform/qt/CURLPushButton.h"

// The link button of the library information and the about box. Made from its layout like
// any push button; a click opens its web address as the base button does, and what its
// title shows is the application's.
class CSmartURLCtrl : public CURLPushButton
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("sURL");

    CSmartURLCtrl(const SPaneInfo& paneInfo, const SPushButtonInfo& info);
};
