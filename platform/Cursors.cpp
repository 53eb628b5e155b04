#include "platform/Cursors.h"

#include "platform/Image.h"

#include <QBitmap>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace {

Qt::CursorShape StockShape(int shape)
{
    switch (shape) {
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The hotspot an X bitmap file declares in its "_x_hot" and "_y_hot" lines.
QPoint HotSpot(const QByteArray &xbm)
{
    const QString text = QString::fromLatin1(xbm);
    const auto x = QRegularExpression(QStringLiteral("_x_hot\\s+(\\d+)")).match(text);
    const auto y = QRegularExpression(QStringLiteral("_y_hot\\s+(\\d+)")).match(text);
    return QPoint(x.hasMatch() ? x.captured(1).toInt() : 0, y.hasMatch() ? y.captured(1).toInt() : 0);
}

} // namespace

QRect TScreen::PrimaryRect() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QList<QRect> TScreen::Rects() const
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    QList<QRect> rects;
    if (primary)
        rects.append(primary->geometry());
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            rects.append(screen->geometry());
    return rects;
}

void TScreen::SetCursorSlot(int slot, const QCursor &cursor)
{
    slots_[slot] = cursor;
    if (shape_ == slot)
        QGuiApplication::changeOverrideCursor(cursor);
}

QCursor TScreen::CursorSlot(int slot) const
{
    const auto found = slots_.find(slot);
    return found != slots_.end() ? found->second : QCursor(Qt::ArrowCursor);
}

void TScreen::SetCursor(int shape)
{
    if (shape == shape_)
        return;
    const bool wasOverriding = shape_ != crDefault;
    shape_ = shape;
    if (shape == crDefault) {
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    const QCursor cursor = shape > 0 ? CursorSlot(shape) : QCursor(StockShape(shape));
    if (wasOverriding)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
}

TScreen &Screen()
{
    static TScreen screen;
    return screen;
}

std::optional<QCursor> LoadCursorResource(const QString &name)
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
        const QImage image = ReadBuiltInImage(&buffer, "xbm");
        if (image.isNull())
            return std::nullopt;
        // X11 cursors cannot invert the screen; the line shows in black where it is set.
        const QBitmap bits = QBitmap::fromImage(image);
        const QPoint hot = HotSpot(xbm);
        return QCursor(bits, bits, hot.x(), hot.y());
    }
    return std::nullopt;
}
