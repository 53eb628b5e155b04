#include "support/RulerFixture.h"

#include "platform/Application.h"
#include "platform/GlobalCursor.h"
#include "ruler/URule.h"
#include "settings/RulerSettings.h"
#include "support/TestLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Acts on a window that a nested loop shows, from a timer that runs in that loop;
// gives up after a while, and with its test at the latest, so that a window that never
// shows fails only its own test.
void WhenShown(QObject *owner, QWidget *(*find)(), std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer(owner);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, find, act = std::move(act)] {
        QWidget *window = find();
        if (!window && clock.elapsed() < 2000)
            return;
        timer->stop();
        timer->deleteLater();
        if (window)
            act(window);
        else
            ADD_FAILURE() << "the window never showed";
    });
    timer->start(1);
}

} // namespace

void RulerFixture::SetUp()
{
    ASSERT_TRUE(folder_.isValid());
    SetSettingsFolder(folder_.path());
    SetCursorPosSource([this] { return pointer_; });
    ErrorBoxLog().clear();
}

void RulerFixture::TearDown()
{
    qDeleteAll(watchers_.children());
    ShutDown();
    SetCursorPosSource({});
    SetSettingsFolder(QString());
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void RulerFixture::CreateForms()
{
    Application->CreateForm(frmRuler);
}

void RulerFixture::StartRuler(const QByteArray &ini)
{
    if (!ini.isEmpty())
        WriteIni(ini);
    CreateForms();
    frmRuler->show();
}

void RulerFixture::ShutDown()
{
    Application->DestroyForms();
    frmRuler = nullptr;
}

std::optional<QPoint> RulerFixture::UseMenu(const std::vector<Qt::Key> &keys)
{
    auto openedAt = std::make_shared<std::optional<QPoint>>();
    WhenMenuShows([openedAt, keys](QWidget *menu) {
        *openedAt = menu->pos();
        for (const Qt::Key key : keys)
            QTest::keyClick(menu, key);
    });
    const QPoint middle(frmRuler->Width() / 2, frmRuler->Height() / 2);
    SetPointer(frmRuler->imRuler->mapToGlobal(middle));
    QTest::mousePress(frmRuler->imRuler, Qt::RightButton, {}, middle);
    QTest::mouseRelease(frmRuler->imRuler, Qt::RightButton, {}, middle);
    QCoreApplication::processEvents();
    return *openedAt;
}

// Only the posted command runs, not a timer that came due meanwhile (as under ASan).
void RulerFixture::Choose(QAction *item)
{
    item->trigger();
    QCoreApplication::sendPostedEvents();
}

void RulerFixture::WhenMenuShows(std::function<void(QWidget *)> act)
{
    WhenShown(&watchers_, QApplication::activePopupWidget, std::move(act));
}

void RulerFixture::WhenDialogShows(std::function<void(QWidget *)> act)
{
    WhenShown(&watchers_, QApplication::activeModalWidget, std::move(act));
}

QImage RulerFixture::RulerPicture()
{
    return frmRuler->imRuler->Bitmap();
}

QColor RulerFixture::Pixel(int x, int y)
{
    return RulerPicture().pixelColor(x, y);
}

QColor Colour(TColor colour)
{
    return ToQColor(colour);
}
