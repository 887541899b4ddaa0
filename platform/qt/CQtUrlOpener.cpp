#include "platform/qt/CQtUrlOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool CQtUrlOpener::OpenUrl(const std::string& url)
{
    QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid()) {
        return false;
    }
    QString scheme = address.scheme().toLower();
    bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !address.host().isEmpty();
    if (!web && scheme != QLatin1String("mailto")) {
        return false;
    }
    return QDesktopServices::openUrl(address);
}

bool CQtUrlOpener::OpenDocument(const std::filesystem::path& file)
{
    return !file.empty() && QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}
