/*
 * A widget that paints itself in its palette's window colour and hands mouse positions, in its own
 * coordinates, to a callback.
 */
#pragma once

#include "platform/Application.h"
#include "platform/Canvas.h"

#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

#include <functional>

// A plain panel in one colour, without a bevel.
class TPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent) : QWidget(parent)
    {
        // Without this a child widget shows its parent's background, whatever SetColor puts in the
        // palette.
        setAutoFillBackground(true);
        // Otherwise Qt reports moves only while a button is held.
        setMouseTracking(true);
    }

    TColor Color() const { return FromQColor(palette().color(QPalette::Window)); }
    void SetColor(TColor color)
    {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, ToQColor(color));
        setPalette(colours);
    }

    std::function<void(int x, int y)> OnMouseMove;

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        CallGuarded(OnMouseMove, at.x(), at.y());
    }
};
