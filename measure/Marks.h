#pragma once

#include "core/RulerCodes.h"
#include "core/RulerText.h"

#include <QLine>
#include <QLineF>
#include <QList>
#include <QRegion>
#include <QSize>

// Where measure mode's marks stand in its window: the line between two points and its
// label, and the lines and lengths of a span of uniform colour.

// Every pixel a line from `from` to `to` may paint, as a few boxes along it: its bounding
// box alone would be most of the screen for a slanted line.
QRegion lineReach(QPoint from, QPoint to);

// Where a label of `size` stands beside `point`: right of and below it, or left of and
// above it where the window, of size `room`, ends that side.
QPoint labelBeside(QPoint point, QSize size, QSize room);

// A span of uniform colour, read where a double click fell.
struct Span {
    // Where it was read, in the window's pixels.
    QPoint at;
    // The run of like pixels along at's row and column, in the window's pixels; empty
    // where the screen could not be read.
    QRect box;
    // The box's size in device pixels, which its lengths count.
    QSize length;
};

// The lines across and down the span through where it was read, each with a short tick
// across either end.
QList<QLine> spanLines(const Span &span);
// Each line's length beside its middle, or one word at the point where the screen could
// not be read; inside a window of size `room`.
QList<PlacedText> spanLabels(const Span &span, Unit unit, QSize room);

// What a way of measuring shows: lines in the ruler's line colour, and labels.
struct ToolMarks {
    QList<QLineF> lines;
    QList<PlacedText> labels;
};
// Every pixel the marks may paint, which is all a change of them repaints.
QRegion marksReach(const ToolMarks &marks);
