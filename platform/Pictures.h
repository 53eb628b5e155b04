#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

// An image in a format built into Qt (XPM, XBM), read by that reader alone: a plain
// load first opens every image plugin to ask whether it knows the data.
QImage readBuiltInImage(QIODevice *device, const char *format);

// One of the program's own XPM pictures.
QImage loadXpm(const QString &path);

// The picture with every pixel of its bottom-left pixel's colour left out.
QImage withoutKeyColour(const QImage &picture);
