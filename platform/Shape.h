#pragma once

#include "platform/Canvas.h"

#include <QWidget>

#include <functional>

// A rectangle with a 1-pixel black outline, filled with its brush colour.
class TShape : public QWidget
{
    Q_OBJECT
public:
    explicit TShape(QWidget *parent);

    TColor BrushColor() const { return brushColor_; }
    // Writing the colour repaints the shape when it is visible.
    void SetBrushColor(TColor color);

    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TColor brushColor_ = 0xFFFFFF;
};
