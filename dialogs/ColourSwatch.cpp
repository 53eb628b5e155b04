#include "dialogs/ColourSwatch.h"

#include <QPainter>

ColourSwatch::ColourSwatch(QWidget *parent) : QWidget(parent)
{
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
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent *)
{
    emit released();
}
