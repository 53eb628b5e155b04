#pragma once

#include "platform/Application.h"

#include <QLabel>
#include <QMouseEvent>

#include <functional>

// A label that runs OnClick when the left button is released over it.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    TLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (OnClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            CallGuarded(OnClick);
    }
};
