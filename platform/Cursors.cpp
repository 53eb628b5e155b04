/*
 * Replaces the program-wide override cursor rather than stacking new ones, and builds cursors from
 * the X bitmaps in the resource folder, taking picture and hotspot from the same bytes.
 */
#include "platform/Cursors.h"

#include "platform/Pictures.h"

#include <QBitmap>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

namespace {

// The hotspot an X bitmap file declares in its "_x_hot" and "_y_hot" lines.
QPoint hotSpot(const QByteArray &xbm)
{
    const QString text = QString::fromLatin1(xbm);
    // Each coordinate falls back to 0 when its line is absent or its number is not plain digits:
    // "_x_hot 7" alone gives (7, 0).
    const auto x = QRegularExpression(QStringLiteral("_x_hot\\s+(\\d+)")).match(text);
    const auto y = QRegularExpression(QStringLiteral("_y_hot\\s+(\\d+)")).match(text);
    return QPoint(x.hasMatch() ? x.captured(1).toInt() : 0, y.hasMatch() ? y.captured(1).toInt() : 0);
}

} // namespace

void showProgramCursor(const QCursor &cursor)
{
    const QCursor *shown = QGuiApplication::overrideCursor();
    // Qt stacks override cursors, so a new one is pushed only when none is set; otherwise the top
    // entry is changed, unless it is equal already.
    if (!shown)
        QGuiApplication::setOverrideCursor(cursor);
    else if (!(*shown == cursor))
        QGuiApplication::changeOverrideCursor(cursor);
}

std::optional<QCursor> loadCursorResource(const QString &name)
{
    const QDir folder(QStringLiteral(":/cursors"));
    for (const QString &entry : folder.entryList(QDir::Files)) {
        if (entry.compare(name + QStringLiteral(".xbm"), Qt::CaseInsensitive) != 0)
            continue;
        QFile file(folder.filePath(entry));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray xbm = file.readAll();
        QBuffer buffer;
        buffer.setData(xbm);
        const QImage image = readBuiltInImage(&buffer, "xbm");
        if (image.isNull())
            return std::nullopt;
        // X11 cursors cannot invert the screen; the line shows in black where it is set.
        const QBitmap bits = QBitmap::fromImage(image);
        const QPoint hot = hotSpot(xbm);
        // The one bitmap is both picture and mask, so a clear pixel is transparent rather than
        // white.
        return QCursor(bits, bits, hot.x(), hot.y());
    }
    return std::nullopt;
}
