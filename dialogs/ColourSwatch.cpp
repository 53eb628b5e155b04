#include "dialogs/ColourSwatch.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// The focus frame stands this far inside the swatch's edge, clear of its outline.
constexpr int kFocusInset = 3;

} // namespace

ColourSwatch::ColourSwatch(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ColourSwatch::setColour(QColor colour)
{
    colour_ = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), colour_);
    if (!hasFocus())
        return;
    // Black on a light colour, white on a dark one, so the frame shows on any.
    painter.setPen(QPen(colour_.lightness() < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent *)
{
    emit released();
}

// A held key asks once.
void ColourSwatch::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        emit released();
}
