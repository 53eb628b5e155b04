#include "measure/Magnifier.h"

#include "core/RulerText.h"
#include "measure/Measurement.h"

#include <algorithm>

namespace {

// The lens keeps this far from the pointer, clear of the cursor and of the pixels it shows.
constexpr int kLensGap = 24;
constexpr int kLensSide = kLensPixels * kLensZoom;

// One side of the lens's place: past the pointer, or before it where the monitor ends.
int lensSide(int at, int length, int first, int last)
{
    const int side = at + kLensGap + length - 1 <= last ? at + kLensGap : at - kLensGap - length;
    return std::clamp(side, first, std::max(first, last - length + 1));
}

} // namespace

QRect lensPixelsAround(QPoint pointer)
{
    return QRect(pointer - QPoint(kLensPixels / 2, kLensPixels / 2), QSize(kLensPixels, kLensPixels));
}

QRect lensPlace(QPoint pointer, const QRect &monitor)
{
    const QSize size(kLensSide, kLensSide + kLensCaption);
    return QRect(QPoint(lensSide(pointer.x(), size.width(), monitor.left(), monitor.right()),
                        lensSide(pointer.y(), size.height(), monitor.top(), monitor.bottom())),
                 size);
}

QString lensCaption(const QImage &pixels)
{
    if (pixels.isNull())
        return kUnreadable;
    const QColor middle = pixels.pixelColor(pixels.width() / 2, pixels.height() / 2);
    return middle.name(QColor::HexRgb).toUpper();
}

void paintLens(QPainter &painter, const QRect &lens, const QImage &pixels, const RulerColours &colours)
{
    const QColor ink = colours.fontColour;
    const QColor background = colours.backgroundColour;
    const QRect magnified(lens.topLeft(), QSize(kLensSide, kLensSide));
    const QRect band(magnified.bottomLeft() + QPoint(0, 1), QSize(kLensSide, kLensCaption));
    // The magnified pixels cover all but the caption's band.
    painter.fillRect(pixels.isNull() ? lens : band, background);
    if (!pixels.isNull()) {
        painter.drawImage(magnified, pixels);
        const QPoint middle = magnified.topLeft() + QPoint(kLensPixels / 2, kLensPixels / 2) * kLensZoom;
        painter.setPen(colours.lineColour);
        // Round the middle pixel's block, which keeps its colour whole.
        painter.drawRect(QRect(middle - QPoint(1, 1), QSize(kLensZoom + 1, kLensZoom + 1)));
    }
    const PlacedText caption{{}, lensCaption(pixels)};
    paintText(painter, {band.center() - reachOf(caption).center(), caption.text}, ink);
}
