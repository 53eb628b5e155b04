#pragma once

#include "core/RulerCodes.h"
#include "measure/Marks.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// What a tool of measure mode asks of the window it measures in. Places are in the
// window's pixels.
class ToolSurface
{
public:
    // The pointer, at a device pixel: on a scaled desktop it may stand between two of Qt's.
    virtual QPointF Pointer() const = 0;
    // The window's size: labels keep inside it.
    virtual QSize room() const = 0;
    // A point of the window as the device pixel of the desktop it stands on.
    virtual QPoint devicePixel(QPointF at) const = 0;
    // The monitor that holds `at`.
    virtual QRect monitorAt(QPoint at) const = 0;
    // Calls `read` with the screen's pixels in `area` as shown without the window's marks,
    // at once or a little later, and repaints what it changed.
    virtual void readScreen(const QRect &area, std::function<void(const QImage &)> read) = 0;

protected:
    ~ToolSurface() = default;
};

// One way to measure: it takes the presses that are its own, and shows its marks.
class MeasureTool
{
public:
    virtual ~MeasureTool() = default;

    // Whether a left press, the `clicks`th of a quick run (2: a double click), is its own.
    virtual bool takes(int clicks) const = 0;
    // A press of its own at `at`.
    virtual void press(QPointF at) = 0;
    // Another tool took a press: this one forgets what it measured.
    virtual void clear() = 0;
    // Its lines and labels as they stand now.
    virtual ToolMarks marks() const = 0;
    // What Ctrl+C copies; none while it has nothing measured.
    virtual std::optional<QString> text() const = 0;
};
