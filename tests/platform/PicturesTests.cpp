/*
 * Reads XPM and XBM pictures and makes their key colour transparent, checking single pixels
 * against known data. Two tiny pictures written out as text go through read() to readBuiltInImage;
 * the program's own pictures come through loadXpm from resource paths. The results of both are
 * passed on to withoutKeyColour. A null QImage stands for failure throughout, and withoutKeyColour
 * has to hand it on as it is.
 */
#include "platform/Pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Three by two pixels: grey is the bottom-left colour, red also stands in the corner
// opposite and blue only once.
const QByteArray kXpm = QByteArrayLiteral("/* XPM */\n"
                                          "static const char *tiny[] = {\n"
                                          "\"3 2 3 1\",\n"
                                          "\". c #848484\",\n"
                                          "\"r c #FF0000\",\n"
                                          "\"b c #0000FF\",\n"
                                          "\"r.b\",\n"
                                          "\".rr\"};\n");

// Eight by two pixels, the first of the top row and the last of the bottom one set.
const QByteArray kXbm = QByteArrayLiteral("#define t_width 8\n"
                                          "#define t_height 2\n"
                                          "static unsigned char t_bits[] = { 0x01, 0x80 };\n");

// Takes its own copy of the data because QBuffer wants a pointer to a byte array it may change,
// and the constants are const. The buffer is passed on without having been opened.
QImage read(QByteArray data, const char *format)
{
    QBuffer buffer(&data);
    return readBuiltInImage(&buffer, format);
}

QByteArray pngOf(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

TEST(ReadBuiltInImage, ReadsXpmAndXbmData)
{
    const QImage xpm = read(kXpm, "xpm");
    ASSERT_EQ(xpm.size(), QSize(3, 2));
    EXPECT_EQ(xpm.pixelColor(0, 0), QColor(0xFF, 0, 0));
    EXPECT_EQ(xpm.pixelColor(1, 0), QColor(0x84, 0x84, 0x84));
    EXPECT_EQ(xpm.pixelColor(2, 0), QColor(0, 0, 0xFF));

    // In XBM the lowest bit of a byte is the leftmost pixel, and set bits come out black. So 0x01
    // blackens x 0 of the top row and 0x80 blackens x 7 of the bottom one.
    const QImage xbm = read(kXbm, "xbm");
    ASSERT_EQ(xbm.size(), QSize(8, 2));
    EXPECT_EQ(xbm.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(xbm.pixelColor(1, 0), QColor(Qt::white));
    EXPECT_EQ(xbm.pixelColor(7, 1), QColor(Qt::black));
    EXPECT_EQ(xbm.pixelColor(0, 1), QColor(Qt::white));
}

// Data of another format is not handed to the reader that knows it.
TEST(ReadBuiltInImage, ReadsOnlyTheFormatItIsTold)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QByteArray png = pngOf(picture);
    // Shows that Qt can decode these bytes, so a null result below comes from the format named and
    // not from broken data.
    ASSERT_FALSE(QImage::fromData(png).isNull()) << "the data itself is readable";

    struct Case {
        QByteArray data;
        const char *format;
    };
    const Case cases[] = {{png, "xpm"}, {png, "xbm"}, {kXpm, "xbm"}, {kXbm, "xpm"}};
    for (const Case &c : cases)
        EXPECT_TRUE(read(c.data, c.format).isNull()) << "read as " << c.format;
}

TEST(LoadXpm, LoadsTheProgramsPicturesAtTheirSizes)
{
    struct Case {
        const char *path;
        QSize size;
    };
    const Case cases[] = {{":/logos/horizontal.xpm", {54, 25}}, {":/logos/vertical.xpm", {25, 54}}};
    for (const Case &c : cases) {
        const QImage picture = loadXpm(QString::fromLatin1(c.path));
        EXPECT_EQ(picture.size(), c.size) << c.path;
    }
    // These two only have to load; their sizes are not fixed here.
    for (const char *path : {":/logos/about.xpm", ":/icons/ruler.xpm"})
        EXPECT_FALSE(loadXpm(QString::fromLatin1(path)).isNull()) << path;
}

TEST(LoadXpm, AMissingOrForeignFileGivesNoPicture)
{
    EXPECT_TRUE(loadXpm(QStringLiteral(":/logos/missing.xpm")).isNull());
    // This resource is an XBM by its name, and loadXpm must turn it down instead of finding
    // another reader for it.
    EXPECT_TRUE(loadXpm(QStringLiteral(":/cursors/vertline.xbm")).isNull());
}

TEST(WithoutKeyColour, LeavesOutEveryPixelOfTheBottomLeftColourAndKeepsTheRest)
{
    // The rows are "r.b" and ".rr", so the key is the grey at (0, 1).
    const QImage keyed = withoutKeyColour(read(kXpm, "xpm"));
    ASSERT_EQ(keyed.size(), QSize(3, 2));
    EXPECT_TRUE(keyed.hasAlphaChannel());
    EXPECT_EQ(qAlpha(keyed.pixel(0, 1)), 0);
    // This grey pixel touches the corner one only diagonally, so matching goes by colour over the
    // whole picture and not by spreading from the corner through its direct neighbours.
    EXPECT_EQ(qAlpha(keyed.pixel(1, 0)), 0);
    EXPECT_EQ(keyed.pixelColor(0, 0), QColor(0xFF, 0, 0));
    EXPECT_EQ(keyed.pixelColor(1, 1), QColor(0xFF, 0, 0));
    // The bottom-right corner is red and stays: only the left corner decides the key.
    EXPECT_EQ(keyed.pixelColor(2, 1), QColor(0xFF, 0, 0));
    EXPECT_EQ(keyed.pixelColor(2, 0), QColor(0, 0, 0xFF));
}

// The logos' grey border is their bottom-left colour: it goes and the rest stays.
TEST(WithoutKeyColour, TakesTheLogosBorderAway)
{
    for (const char *path : {":/logos/horizontal.xpm", ":/logos/vertical.xpm"}) {
        SCOPED_TRACE(path);
        const QImage picture = loadXpm(QString::fromLatin1(path));
        // Has to come before the key is read: a null picture has height 0, and the row asked for
        // would be -1.
        ASSERT_FALSE(picture.isNull());
        const QRgb key = picture.pixel(0, picture.height() - 1);
        const QImage keyed = withoutKeyColour(picture);
        ASSERT_EQ(keyed.size(), picture.size());
        int left = 0;
        int kept = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) == key) {
                    ++left;
                    EXPECT_EQ(qAlpha(keyed.pixel(x, y)), 0) << x << ", " << y;
                } else {
                    ++kept;
                    // QRgb includes alpha, so a kept pixel must keep its opacity as well as its
                    // colour.
                    EXPECT_EQ(keyed.pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
                }
            }
        EXPECT_GT(left, 0);
        // Without this, a picture wholly of the key colour would pass though the branch for kept
        // pixels never ran.
        EXPECT_GT(kept, 0);
    }
}

TEST(WithoutKeyColour, NoPictureStaysNone)
{
    EXPECT_TRUE(withoutKeyColour(QImage()).isNull());
}

} // namespace
