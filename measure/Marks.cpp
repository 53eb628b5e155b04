#include "measure/Marks.h"

#include "measure/Measurement.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A label stands this far from the point or the line it tells of.
constexpr int kLabelGap = 12;
// A slanted line is repainted in boxes of about this length along it.
constexpr int kLinePiece = 32;
// The ticks across a span's ends reach this far either side of the line.
constexpr int kTick = 3;

QRect spanning(QPoint from, QPoint to)
{
    return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
}

// One side of a label's place: past the point, or before it where that runs out of room.
int labelSide(int at, int length, int room)
{
    return at + kLabelGap + length <= room ? at + kLabelGap : at - kLabelGap - length;
}

// One side of the line at `line` for a label of `length`: away from `other`, where the
// other line's label stands, unless that runs out of room.
int awayFrom(int line, int other, int length, int room)
{
    const int before = line - kLabelGap - length;
    const int after = line + kLabelGap;
    if (other > line)
        return before >= 0 ? before : after;
    return after + length <= room ? after : before;
}

// A label of `length` centred on `middle`, kept within the room.
int centred(int middle, int length, int room)
{
    return std::clamp(middle - length / 2, 0, std::max(0, room - length));
}

QSize sizeOf(const QString &text)
{
    return reachOf({{}, text}).size();
}

} // namespace

QRegion lineReach(QPoint from, QPoint to)
{
    const QPoint span = to - from;
    const int pieces = std::max(1, std::max(std::abs(span.x()), std::abs(span.y())) / kLinePiece);
    QRegion reach;
    QPoint start = from;
    for (int piece = 1; piece <= pieces; ++piece) {
        const QPoint end = from + QPoint(span.x() * piece / pieces, span.y() * piece / pieces);
        reach += spanning(start, end).adjusted(-2, -2, 2, 2);
        start = end;
    }
    return reach;
}

QPoint labelBeside(QPoint point, QSize size, QSize room)
{
    return QPoint(labelSide(point.x(), size.width(), room.width()),
                  labelSide(point.y(), size.height(), room.height()));
}

QList<QLine> spanLines(const Span &span)
{
    if (span.box.isEmpty())
        return {};
    const QRect &box = span.box;
    const int x = span.at.x();
    const int y = span.at.y();
    return {QLine(box.left(), y, box.right(), y),
            QLine(box.left(), y - kTick, box.left(), y + kTick),
            QLine(box.right(), y - kTick, box.right(), y + kTick),
            QLine(x, box.top(), x, box.bottom()),
            QLine(x - kTick, box.top(), x + kTick, box.top()),
            QLine(x - kTick, box.bottom(), x + kTick, box.bottom())};
}

QList<PlacedText> spanLabels(const Span &span, Unit unit, QSize room)
{
    if (span.box.isEmpty()) {
        return {{labelBeside(span.at, sizeOf(kUnreadable), room), kUnreadable}};
    }
    const QString across = lengthText(span.length.width(), unit);
    const QString down = lengthText(span.length.height(), unit);
    const QSize acrossSize = sizeOf(across);
    const QSize downSize = sizeOf(down);
    const QPoint middle = span.box.center();
    // The label down stands beside its line's middle; the label across keeps off its side.
    return {{{centred(middle.x(), acrossSize.width(), room.width()),
              awayFrom(span.at.y(), middle.y(), acrossSize.height(), room.height())},
             across},
            {{labelSide(span.at.x(), downSize.width(), room.width()),
              centred(middle.y(), downSize.height(), room.height())},
             down}};
}

QRegion marksReach(const ToolMarks &marks)
{
    QRegion reach;
    for (const QLineF &line : marks.lines)
        reach += lineReach(line.p1().toPoint(), line.p2().toPoint());
    for (const PlacedText &label : marks.labels)
        reach += reachOf(label);
    return reach;
}
