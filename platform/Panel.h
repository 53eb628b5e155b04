#pragma once

#include "platform/Canvas.h"

#include <QPalette>
#include <QWidget>

// A plain panel in one colour, without a bevel.
class TPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent) : QWidget(parent) { setAutoFillBackground(true); }

    TColor Color() const { return FromQColor(palette().color(QPalette::Window)); }
    void SetColor(TColor color)
    {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, ToQColor(color));
        setPalette(colours);
    }
};
