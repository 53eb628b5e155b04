// What a tiling window manager reads of the ruler: a window held to the size the ruler
// gives it, which such managers float at its own place, and a map elsewhere asked back.
#include "ruler/RulerWindow.h"
#include "support/RulerFixture.h"

#include <QCoreApplication>
#include <QMoveEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

const QByteArray kAt300x100 = "[Position]\nPositionX=300\nPositionY=100\n";

class TilingTest : public RulerFixture
{
protected:
    // The window is this size, and the window system is told it keeps to it.
    void expectHeldTo(QSize size)
    {
        EXPECT_EQ(ruler().size(), size);
        EXPECT_EQ(ruler().windowHandle()->minimumSize(), size);
        EXPECT_EQ(ruler().windowHandle()->maximumSize(), size);
    }
    // The window manager puts the window elsewhere and says so, as an X11 one does.
    void managerMoves(QPoint to)
    {
        const QPoint from = ruler().pos();
        ruler().move(to);
        QMoveEvent moved(to, from);
        QSpontaneKeyEvent::setSpontaneous(&moved);
        QCoreApplication::instance()->notify(&ruler(), &moved);
        QCoreApplication::processEvents();
    }
};

// Each way the ruler changes its size leaves the window held to the new one.
TEST_F(TilingTest, EachSizeTheRulerTakesIsTheOnlyOneItsWindowAllows)
{
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"shown", [] {}},
        {"stretched by a key", [this] { QTest::keyClick(&ruler(), Qt::Key_Right, Qt::ControlModifier); }},
        {"shortened by keys",
         [this] { QTest::keyClick(&ruler(), Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"stretched from its start end by a drag",
         [this] {
             setPointer({302, 140});
             QTest::mousePress(&ruler(), Qt::LeftButton, {}, QPoint(2, 40));
             setPointer({262, 140});
             ruler().dragToPointer();
             QTest::mouseRelease(&ruler(), Qt::LeftButton, {}, QPoint(2, 40));
         }},
        {"turned", [this] { QTest::keyClick(&ruler(), Qt::Key_R); }},
    };
    const QSize sizes[] = {{300, 90}, {301, 90}, {290, 90}, {319, 90}, {90, 300}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        startRuler(kAt300x100);
        cases[i].second();
        QCoreApplication::processEvents();
        expectHeldTo(sizes[i]);
        shutDown();
    }
}

// A settings file with no known orientation keeps the window's first layout, held too.
TEST_F(TilingTest, TheLayoutOfARulerWithoutAScaleIsHeldToo)
{
    startRuler("[Orientation]\nStartRuler=3\n");
    expectHeldTo({278, 158});
}

// i3 maps a borderless floating window shifted by the frame it then takes away.
TEST_F(TilingTest, AManagerThatMapsTheRulerElsewhereIsAskedOnceForItsPlace)
{
    startRuler(kAt300x100);
    managerMoves({302, 118});
    EXPECT_EQ(ruler().pos(), QPoint(300, 100)) << "asked again";
    EXPECT_EQ(model().place, QPoint(300, 100));
    managerMoves({302, 118});
    EXPECT_EQ(ruler().pos(), QPoint(302, 118)) << "a second refusal stands";
    EXPECT_EQ(model().place, QPoint(302, 118));
}

// Once the window is mapped, a manager's move is the user's, and the ruler's own moves
// and their confirmations right after the show are not undone.
TEST_F(TilingTest, MovesAfterTheMapOrByTheRulerItselfStand)
{
    startRuler(kAt300x100);
    QTest::keyClick(&ruler(), Qt::Key_Right);
    managerMoves({301, 100});
    EXPECT_EQ(ruler().pos(), QPoint(301, 100));
    EXPECT_EQ(model().place, QPoint(301, 100));
    shutDown();

    startRuler(kAt300x100);
    QTest::qWait(700);
    managerMoves({500, 400});
    EXPECT_EQ(ruler().pos(), QPoint(500, 400));
    EXPECT_EQ(model().place, QPoint(500, 400));
}

} // namespace
