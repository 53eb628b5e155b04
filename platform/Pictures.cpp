/*
 * Reads images through one named Qt reader and makes a picture's key colour transparent.
 */
#include "platform/Pictures.h"

#include <QFile>
#include <QImageReader>

QImage readBuiltInImage(QIODevice *device, const char *format)
{
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage loadXpm(const QString &path)
{
    QFile file(path);
    return readBuiltInImage(&file, "xpm");
}

QImage withoutKeyColour(const QImage &picture)
{
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    // A picture that failed to load has no corner pixel to read.
    if (keyed.isNull())
        return keyed;
    // Taken before the loop, which clears this pixel too.
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    for (int y = 0; y < keyed.height(); ++y)
        for (int x = 0; x < keyed.width(); ++x)
            if (keyed.pixel(x, y) == key)
                keyed.setPixel(x, y, qRgba(0, 0, 0, 0));
    return keyed;
}
