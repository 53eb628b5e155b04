// Where the marks of a span stand: its lines with their end ticks, and its labels.
#include "measure/Marks.h"

#include <gtest/gtest.h>

namespace {

const QSize kRoom(1024, 768);

TEST(SpanMarks, LinesRunAcrossAndDownTheBoxThroughWhereItWasRead)
{
    // The box spans x 40 to 239 and y 20 to 119, since QRect's far edge is left + width - 1. The
    // lines cross at the point (100, 50), not at the box's centre.
    const Span span{{100, 50}, QRect(40, 20, 200, 100), {200, 100}};
    const QList<QLine> lines = spanLines(span);
    EXPECT_TRUE(lines.contains(QLine(40, 50, 239, 50))) << "across, end pixels included";
    EXPECT_TRUE(lines.contains(QLine(100, 20, 100, 119))) << "down";
    // The tick reaches 3 pixels to either side of the line at y 50, hence 47 to 53.
    EXPECT_TRUE(lines.contains(QLine(40, 47, 40, 53))) << "a tick across an end";
    EXPECT_TRUE(lines.contains(QLine(97, 119, 103, 119)));
    ToolMarks marks{{}, spanLabels(span, Unit{3}, kRoom)};
    for (const QLine &line : lines)
        marks.lines.append(line);
    const QRegion reach = marksReach(marks);
    // A rectangle built from two points includes both, so each line becomes a strip one pixel
    // wide; nothing may be left of it once the reach is taken away.
    for (const QLine &line : lines)
        EXPECT_TRUE((QRegion(QRect(line.p1(), line.p2()).normalized()) - reach).isEmpty());
    for (const PlacedText &label : marks.labels)
        EXPECT_TRUE((QRegion(reachOf(label)) - reach).isEmpty()) << label.text.toStdString();
    EXPECT_TRUE(spanLines({{100, 50}, {}, {}}).isEmpty()) << "none where nothing was read";
}

TEST(SpanMarks, LabelsTellEachLengthBesideItsLineOrOneWordWhereTheScreenCouldNotBeRead)
{
    // The box is 200 wide in the window but 400 in device pixels: at 4 pixels to the millimetre
    // that gives 100.0 mm, where the window's size would give 50.0.
    const QList<PlacedText> labels =
        spanLabels({{100, 50}, QRect(40, 20, 200, 100), {400, 200}}, Unit{4}, kRoom);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0].text.toStdString(), "100.0 mm") << "the device pixels counted, not the window's";
    EXPECT_EQ(labels[1].text.toStdString(), "50.0 mm");
    const QRect across = reachOf(labels[0]);
    const QRect down = reachOf(labels[1]);
    EXPECT_NEAR(across.center().x(), 139, 2) << "centred on the line across";
    EXPECT_LT(across.bottom(), 50 - 8) << "above it, away from the label down";
    EXPECT_EQ(labels[1].at.x(), 112) << "right of the line down";
    EXPECT_NEAR(down.center().y(), 69, 2) << "centred on it";
    EXPECT_FALSE(across.intersects(down));
    // The point is now at y 110, below the down label's centre at 69, so the across label goes to
    // the line's other side.
    const QList<PlacedText> lower =
        spanLabels({{100, 110}, QRect(40, 20, 200, 100), {200, 100}}, Unit{3}, kRoom);
    EXPECT_EQ(lower[0].at.y(), 110 + 12) << "below the line when the label down stands above it";
    EXPECT_FALSE(reachOf(lower[0]).intersects(reachOf(lower[1])));

    // This box ends in the room's last column and row, so labels 12 pixels right of or below the
    // point (1020, 760) would start outside.
    for (const PlacedText &label :
         spanLabels({{1020, 760}, QRect(1000, 700, 24, 68), {24, 68}}, Unit{3}, kRoom))
        EXPECT_TRUE(QRect(QPoint(), kRoom).contains(reachOf(label))) << label.text.toStdString();

    const QList<PlacedText> unread = spanLabels({{100, 50}, {}, {}}, Unit{3}, kRoom);
    ASSERT_EQ(unread.size(), 1);
    EXPECT_EQ(unread[0].text.toStdString(), "unreadable");
    EXPECT_EQ(unread[0].at, QPoint(112, 62));
}

} // namespace
