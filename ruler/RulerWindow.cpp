#include "ruler/RulerWindow.h"

#include "core/Fonts.h"
#include "core/ScreenLayout.h"
#include "platform/Cursors.h"
#include "platform/GlobalCursor.h"
#include "platform/Pictures.h"
#include "platform/PointerTimer.h"
#include "platform/WindowPlace.h"
#include "ruler/Face.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>

namespace {

// The ruler's clocks ask for 1 ms; a desktop's timers deliver no finer ticks than this.
constexpr int kTickMs = 10;
// A window manager answers a move request well within this.
constexpr int kPlaceCheckMs = 100;
// A window manager maps a new window and moves it where it likes well within this.
constexpr int kMapCheckMs = 500;
const QRect kLayoutBounds(294, 198, 278, 158);
const QString kLogoHint = QStringLiteral("To Okavi Home Page");

QLabel *makeLogo(QWidget *ruler, const QRect &place, const QString &picture)
{
    auto *logo = new QLabel(ruler);
    logo->setGeometry(place);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo->setPixmap(QPixmap::fromImage(withoutKeyColour(loadXpm(picture))));
    logo->setAutoFillBackground(true);
    logo->setToolTip(kLogoHint);
    return logo;
}

QTimer *makeTimer(QObject *owner, bool singleShot)
{
    auto *timer = new QTimer(owner);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(kTickMs);
    timer->setSingleShot(singleShot);
    return timer;
}

} // namespace

RulerWindow::RulerWindow(RulerModel &model)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), model_(model), menu_(new RulerMenu(this)),
      pointerTimer_(new PointerTimer(this, kTickMs)), dragTimer_(makeTimer(this, false)),
      readoutTimer_(makeTimer(this, true)), placeCheck_(makeTimer(this, true))
{
    placeCheck_->setInterval(kPlaceCheckMs);
    connect(placeCheck_, &QTimer::timeout, this, &RulerWindow::checkPlace);
    connect(pointerTimer_, &PointerTimer::timeout, this, &RulerWindow::followPointer);
    connect(dragTimer_, &QTimer::timeout, this, &RulerWindow::dragToPointer);
    connect(readoutTimer_, &QTimer::timeout, this, &RulerWindow::redrawReadout);
    pointerTimer_->start();
    followMenu();
    setFixedGeometry(kLayoutBounds);
    // The popup menu, a child, takes the window's font.
    setFont(interfaceFont());
    // The face covers every pixel, so Qt need not paint what lies beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildLogos();
}

void RulerWindow::buildLogos()
{
    verticalLogo_ = makeLogo(this, QRect(15, 17, 24, 54), QStringLiteral(":/logos/vertical.xpm"));
    horizontalLogo_ = makeLogo(this, QRect(3, 16, 54, 25), QStringLiteral(":/logos/horizontal.xpm"));
}

// Lays out the window for one of the six orientation and unit pairs; any other pair
// keeps the layout as it is.
void RulerWindow::applyModel()
{
    menu_->alwaysOnTopItem()->setChecked(model_.staysOnTop());
    setWindowFlag(Qt::WindowStaysOnTopHint, model_.staysOnTop());
    if (!hasScale(model_.orientation, model_.unit))
        return;
    showOrientationLogoAndCursor(model_.orientation == Orientation::Horizontal);
    const QSize shown = usableSize(model_.size, model_.orientation);
    setBounds(model_.place.x(), model_.place.y(), shown.width(), shown.height());
    menu_->markStart(model_.orientation, model_.unit);
}

void RulerWindow::showOrientationLogoAndCursor(bool horizontal)
{
    horizontalLogo_->setVisible(horizontal);
    verticalLogo_->setVisible(!horizontal);
    loadLineCursor(horizontal ? "Vertline" : "Horzline");
}

void RulerWindow::loadLineCursor(const char *resourceName)
{
    const auto cursor = loadCursorResource(QString::fromLatin1(resourceName));
    if (!cursor)
        return;
    const QCursor *shown = QGuiApplication::overrideCursor();
    const bool lineShown = shown && *shown == lineCursor_;
    lineCursor_ = *cursor;
    if (lineShown)
        showProgramCursor(lineCursor_);
}

// The place is kept within what X11 can carry and the size within the desktop, so any
// value from a settings file is safe.
void RulerWindow::setBounds(int left, int top, int width, int height)
{
    setFixedGeometry(boundedWindow(left, top, width, height));
    shownAt_ = place();
    placeCheck_->start(kPlaceCheckMs);
}

// Tiling window managers (i3, sway) float a window whose least and greatest sizes are
// one, at its own place and size. The limits are lifted for the change itself, which
// Qt and the window manager would otherwise hold to the old size.
void RulerWindow::setFixedGeometry(const QRect &bounds)
{
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(bounds);
    setFixedSize(bounds.size());
}

void RulerWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!event->spontaneous() || askAgainAfterMap(place()))
        return;
    shownAt_ = place();
    model_.place = shownAt_;
}

// i3 maps a floating window shifted by the title bar and border it then takes away from
// a borderless one; asked once more, it moves the window where it was to be.
bool RulerWindow::askAgainAfterMap(QPoint at)
{
    if (!mapping_ || at == shownAt_)
        return false;
    mapping_ = false;
    setBounds(shownAt_.x(), shownAt_.y(), width(), height());
    return true;
}

void RulerWindow::checkPlace()
{
    const std::optional<QPoint> place = windowPlaceOnScreen(this);
    if (place && askAgainAfterMap(*place))
        return;
    mapping_ = false;
    if (!place || *place == shownAt_)
        return;
    if (model_.place == shownAt_)
        model_.place = *place;
    shownAt_ = *place;
    if (readout_)
        updateReadout();
}

void RulerWindow::setLogoBackground(QColor colour)
{
    for (QLabel *logo : {horizontalLogo_, verticalLogo_}) {
        QPalette colours = logo->palette();
        colours.setColor(QPalette::Window, colour);
        logo->setPalette(colours);
    }
}

// A window mapped again by the window manager (after minimising) is not shown anew.
void RulerWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    shownAt_ = place();
    // The native window is new at each showing; the readout keeps to its screen's frames.
    connect(windowHandle(), &QWindow::screenChanged, this, &RulerWindow::keepToScreenFrames,
            Qt::UniqueConnection);
    keepToScreenFrames();
    mapping_ = true;
    placeCheck_->start(kMapCheckMs);
    model_.showLoadedColours();
    setLogoBackground(model_.loadedBackground());
    redrawFace();
    showOpacity();
}

void RulerWindow::keepToScreenFrames()
{
    pointerTimer_->setFrameRate(screen()->refreshRate());
}

void RulerWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void RulerWindow::redrawFace()
{
    face_ = QImage();
    update();
}

void RulerWindow::showOpacity()
{
    setWindowOpacity(model_.live.opacity / 100.0);
}

void RulerWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    face_ = QImage();
}

const QImage &RulerWindow::face()
{
    if (face_.isNull())
        face_ = paintFace(size(), desktopScale(), model_.orientation, model_.unit, faceColoursOf(model_));
    return face_;
}

QList<QRect> RulerWindow::visibleLogos() const
{
    QList<QRect> logos;
    for (const QLabel *logo : {horizontalLogo_, verticalLogo_})
        if (logo->isVisibleTo(this))
            logos.append(logo->geometry());
    return logos;
}
