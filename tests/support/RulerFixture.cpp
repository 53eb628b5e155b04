#include "support/RulerFixture.h"

#include "platform/GlobalCursor.h"
#include "ruler/Face.h"
#include "ruler/ReadoutText.h"
#include "settings/Colour.h"
#include "settings/RulerSettings.h"
#include "support/TestLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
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
    SetCursorPositionSource([this] { return pointer_; });
    ErrorBoxLog().clear();
}

void RulerFixture::TearDown()
{
    qDeleteAll(watchers_.children());
    ShutDown();
    SetCursorPositionSource({});
    SetSettingsFolder(QString());
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void RulerFixture::CreateForms()
{
    app_ = std::make_unique<RulerApp>();
    app_->SetErrorBox([](const QString &message) { ErrorBoxLog().push_back(message); });
}

void RulerFixture::StartRuler(const QByteArray &ini)
{
    if (!ini.isEmpty())
        WriteIni(ini);
    CreateForms();
    Ruler().show();
}

void RulerFixture::ShutDown()
{
    if (!app_)
        return;
    app_->SaveOnEnd();
    app_.reset();
}

std::optional<QPoint> RulerFixture::UseMenu(const std::vector<Qt::Key> &keys)
{
    auto openedAt = std::make_shared<std::optional<QPoint>>();
    WhenMenuShows([openedAt, keys](QWidget *menu) {
        *openedAt = menu->pos();
        for (const Qt::Key key : keys)
            QTest::keyClick(menu, key);
    });
    const QPoint middle(Ruler().width() / 2, Ruler().height() / 2);
    SetPointer(Ruler().mapToGlobal(middle));
    QTest::mousePress(&Ruler(), Qt::RightButton, {}, middle);
    QTest::mouseRelease(&Ruler(), Qt::RightButton, {}, middle);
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
    QImage picture(Ruler().size(), QImage::Format_RGB32);
    Ruler().render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return picture;
}

void RulerFixture::ExpectFaceAndReadout(QSize size, Orientation orientation, Unit unit)
{
    const std::optional<Readout> &readout = Ruler().ShownReadout();
    ASSERT_TRUE(readout) << "no readout";
    const bool horizontal = orientation == Orientation::Horizontal;
    EXPECT_EQ(readout->total.text, TotalText(horizontal ? size.width() : size.height(), unit));
    QImage expected = PaintFace(size, 1.0, orientation, unit, FaceColoursOf(Model()));
    QPainter painter(&expected);
    for (const PlacedText *text : {&readout->position, &readout->total})
        PaintText(painter, *text, Model().live.fontColour);
    painter.end();
    EXPECT_TRUE(RulerPicture() == expected);
}

QColor RulerFixture::Pixel(int x, int y)
{
    return RulerPicture().pixelColor(x, y);
}

QColor FileColour(int stored)
{
    return ColourFromStored(stored);
}
