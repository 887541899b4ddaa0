#include "ui/toolkit/controls/CSmartURLCtrl.h"

#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/framework/LPushButton.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IUrlOpener.h"
#include "ui/toolkit/resources/ToolkitIds.h"

#include <QUrl>

namespace
{
constexpr std::size_t kMaxTitleLength = 255;

// The scheme the text names before its first ':' ("" when it names none). A text like
// "example.org:8080/shop" is a host with a port, not a scheme.
QString SchemeOf(const QString& text)
{
    const QUrl url(text);
    const QString scheme = url.scheme();
    if (scheme.isEmpty() || text.contains(QLatin1String("://"))) {
        return scheme;
    }
    const qsizetype afterColon = scheme.size() + 1;
    if (afterColon < text.size() && text.at(afterColon).isDigit()) {
        return QString();
    }
    return scheme;
}
} // namespace

CSmartURLCtrl::CSmartURLCtrl(const SPaneInfo& paneInfo, const SPushButtonInfo& info) : CURLPushButton(paneInfo, info)
{
}

std::string CSmartURLCtrl::WebAddressOf(const std::string& utf8Text)
{
    const QString text = QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())).trimmed();
    if (text.isEmpty()) {
        return {};
    }
    const QString scheme = SchemeOf(text).toLower();
    QString address;
    if (scheme.isEmpty()) {
        address = QLatin1String("http://") + text;
    } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        address = text;
    } else {
        return {};
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        return {};
    }
    const std::string result = address.toStdString();
    return CURLPushButton::IsWebAddress(result) ? result : std::string();
}

void CSmartURLCtrl::SetURLText(const std::string& text, bool inParentheses)
{
    // Shown without its scheme; a refused address is shown as it was given.
    std::string shown = text;
    const std::string utf8 = MacRoman::ToUtf8(text);
    const std::string address = WebAddressOf(utf8);
    if (const std::size_t separator = text.find("://"); !address.empty() && separator != std::string::npos) {
        shown = text.substr(separator + 3);
    }
    std::string title = inParentheses ? "(" + shown + ")" : shown;
    if (title.size() > kMaxTitleLength) {
        title.resize(kMaxTitleLength);
    }
    SetDescriptor(title);
    // A refused address is kept as given, so that a click says why nothing opens.
    SetURL(address.empty() ? utf8 : address);
}

void CSmartURLCtrl::OpenURL()
{
    const std::string& url = GetURL();
    if (url.empty()) {
        return;
    }
    // Told later too when the launcher finds no browser: the link (and its dialog) may be gone
    // by then, so the report holds nothing of it.
    const auto notOpened = [] { VKUAlerts::ShowAlertStr(txt_SomethingWentWrongTitle, txt_AddressNotOpenedText); };
    if (!IsWebAddress(url) || !UrlOpener::Get().OpenUrl(url, notOpened)) {
        notOpened();
    }
}

void CSmartURLCtrl::HotSpotResult(std::int16_t hotSpot)
{
    OpenURL();
    // The base button's broadcast, without its own opening of the address.
    LPushButton::HotSpotResult(hotSpot);
}
