// Build-time tool: writes the program's icon as a PNG of one size for the hicolor theme.
// Usage: icon_png <source picture> <size> <output.png>

#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fputs("usage: icon_png <source> <size> <output.png>\n", stderr);
        return EXIT_FAILURE;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (source.isNull() || size <= 0) {
        std::fputs("icon_png: cannot read the source picture or the size\n", stderr);
        return EXIT_FAILURE;
    }
    // Whole multiples keep the pixel art's hard edges; other sizes are smoothed.
    const Qt::TransformationMode mode =
        size % source.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    const QImage icon = source.scaled(size, size, Qt::IgnoreAspectRatio, mode);
    return icon.save(QString::fromLocal8Bit(argv[3]), "PNG") ? EXIT_SUCCESS : EXIT_FAILURE;
}
