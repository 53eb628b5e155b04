#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

bool IsWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void OpenWebAddress(const QString &address)
{
    if (IsWebAddress(address))
        QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
