#pragma once

#include <QColor>

#include <QWidget>

// A rectangle with a 1-pixel black outline, filled with its colour; a release of any
// button over it, or Space or Enter while it has the focus, asks for a new colour. Tab
// gives it the focus, which a dotted frame inside the outline shows; a click does not.
class ColourSwatch : public QWidget
{
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget *parent);

    QColor colour() const { return colour_; }
    void setColour(QColor colour);

signals:
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor colour_ = Qt::white;
};
