/*
 * Parses the address in strict mode both to check it and to open it, so both see the same URL.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void openWebAddress(const QString &address)
{
    if (isWebAddress(address))
        QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
