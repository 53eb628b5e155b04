#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// A screenshot portal of the test's own, on a connection of its own to the session bus
// the test runs on (a private one, see tests/CMakeLists.txt). It answers each request as
// told: with no delay, before its reply to the call, so that a program that listens for
// the answer only once the call returns never hears it.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    struct Answer {
        // None: the request is never answered.
        std::optional<uint> response = 0u;
        // The picture file's address; none is sent where empty.
        QString uri;
        int delayMs = 0;
    };

    // Owns the portal's name on the bus; false where that failed.
    bool start();
    ~FakePortal() override;

    Answer answer;
    // The options of each request, in order.
    QList<QVariantMap> asked;
    // Runs as each request arrives, before it is answered.
    std::function<void()> onAsked;

public slots:
    QDBusObjectPath Screenshot(const QString &parentWindow, const QVariantMap &options,
                               const QDBusMessage &message);

private:
    void respond(const QString &request);

    QDBusConnection bus_{QString()};
};

// Whether the test runs as ctest runs it: on offscreen screens named as XWayland names
// its monitors, on a session bus of its own.
bool onPortalTestDesktop();
