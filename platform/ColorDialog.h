#pragma once

#include <QColor>

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

// The standard colour chooser. It opens with the colour it returned last (black at
// first); the custom colours defined in it last for the run, and a cancelled choice
// changes neither.
class ColorDialog
{
public:
    QColor color() const { return color_; }
    void setColor(QColor color) { color_ = color; }

    // Shows the chooser modally over `owner`; true when the user confirmed a colour.
    bool choose(QWidget *owner);

private:
    QColor color_ = Qt::black;
};

// What a chooser returns: the confirmed colour, or nothing when cancelled.
using ColorChooser = std::function<std::optional<QColor>(QColor initial, QWidget *owner)>;

// Replaces Qt's colour dialog, so tests can answer it; an empty chooser restores it.
void setColorChooser(ColorChooser chooser);
