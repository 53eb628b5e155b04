#include "platform/ScreenshotPortal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <utility>

namespace {

// Measured under a headless sway, the portal answers within a second.
constexpr int kAnswerWaitMs = 2000;
// How long a request waits for a late answer, whose file it removes all the same.
constexpr int kLateAnswerWaitMs = 60000;

// The picture in the local file `uri` names, which the portal made for this request
// alone: removed once read as a picture. A link is neither followed nor removed.
QImage takePictureFile(const QString &uri)
{
    const QUrl url(uri);
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile())
        return {};
    QImage picture(path);
    if (!picture.isNull())
        QFile::remove(path);
    return picture;
}

// One request: asked at once, answered on the Request object's Response signal.
class PortalRequest : public QObject
{
    Q_OBJECT
public:
    explicit PortalRequest(std::function<void(QImage)> taken);
    // The picture is no longer wanted; the request lives on until answered, so that the
    // file the portal writes for it is removed all the same.
    void drop() { taken_ = nullptr; }

private slots:
    void answered(uint response, const QVariantMap &results);

private:
    void ask(QDBusConnection bus);
    void deliver(QImage picture);
    void end();

    std::function<void(QImage)> taken_;
    QTimer wait_;
    bool delivered_ = false;
};

PortalRequest::PortalRequest(std::function<void(QImage)> taken) : taken_(std::move(taken))
{
    wait_.setSingleShot(true);
    // A coarse timer may run out a tenth of a second early or late.
    wait_.setTimerType(Qt::PreciseTimer);
    connect(&wait_, &QTimer::timeout, this, [this] { deliver({}); });
    wait_.start(kAnswerWaitMs);
    QTimer::singleShot(kLateAnswerWaitMs, this, &QObject::deleteLater);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        ask(bus);
    else
        QMetaObject::invokeMethod(
            this, [this] { end(); }, Qt::QueuedConnection);
}

// The Request object's path is made of this connection's name and the token: it is
// listened to before the call, so that no answer can come first. Any sender is heard, as
// naming the portal would cost a blocking look-up of its owner.
void PortalRequest::ask(QDBusConnection bus)
{
    const QString token = QStringLiteral("lintro_ruler_%1").arg(QRandomGenerator::global()->generate());
    const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    bus.connect({}, QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token),
                QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                SLOT(answered(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
    call << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), false}};
    auto *called = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(called, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *reply) {
        if (reply->isError())
            end();
        reply->deleteLater();
    });
}

// A late answer's file goes all the same.
void PortalRequest::answered(uint response, const QVariantMap &results)
{
    deliver(response == 0 ? takePictureFile(results.value(QStringLiteral("uri")).toString()) : QImage());
    deleteLater();
}

void PortalRequest::deliver(QImage picture)
{
    if (std::exchange(delivered_, true))
        return;
    wait_.stop();
    // Taking the picture may drop the request.
    if (auto taken = std::exchange(taken_, nullptr))
        taken(std::move(picture));
}

// No answer will come.
void PortalRequest::end()
{
    deliver({});
    deleteLater();
}

// What the asker holds: letting it go drops the picture, not the request.
class RequestHandle : public QObject
{
public:
    explicit RequestHandle(PortalRequest *request) : request_(request) {}
    ~RequestHandle() override
    {
        if (request_)
            request_->drop();
    }

private:
    QPointer<PortalRequest> request_;
};

} // namespace

std::unique_ptr<QObject> askScreenshotPortal(std::function<void(QImage)> taken)
{
    auto *request = new PortalRequest(std::move(taken));
    // A request still waiting for its answer when the program ends goes with it.
    request->setParent(QCoreApplication::instance());
    return std::make_unique<RequestHandle>(request);
}

#include "ScreenshotPortal.moc"
