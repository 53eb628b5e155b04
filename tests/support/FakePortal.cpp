/*
 * Stands in for the desktop's screenshot portal on the session bus. start() exports the object and
 * claims the portal's name; Screenshot then records each request, runs onAsked, and returns a
 * request path on which respond() sends the Response signal.
 */
#include "support/FakePortal.h"

#include "platform/XWayland.h"

#include <QTimer>

namespace {

const QString kConnection = QStringLiteral("fake-portal");
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace

bool FakePortal::start()
{
    bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
    // The object is registered before the name, so a caller that finds the name finds the object
    // too.
    return bus_.isConnected() && bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
           bus_.registerService(kPortal);
}

FakePortal::~FakePortal()
{
    bus_.unregisterService(kPortal);
    bus_.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus(kConnection);
}

QDBusObjectPath FakePortal::Screenshot(const QString &, const QVariantMap &options,
                                       const QDBusMessage &message)
{
    asked.append(options);
    // answer is read only after this call, so onAsked can still choose the reply.
    if (onAsked)
        onAsked();
    // A caller :1.42 with the token t gets a path ending in request/1_42/t, which it can work out
    // and listen on beforehand.
    const QString request = QStringLiteral("%1/request/%2/%3")
                                .arg(kPath, message.service().mid(1).replace(u'.', u'_'),
                                     options.value(QStringLiteral("handle_token")).toString());
    if (answer.response && answer.delayMs == 0)
        respond(request);
    else if (answer.response)
        QTimer::singleShot(answer.delayMs, this, [this, request] { respond(request); });
    return QDBusObjectPath(request);
}

void FakePortal::respond(const QString &request)
{
    QDBusMessage response = QDBusMessage::createSignal(
        request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    QVariantMap results;
    if (!answer.uri.isEmpty())
        results.insert(QStringLiteral("uri"), answer.uri);
    response << *answer.response << results;
    bus_.send(response);
}

bool onPortalTestDesktop()
{
    return onXWayland() && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
}
