#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/qt/CURLPushButton.h"

#include <string>

// The link button of the library information and the about box: shows a web address and
// opens it in the user's browser when clicked. The address comes from a library file, so it
// is parsed, never trusted: an address without a scheme is taken as a web page ("http://" in
// front), http and https are kept, and any other scheme is refused with an alert when the
// button is clicked.
class CSmartURLCtrl : public CURLPushButton
{
public:
    static constexpr FourCharCode kClassID = MakeFourCharCode("sURL");

    CSmartURLCtrl(const SPaneInfo& paneInfo, const SPushButtonInfo& info);

    // Sets the title (the address without its scheme, in parentheses when asked) and the
    // address the button opens. The text is Mac Roman.
    void SetURLText(const std::string& text, bool inParentheses);
    // Opens the kept address; an empty one does nothing. An address that is no web address
    // or that the opener refuses gives the alert.
    void OpenURL();

    // The address a text names: "http://" put in front of one without a scheme, http and
    // https kept; empty for any other scheme or an address that does not parse. UTF-8.
    static std::string WebAddressOf(const std::string& utf8Text);

protected:
    void HotSpotResult(std::int16_t hotSpot) override;
};
