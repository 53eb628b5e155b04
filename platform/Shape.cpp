/*
 * Fills the widget black and then its brush colour one pixel in, so the black left showing is the
 * outline; a mouse release reaches the handler through CallGuarded.
 */
#include "platform/Shape.h"

#include "platform/Application.h"

#include <QMouseEvent>
#include <QPainter>

TShape::TShape(QWidget *parent) : QWidget(parent)
{
}

void TShape::SetBrushColor(TColor color)
{
    brushColor_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), ToQColor(brushColor_));
}

void TShape::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    CallGuarded(OnMouseUp, event->button(), at.x(), at.y());
}
