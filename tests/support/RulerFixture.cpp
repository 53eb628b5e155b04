/*
 * Runs the ruler program inside one test, with its settings folder and pointer under the test's
 * control. SetUp redirects both before createForms or startRuler builds the app, and TearDown ends
 * the run and then undoes the redirects. Menus and dialogs run in loops of their own, so callbacks
 * for them are armed beforehand and fire from polling timers. Painting checks render the ruler to
 * an image and compare it with a separately drawn face.
 */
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
void whenShown(QObject *owner, QWidget *(*find)(), std::function<void(QWidget *)> act)
{
    // Being a child of owner, the timer dies with it, which cancels a watch still pending.
    auto *timer = new QTimer(owner);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, find, act = std::move(act)] {
        QWidget *window = find();
        if (!window && clock.elapsed() < 2000)
            return;
        // Stopped before act runs, since act may process events and another tick would run it
        // twice. Deletion is deferred because this lambda belongs to the timer still emitting.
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
    setSettingsFolder(folder_.path());
    setCursorPositionSource([this] { return pointer_; });
    errorBoxLog().clear();
}

void RulerFixture::TearDown()
{
    // Pending watches go first so that none acts on a later window. The save in shutDown needs the
    // test's folder, so that is reset only afterwards.
    qDeleteAll(watchers_.children());
    shutDown();
    setCursorPositionSource({});
    setSettingsFolder(QString());
    // Override cursors stack, so they are popped until none is left.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void RulerFixture::createForms()
{
    app_ = std::make_unique<RulerApp>();
    app_->setErrorBox([](const QString &message) { errorBoxLog().push_back(message); });
}

void RulerFixture::startRuler(const QByteArray &ini)
{
    if (!ini.isEmpty())
        writeIni(ini);
    createForms();
    ruler().show();
}

void RulerFixture::shutDown()
{
    // A test may end the run itself; the call from TearDown then does nothing.
    if (!app_)
        return;
    app_->saveOnEnd();
    app_.reset();
}

std::optional<QPoint> RulerFixture::useMenu(const std::vector<Qt::Key> &keys)
{
    // Shared because the watch can outlive this call when no menu opens.
    auto openedAt = std::make_shared<std::optional<QPoint>>();
    whenMenuShows([openedAt, keys](QWidget *menu) {
        *openedAt = menu->pos();
        for (const Qt::Key key : keys)
            QTest::keyClick(menu, key);
    });
    // A 300 by 90 ruler is clicked at (150, 45).
    const QPoint middle(ruler().width() / 2, ruler().height() / 2);
    setPointer(ruler().mapToGlobal(middle));
    QTest::mousePress(&ruler(), Qt::RightButton, {}, middle);
    QTest::mouseRelease(&ruler(), Qt::RightButton, {}, middle);
    QCoreApplication::processEvents();
    return *openedAt;
}

// Only the posted command runs, not a timer that came due meanwhile (as under ASan).
MeasureOverlay *RulerFixture::shownMeasureMode()
{
    const bool shown = QTest::qWaitFor([this] { return app().measure() && app().measure()->isVisible(); });
    return shown && QTest::qWaitForWindowExposed(app().measure()) ? app().measure() : nullptr;
}

void RulerFixture::choose(QAction *item)
{
    item->trigger();
    QCoreApplication::sendPostedEvents();
}

void RulerFixture::whenMenuShows(std::function<void(QWidget *)> act)
{
    whenShown(&watchers_, QApplication::activePopupWidget, std::move(act));
}

void RulerFixture::whenDialogShows(std::function<void(QWidget *)> act)
{
    whenShown(&watchers_, QApplication::activeModalWidget, std::move(act));
}

QImage RulerFixture::rulerPicture()
{
    QImage picture(ruler().size(), QImage::Format_RGB32);
    // Without the DrawChildren flag, child widgets stay out of the picture.
    ruler().render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return picture;
}

void RulerFixture::expectFaceAndReadout(QSize size, Orientation orientation, Unit unit)
{
    const std::optional<Readout> &readout = ruler().shownReadout();
    // A failed assertion returns from here, so an empty readout is not dereferenced below.
    ASSERT_TRUE(readout) << "no readout";
    const bool horizontal = orientation == Orientation::Horizontal;
    // The total follows the ruler's direction: 300 by 90 gives 300 when horizontal, 90 otherwise.
    EXPECT_EQ(readout->total.text,
              totalText(horizontal ? size.width() : size.height(), unit, model().loaded.decimals));
    QImage expected = paintFace(size, 1.0, orientation, unit, faceColoursOf(model()));
    QPainter painter(&expected);
    for (const PlacedText *text : {&readout->position, &readout->total})
        paintText(painter, *text, model().live.fontColour);
    painter.end();
    EXPECT_TRUE(rulerPicture() == expected);
}

QColor RulerFixture::pixel(int x, int y)
{
    return rulerPicture().pixelColor(x, y);
}

QColor fileColour(int stored)
{
    return colourFromStored(stored);
}
