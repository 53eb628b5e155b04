#include "ruler/Readout.h"

#include "ruler/ReadoutText.h"

#include <algorithm>
#include <limits>

namespace {

// A readout text too long for its ruler shrinks down to this character height at most.
constexpr int kSmallestReadoutPixels = 6;

// A rectangle mirrored over the diagonal when `turned`, so that x runs down the ruler.
QRect AlongLine(const QRect &rect, bool turned)
{
    return turned ? QRect(rect.top(), rect.left(), rect.height(), rect.width()) : rect;
}

// Past any logo that stands across the text's rows; else `start`. Both in the
// coordinates of the text's line.
int OpenLineStart(const QRect &text, bool turned, int start, const QList<QRect> &logos)
{
    for (const QRect &logo : logos) {
        const QRect covered = AlongLine(logo, turned);
        if (covered.top() <= text.bottom() && text.top() <= covered.bottom())
            start = std::max(start, covered.right() + 1);
    }
    return start;
}

// The text where it is read in full: where it stands when it fits, else moved onto the
// face across its line, then along it past the logos and inside the far end, and made
// smaller while it is still too long. The line is open from `start` on.
PlacedText Fit(PlacedText text, QSize size, int start, const QList<QRect> &logos)
{
    // A text turned down the ruler is fitted as if the ruler lay across, x along its line.
    const bool turned = text.turned;
    const auto along = [turned](QPoint p) { return turned ? p.transposed() : p; };
    const auto reach = [&text, turned] { return AlongLine(Reach(text), turned); };
    const QRect face = AlongLine(QRect(QPoint(), size), turned);
    QRect placed = reach();
    if (const int across = ShiftIntoSpan(placed.top(), placed.height(), 0, face.height())) {
        text.at += along(QPoint(0, across));
        placed = reach();
    }
    // On a ruler no longer than its logo, the logo hides the text wherever it stands.
    start = std::min(OpenLineStart(placed, turned, start, logos), face.width());
    while (placed.width() > face.width() - start && text.pixelSize > kSmallestReadoutPixels) {
        --text.pixelSize;
        placed = reach();
    }
    text.at += along(QPoint(ShiftIntoSpan(placed.left(), placed.width(), start, face.width()), 0));
    return text;
}

} // namespace

Readout LayOutReadout(QSize face, TOrientation orientation, TMeasureUnit unit, std::optional<int> distance,
                      int length, const QList<QRect> &logos)
{
    const int width = face.width();
    const int height = face.height();
    const QString position = PositionText(distance, unit, orientation);
    const QString total = TotalText(length, unit);
    const int advance = TextAdvance(position);
    Readout readout;
    if (orientation == TOrientation::Horizontal) {
        const QPoint at(HorizontalReadoutLeft(width, advance), HorizontalReadoutTop(height));
        readout.position = Fit({at, position}, face, 0, logos);
        readout.total = Fit({QPoint(width / 2 - 50, height / 2 + 10), total}, face, 0, logos);
    } else {
        readout.position = Fit({QPoint(VerticalReadoutLeft(width, advance), 3), position}, face, 0, logos);
        // The total runs down the ruler from below the position text, which spans its width.
        const PlacedText turned{QPoint(75, height / 2 - 30), total, kRulerFontPixels, true};
        readout.total = Fit(turned, face, Reach(readout.position).bottom() + 1, logos);
    }
    return readout;
}

int DistanceFromEdge(int cursor, int edge)
{
    const qint64 distance = qint64(cursor) - edge;
    return static_cast<int>(
        std::clamp<qint64>(distance, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
