#include "ruler/Readout.h"

#include "ruler/Face.h"
#include "ruler/ReadoutText.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// A readout text too long for its ruler shrinks down to this character height at most;
// two places lengthen it, so it may go a size further, and the longest fits the shortest ruler.
constexpr int kSmallestReadoutPixels = 6;
constexpr int kSmallestDecimalPixels = 5;

// A rectangle or a point mirrored over the diagonal when `turned`, so that x runs down the
// ruler; the mirror is its own inverse.
QRect alongLine(const QRect &rect, bool turned)
{
    return turned ? QRect(rect.top(), rect.left(), rect.height(), rect.width()) : rect;
}

QPoint alongLine(QPoint point, bool turned)
{
    return turned ? point.transposed() : point;
}

// Past any logo that stands across the text's rows; else `start`. Both in the
// coordinates of the text's line.
int openLineStart(const QRect &text, bool turned, int start, const QList<QRect> &logos)
{
    for (const QRect &logo : logos) {
        const QRect covered = alongLine(logo, turned);
        if (covered.top() <= text.bottom() && text.top() <= covered.bottom())
            start = std::max(start, covered.right() + 1);
    }
    return start;
}

// The face under the readout: its size in Qt's pixels, the desktop's scale, the scale it
// shows and where its logos stand.
struct FaceParts {
    QSize size;
    qreal scale;
    Orientation orientation;
    Unit unit;
    QList<QRect> logos;
    // The smallest character height a text may shrink to.
    int smallest;
};

// The logos and a pixel round them, which glyphs that make do without a margin keep clear of.
QList<QRect> aroundLogos(const FaceParts &face)
{
    QList<QRect> around;
    for (const QRect &logo : face.logos)
        around << logo.adjusted(-1, -1, 1, 1);
    return around;
}

// What a text that moves keeps clear of: the logos, the long ticks along both long edges
// and the labels.
QList<QRect> faceMarks(const FaceParts &face)
{
    const int width = face.size.width();
    const int height = face.size.height();
    QList<QRect> marks = aroundLogos(face);
    if (face.orientation == Orientation::Horizontal)
        marks << QRect(0, 0, width, kLongTick) << QRect(0, height - kLongTick, width, kLongTick);
    else
        marks << QRect(0, 0, kLongTick, height) << QRect(width - kLongTick, 0, kLongTick, height);
    if (const auto unit = scaleUnitOf(face.unit))
        for (const PlacedText &label : faceLabels(face.size, face.scale, face.orientation, *unit))
            marks << reachOf(label);
    return marks;
}

// The stretches of `band`'s line, first and last column, that no mark covers in any of
// its rows, in order along the line.
QList<QPair<int, int>> freeStretches(const QRect &band, const QList<QRect> &marks)
{
    QList<QRect> across;
    for (const QRect &mark : marks)
        if (mark.top() <= band.bottom() && band.top() <= mark.bottom())
            across << mark;
    std::sort(across.begin(), across.end(),
              [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    QList<QPair<int, int>> stretches;
    int first = band.left();
    for (const QRect &mark : across) {
        if (mark.left() > first)
            stretches.append({first, std::min(mark.left() - 1, band.right())});
        first = std::max(first, mark.right() + 1);
    }
    if (first <= band.right())
        stretches.append({first, band.right()});
    return stretches;
}

// The top-left corner nearest to `wanted`'s own where a rectangle of its size lies inside
// `face` and clear of `marks`; none where there is no such place. Rows hold the lines.
std::optional<QPoint> nearestFreePlace(const QRect &wanted, const QRect &face, const QList<QRect> &marks)
{
    // A free place lies at the wanted row, or flush with the face's top or a mark's edge.
    QList<int> tops{wanted.top(), face.top()};
    for (const QRect &mark : marks)
        tops << mark.bottom() + 1 << mark.top() - wanted.height();
    std::optional<QPoint> nearest;
    int shortestMove = std::numeric_limits<int>::max();
    for (const int top : tops) {
        const QRect band(face.left(), top, face.width(), wanted.height());
        if (!face.contains(band))
            continue;
        for (const auto &[first, last] : freeStretches(band, marks)) {
            if (last - first + 1 < wanted.width())
                continue;
            const int left = std::clamp(wanted.left(), first, last + 1 - wanted.width());
            const int move = std::abs(left - wanted.left()) + std::abs(top - wanted.top());
            if (move < shortestMove) {
                nearest = QPoint(left, top);
                shortestMove = move;
            }
        }
    }
    return nearest;
}

// A text whose margin does not fit the line it stands on. Its glyphs stand there when they
// fit, a pixel clear of the logos; else it moves, at its size, to the nearest place clear
// of the face's marks and the `others` texts; where there is none it shrinks.
PlacedText giveWay(PlacedText text, const FaceParts &parts, int lineStart, const QList<QRect> &others)
{
    const bool turned = text.turned;
    const auto glyphs = [&text, turned] { return alongLine(inkOf(text), turned); };
    const QRect face = alongLine(QRect(QPoint(), parts.size), turned);
    const int start = std::min(openLineStart(glyphs(), turned, lineStart, aroundLogos(parts)), face.width());
    if (glyphs().width() > face.width() - start) {
        // Worked out only here: a pointer move on a long ruler has no time for the labels.
        QList<QRect> marks;
        for (const QRect &mark : faceMarks(parts) + others)
            marks << alongLine(mark, turned);
        if (const auto free = nearestFreePlace(glyphs(), face, marks)) {
            text.at += alongLine(*free - glyphs().topLeft(), turned);
            return text;
        }
        while (glyphs().width() > face.width() - start && text.pixelSize > parts.smallest)
            --text.pixelSize;
    }
    const QRect shrunk = glyphs();
    text.at +=
        alongLine(QPoint(shiftIntoSpan(shrunk.left(), shrunk.width(), start, face.width()), 0), turned);
    return text;
}

// The text where it is read in full: moved across onto the face, then along its line past
// the logos and inside the far end, or, where it does not fit there, giving way. The line
// is open from `lineStart` on.
PlacedText fit(PlacedText text, const FaceParts &parts, int lineStart, const QList<QRect> &others)
{
    // A text turned down the ruler is fitted as if the ruler lay across, x along its line.
    const bool turned = text.turned;
    const auto reach = [&text, turned] { return alongLine(reachOf(text), turned); };
    const QRect face = alongLine(QRect(QPoint(), parts.size), turned);
    QRect placed = reach();
    if (const int across = shiftIntoSpan(placed.top(), placed.height(), 0, face.height())) {
        text.at += alongLine(QPoint(0, across), turned);
        placed = reach();
    }
    // On a ruler no longer than its logo, the logo hides the text wherever it stands.
    const int start = std::min(openLineStart(placed, turned, lineStart, parts.logos), face.width());
    if (placed.width() > face.width() - start)
        return giveWay(text, parts, lineStart, others);
    text.at +=
        alongLine(QPoint(shiftIntoSpan(placed.left(), placed.width(), start, face.width()), 0), turned);
    return text;
}

} // namespace

Readout layOutReadout(QSize face, qreal scale, Orientation orientation, Unit unit, bool decimals,
                      std::optional<int> distance, int length, const QList<QRect> &logos)
{
    const int width = face.width();
    const int height = face.height();
    const QString position = positionText(distance, unit, orientation, decimals);
    const QString total = totalText(length, unit, decimals);
    const int advance = textAdvance(position);
    const FaceParts parts{face, scale, orientation,
                          unit, logos, decimals ? kSmallestDecimalPixels : kSmallestReadoutPixels};
    Readout readout;
    if (orientation == Orientation::Horizontal) {
        readout.total = fit({QPoint(width / 2 - 50, height / 2 + 10), total}, parts, 0, {});
        const QPoint at(horizontalReadoutLeft(width, advance), horizontalReadoutTop(height));
        readout.position = fit({at, position}, parts, 0, {reachOf(readout.total)});
    } else {
        const QPoint at(verticalReadoutLeft(width, advance), 3);
        readout.position = fit({at, position}, parts, 0, {});
        // The total runs down the ruler from below the position text, which spans its width.
        const PlacedText turned{QPoint(75, height / 2 - 30), total, kRulerFontPixels, true};
        const QRect positionReach = reachOf(readout.position);
        readout.total = fit(turned, parts, positionReach.bottom() + 1, {positionReach});
    }
    return readout;
}

int distanceFromEdge(int cursor, int edge)
{
    const qint64 distance = qint64(cursor) - edge;
    return static_cast<int>(
        std::clamp<qint64>(distance, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
