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
#include <QPaintEvent>
#include <QPainter>

namespace {

// The ruler's clocks ask for 1 ms; a desktop's timers deliver no finer ticks than this.
constexpr int kTickMs = 10;
// A window manager answers a move request well within this.
constexpr int kPlaceCheckMs = 100;
const QRect kLayoutBounds(294, 198, 278, 158);
const QString kLogoHint = QStringLiteral("To Okavi Home Page");

QLabel *MakeLogo(QWidget *ruler, const QRect &place, const QString &picture)
{
    auto *logo = new QLabel(ruler);
    logo->setGeometry(place);
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logo->setPixmap(QPixmap::fromImage(WithoutKeyColour(LoadXpm(picture))));
    logo->setAutoFillBackground(true);
    logo->setToolTip(kLogoHint);
    logo->setMouseTracking(true);
    return logo;
}

// Where a text of the readout repaints: where it was and is, or nowhere when it stayed.
QRegion Repainted(const PlacedText &before, const PlacedText &now)
{
    return before == now ? QRegion() : QRegion(Reach(before)) + Reach(now);
}

QTimer *MakeTimer(QObject *owner, bool singleShot)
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
      pointerTimer_(new PointerTimer(this, kTickMs)), dragTimer_(MakeTimer(this, false)),
      readoutTimer_(MakeTimer(this, true)), placeCheck_(MakeTimer(this, true))
{
    placeCheck_->setInterval(kPlaceCheckMs);
    connect(placeCheck_, &QTimer::timeout, this, &RulerWindow::CheckPlace);
    connect(pointerTimer_, &PointerTimer::timeout, this, &RulerWindow::FollowPointer);
    connect(dragTimer_, &QTimer::timeout, this, &RulerWindow::DragToPointer);
    connect(readoutTimer_, &QTimer::timeout, this, &RulerWindow::RedrawReadout);
    pointerTimer_->start();
    connect(menu_, &RulerMenu::OrientationChosen, this, &RulerWindow::TurnTo);
    connect(menu_, &RulerMenu::UnitChosen, this, &RulerWindow::ChooseUnit);
    connect(menu_, &RulerMenu::AlwaysOnTopChosen, this, &RulerWindow::SetAlwaysOnTop);
    connect(menu_, &RulerMenu::MeasureChosen, this, &RulerWindow::MeasureModeAsked);
    setGeometry(kLayoutBounds);
    // The popup menu, a child, takes the window's font.
    setFont(InterfaceFont());
    setMouseTracking(true);
    // The face covers every pixel, so Qt need not paint what lies beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuildLogos();
}

void RulerWindow::BuildLogos()
{
    verticalLogo_ = MakeLogo(this, QRect(15, 17, 24, 54), QStringLiteral(":/logos/vertical.xpm"));
    horizontalLogo_ = MakeLogo(this, QRect(3, 16, 54, 25), QStringLiteral(":/logos/horizontal.xpm"));
}

// Lays out the window for one of the six orientation and unit pairs; any other pair
// keeps the layout as it is.
void RulerWindow::ApplyModel()
{
    menu_->AlwaysOnTopItem()->setChecked(model_.StaysOnTop());
    setWindowFlag(Qt::WindowStaysOnTopHint, model_.StaysOnTop());
    if (!HasScale(model_.orientation, model_.unit))
        return;
    ShowOrientationLogoAndCursor(model_.orientation == Orientation::Horizontal);
    const QSize shown = UsableSize(model_.size, model_.orientation);
    SetBounds(model_.place.x(), model_.place.y(), shown.width(), shown.height());
    menu_->Mark(model_.orientation, model_.unit);
}

void RulerWindow::ShowOrientationLogoAndCursor(bool horizontal)
{
    horizontalLogo_->setVisible(horizontal);
    verticalLogo_->setVisible(!horizontal);
    LoadLineCursor(horizontal ? "Vertline" : "Horzline");
}

void RulerWindow::LoadLineCursor(const char *resourceName)
{
    const auto cursor = LoadCursorResource(QString::fromLatin1(resourceName));
    if (!cursor)
        return;
    const QCursor *shown = QGuiApplication::overrideCursor();
    const bool lineShown = shown && *shown == lineCursor_;
    lineCursor_ = *cursor;
    if (lineShown)
        ShowProgramCursor(lineCursor_);
}

// The place is kept within what X11 can carry and the size within the desktop, so any
// value from a settings file is safe.
void RulerWindow::SetBounds(int left, int top, int width, int height)
{
    setGeometry(BoundedWindow(left, top, width, height));
    shownAt_ = Place();
    placeCheck_->start();
}

void RulerWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!event->spontaneous())
        return;
    shownAt_ = Place();
    model_.place = shownAt_;
}

void RulerWindow::CheckPlace()
{
    const std::optional<QPoint> place = WindowPlaceOnScreen(this);
    if (!place || *place == shownAt_)
        return;
    if (model_.place == shownAt_)
        model_.place = *place;
    shownAt_ = *place;
    if (readout_)
        UpdateReadout();
}

void RulerWindow::SetLogoBackground(QColor colour)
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
    shownAt_ = Place();
    model_.ShowLoadedColours();
    SetLogoBackground(model_.LoadedBackground());
    RedrawFace();
    ShowOpacity();
}

void RulerWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

void RulerWindow::RedrawFace()
{
    face_ = QImage();
    update();
}

void RulerWindow::ShowOpacity()
{
    setWindowOpacity(model_.live.opacity / 100.0);
}

void RulerWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    face_ = QImage();
}

const QImage &RulerWindow::Face()
{
    if (face_.isNull())
        face_ = PaintFace(size(), DesktopScale(), model_.orientation, model_.unit, FaceColoursOf(model_));
    return face_;
}

void RulerWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Qt clips the painting to the region that needs it.
    painter.drawImage(0, 0, Face());
    if (!readout_)
        return;
    // Both readout texts in the live font colour.
    const QColor ink = model_.live.fontColour;
    // A pointer move repaints around the position text; the turned total is slow to draw.
    for (const PlacedText *text : {&readout_->position, &readout_->total})
        if (event->region().intersects(Reach(*text)))
            PaintText(painter, *text, ink);
}

void RulerWindow::FollowPointer()
{
    cursorPos_ = PolledCursorPosition();
    if (cursorPos_ != lastCursorPos_)
        UpdateReadout();
    lastCursorPos_ = cursorPos_;
}

void RulerWindow::RedrawReadout()
{
    UpdateReadout();
    readoutTimer_->stop();
}

// Repaints each text that changed where it stood and stands, and nothing when neither did.
void RulerWindow::UpdateReadout()
{
    if (!HasScale(model_.orientation, model_.unit)) {
        HideReadout();
        return;
    }
    const bool horizontal = model_.orientation == Orientation::Horizontal;
    // The readout measures in device pixels, however the desktop is scaled.
    const int length = qRound((horizontal ? width() : height()) * DesktopScale());
    const Readout readout = LayOutReadout(size(), DesktopScale(), model_.orientation, model_.unit,
                                          PointerDistance(), length, VisibleLogos());
    const QRegion changed =
        readout_ ? Repainted(readout_->position, readout.position) + Repainted(readout_->total, readout.total)
                 : QRegion(Reach(readout.position)) + Reach(readout.total);
    readout_ = readout;
    if (!changed.isEmpty())
        RepaintReadout(changed);
}

void RulerWindow::ScheduleReadout()
{
    if (!readoutTimer_->isActive())
        readoutTimer_->start();
}

std::optional<int> RulerWindow::PointerDistance() const
{
    if (!cursorPos_)
        return std::nullopt;
    const QPoint edge = ToDevicePixels(shownAt_);
    return model_.orientation == Orientation::Horizontal ? DistanceFromEdge(cursorPos_->x(), edge.x())
                                                         : DistanceFromEdge(cursorPos_->y(), edge.y());
}

void RulerWindow::HideReadout()
{
    if (!readout_)
        return;
    RepaintReadout(QRegion(Reach(readout_->position)) + Reach(readout_->total));
    readout_.reset();
}

// Beneath a still picture the window is hidden: the readout is painted into the picture
// alone, and the window once measure mode closes.
void RulerWindow::RepaintReadout(const QRegion &changed)
{
    if (repaintElsewhere_)
        repaintElsewhere_(changed);
    else
        update(changed);
}

QList<QRect> RulerWindow::VisibleLogos() const
{
    QList<QRect> logos;
    for (const QLabel *logo : {horizontalLogo_, verticalLogo_})
        if (logo->isVisibleTo(this))
            logos.append(logo->geometry());
    return logos;
}
