#include "editor/app/App_QVE.h"

#include "editor/app/KitbenchIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "platform/system/Program.h"
#include "platform/system/services/IUrlOpener.h"

#include <QUrl>

// The help menu's actions: the manual, the web page, the support mail.

namespace fs = std::filesystem;

void App_QVE::OpenQVManual()
{
    const fs::path bundle = Program::BundleDir();
    if (bundle.empty()) {
        CErr::MinorError(-1, "void App_QVE::OpenQVManual()",
                         "FSGetParentRef() failed -- Unable to locate the 'Quorvel.app' folder!");
        return;
    }
    const fs::path manual = bundle / "Documents" / "Manual.pdf";
    std::error_code error;
    if (!fs::is_regular_file(manual, error)) {
        VKUAlerts::ShowAlertStr(txt_ManualTitle, txt_ManualMissing);
        return;
    }
    // Without a program to show it, the user is told, as for the web page and the mail: at
    // once when there is no launcher, later when the launcher finds no viewer.
    const auto noViewer = [] { VKUAlerts::ShowAlertStr(txt_ManualViewerTitle, txt_ManualNoViewer); };
    if (!UrlOpener::Get().OpenDocument(manual, noViewer)) {
        noViewer();
    }
}

void App_QVE::OpenWebSite()
{
    const QUrl url(QString::fromStdString(Program::Identity().webPage), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        VKUAlerts::ShowAlertStr(txt_AddressTitle, txt_AddressFailed);
        return;
    }
    const auto notOpened = [] { VKUAlerts::ShowAlertStr(txt_WebTitle, txt_AddressFailed); };
    if (!UrlOpener::Get().OpenUrl(url.toString().toStdString(), notOpened)) {
        notOpened();
    }
}

void App_QVE::OpenSupportMail()
{
    const std::string address = Program::Identity().supportAddress;
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(QString::fromStdString(address));
    const auto notOpened = [] { VKUAlerts::ShowAlertStr(txt_AddressTitle, txt_AddressFailed); };
    if (address.empty() || !mail.isValid() || !UrlOpener::Get().OpenUrl(mail.toString().toStdString(), notOpened)) {
        notOpened();
    }
}
