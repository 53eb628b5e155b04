/*
 * Draws lines, boxes, texts and copied pixels into a QImage that the caller owns and must keep
 * alive. A drawing call reports the rectangle it may reach to Touch before it paints. Painting
 * goes through one QPainter, opened when first needed and kept until Flush, but upright texts and
 * row copies can write the pixels straight, which needs that painter closed. UpdateFont keeps the
 * font, its metrics and its cache of laid-out texts in step, and measuring and drawing read the
 * same cached layout.
 */
#include "platform/Canvas.h"

#include <QtMath>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

const QString kDefaultFontName = QStringLiteral("MS Sans Serif");

// The angle in Escapement is left out, as a QFont has none: TextOut turns the painter instead.
QFont MakeFont(const TLogFont &description)
{
    QFont font(description.FaceName);
    // The sign of Height is dropped, and 0 becomes 1 because Qt takes only pixel sizes above zero.
    font.setPixelSize(std::max(1, std::abs(description.Height)));
    font.setWeight(description.Weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(description.Italic);
    // Glyphs in exactly the font colour, as on a desktop without font smoothing.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

QColor ToQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

TColor FromQColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

int PointsToPixels(int points)
{
    return qRound(points * 96.0 / 72.0);
}

int TFontObject::alive_ = 0;

TFontObject::TFontObject(TLogFont description) : description_(std::move(description))
{
    ++alive_;
}

TFontObject::~TFontObject()
{
    --alive_;
}

std::unique_ptr<TFontObject> CreateFontIndirect(const TLogFont &description)
{
    return std::make_unique<TFontObject>(description);
}

TCanvas::TCanvas(QImage *bitmap) : bitmap_(bitmap), fontName_(kDefaultFontName), metrics_(font_)
{
    UpdateFont();
}

TCanvas::~TCanvas() = default;

void TCanvas::SetBrushColor(TColor color)
{
    brushColor_ = color;
    brushStyle_ = TBrushStyle::bsSolid;
}

void TCanvas::SetFontName(const QString &name)
{
    // The same name still counts as a change while a font object is in use, since that object
    // hides the name.
    if (name == fontName_ && !fontHandle_)
        return;
    fontName_ = name;
    fontHandle_.reset();
    UpdateFont();
}

void TCanvas::SetFontSize(int points)
{
    if (points == fontSize_ && !fontHandle_)
        return;
    fontSize_ = points;
    fontHandle_.reset();
    UpdateFont();
}

TLogFont TCanvas::FontDescription() const
{
    if (fontHandle_)
        return fontHandle_->Description();
    TLogFont description;
    description.Height = -PointsToPixels(fontSize_);
    description.FaceName = fontName_;
    return description;
}

void TCanvas::SetFontHandle(std::unique_ptr<TFontObject> font)
{
    fontHandle_ = std::move(font);
    UpdateFont();
}

void TCanvas::UpdateFont()
{
    const QFont font = MakeFont(FontDescription());
    // Two descriptions that differ only in angle give equal fonts and share one cache, which works
    // because layouts and ink are kept upright.
    if (layouts_ && font == font_)
        return;
    font_ = font;
    metrics_ = QFontMetrics(font_);
    // The pointer stays good as other fonts are added, because a std::map does not move its
    // entries.
    layouts_ = &layoutsByFont_[font_.key()];
    if (painter_)
        painter_->setFont(font_);
}

// The reference is good only until the next call, which may insert into the hash or clear it.
TCanvas::TLaidOutText &TCanvas::LaidOut(const QString &text) const
{
    constexpr int kMaxLayouts = 1024;
    auto found = layouts_->find(text);
    if (found != layouts_->end())
        return *found;
    // The limit counts the texts of all fonts together. Only the inner hashes are emptied, since
    // layouts_ points to one of them.
    if (layoutCount_ >= kMaxLayouts) {
        for (auto &[font, layouts] : layoutsByFont_)
            layouts.clear();
        layoutCount_ = 0;
    }
    TLaidOutText laidOut{QStaticText(text), metrics_.horizontalAdvance(text), metrics_.boundingRect(text),
                         QImage()};
    laidOut.layout.setTextFormat(Qt::PlainText);
    laidOut.layout.prepare(QTransform(), font_);
    ++layoutCount_;
    return *layouts_->insert(text, laidOut);
}

QPainter &TCanvas::Painter()
{
    if (!painter_) {
        painter_.emplace(bitmap_);
        painter_->setFont(font_);
    }
    return *painter_;
}

// The revision rises even for drawing outside the bitmap. The dirty area is one bounding
// rectangle: 10 by 10 at (0, 0) and the same at (50, 0) give 60 by 10, and later drawing inside
// that calls nobody until Flush.
void TCanvas::Touch(const QRect &rect)
{
    ++revision_;
    const QRect reached = rect & bitmap_->rect();
    if (reached.isEmpty() || dirty_.contains(reached))
        return;
    dirty_ |= reached;
    if (onChange_)
        onChange_(dirty_);
}

void TCanvas::Flush()
{
    painter_.reset();
    dirty_ = QRect();
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = penPos_;
    const QPoint to(x, y);
    penPos_ = to;
    if (from == to)
        return;
    const QColor color = ToQColor(penColor_);
    // Straight lines are spans; the second point is left out.
    if (from.y() == to.y()) {
        // Leaving `to` out shifts a line drawn leftwards: from 5 to 2 it covers 3, 4 and 5, while
        // from 2 to 5 it covers 2, 3 and 4.
        const int left = from.x() < to.x() ? from.x() : to.x() + 1;
        const QRect span(left, from.y(), std::abs(to.x() - from.x()), 1);
        Touch(span);
        Painter().fillRect(span, color);
    } else if (from.x() == to.x()) {
        const int top = from.y() < to.y() ? from.y() : to.y() + 1;
        const QRect span(from.x(), top, 1, std::abs(to.y() - from.y()));
        Touch(span);
        Painter().fillRect(span, color);
    } else {
        Touch(QRect(from, to).normalized());
        PlotLine(from, to);
    }
}

// Bresenham's walk from `from` towards `to`, leaving `to` out.
void TCanvas::PlotLine(QPoint from, QPoint to)
{
    QPainter &painter = Painter();
    painter.setPen(QPen(ToQColor(penColor_), 1));
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = from;
    while (p != to) {
        painter.drawPoint(p);
        // Both tests use this one value, so a step may move on both axes. From (0, 0) to (3, 1)
        // the error starts at 2 and the points drawn are (0, 0), (1, 0) and (2, 1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
}

void TCanvas::FillRect(int left, int top, int right, int bottom)
{
    if (brushStyle_ == TBrushStyle::bsClear || right <= left || bottom <= top)
        return;
    Touch(QRect(left, top, right - left, bottom - top));
    Painter().fillRect(QRect(left, top, right - left, bottom - top), ToQColor(brushColor_));
}

int TCanvas::Escapement() const
{
    return fontHandle_ ? fontHandle_->Description().Escapement : 0;
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    const int escapement = Escapement();
    TLaidOutText &laidOut = LaidOut(text);
    const QRect reach = PlacedRect(x, y, laidOut);
    if (trace_)
        trace_->push_back({QPoint(x, y), text, escapement, reach});
    Touch(reach);
    // When PrintFromInk refuses, it has painted nothing yet, so the painter can draw the whole
    // text below.
    if (escapement == 0 && PrintFromInk(x, y, laidOut))
        return;
    QPainter &painter = Painter();
    painter.translate(x, y);
    // Escapement runs counter-clockwise but QPainter turns clockwise, hence the minus: 900 becomes
    // -90 degrees and the text reads upwards.
    if (escapement != 0)
        painter.rotate(-escapement / 10.0);
    if (brushStyle_ == TBrushStyle::bsSolid)
        painter.fillRect(QRect(0, 0, laidOut.advance, metrics_.height()), ToQColor(brushColor_));
    painter.setPen(ToQColor(fontColor_));
    painter.drawStaticText(0, 0, laidOut.layout);
    // The painter stays open for later calls, which would otherwise be moved and turned too.
    painter.resetTransform();
}

// Copies the glyphs from the text's ink, drawn once by a painter: the readout prints a
// text at every pointer move. Only on a plain bitmap with no painter open (the readout
// puts the face back by row copies first), and for glyphs of whole pixels.
bool TCanvas::PrintFromInk(int x, int y, TLaidOutText &laidOut)
{
    if (painter_ || bitmap_->format() != QImage::Format_RGB32)
        return false;
    const QRect area = UprightRect(laidOut);
    if (laidOut.ink.isNull())
        laidOut.ink = DrawInk(laidOut, area);
    // The refused ink is kept all the same, so a smoothed text is not drawn and checked anew at
    // each call.
    if (laidOut.ink.format() != QImage::Format_Alpha8)
        return false;
    if (brushStyle_ == TBrushStyle::bsSolid)
        FillPixels(QRect(x, y, laidOut.advance, metrics_.height()), ToQColor(brushColor_).rgb());
    // Ink pixel (0, 0) stands for the top left of `area`, which may be negative: with area.left()
    // at -1 and x at 10, ink column 0 lands on pixel 9.
    const QPoint origin = area.topLeft() + QPoint(x, y);
    const QRect reached = QRect(origin, area.size()) & bitmap_->rect();
    const QRgb colour = ToQColor(fontColor_).rgb();
    for (int py = reached.top(); py <= reached.bottom(); ++py) {
        const uchar *coverage = laidOut.ink.constScanLine(py - origin.y());
        auto *pixels = reinterpret_cast<QRgb *>(bitmap_->scanLine(py));
        for (int px = reached.left(); px <= reached.right(); ++px)
            if (coverage[px - origin.x()])
                pixels[px] = colour;
    }
    return true;
}

// The text's coverage over `area`, in Alpha8 when every pixel is fully in or out; a
// smoothed font's partly covered pixels need a painter, so they give another format.
QImage TCanvas::DrawInk(const TLaidOutText &laidOut, const QRect &area) const
{
    // At least one pixel, because PrintFromInk takes a null image to mean that no ink was made
    // yet.
    QImage drawn(area.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setFont(font_);
    painter.setPen(Qt::white);
    painter.drawStaticText(-area.left(), -area.top(), laidOut.layout);
    painter.end();
    for (int y = 0; y < drawn.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        if (std::any_of(pixels, pixels + drawn.width(), [](QRgb pixel) { return qAlpha(pixel) % 255 != 0; }))
            return drawn;
    }
    return drawn.convertToFormat(QImage::Format_Alpha8);
}

void TCanvas::FillPixels(const QRect &rect, QRgb colour)
{
    const QRect reached = rect & bitmap_->rect();
    for (int y = reached.top(); y <= reached.bottom(); ++y) {
        auto *pixels = reinterpret_cast<QRgb *>(bitmap_->scanLine(y));
        std::fill(pixels + reached.left(), pixels + reached.right() + 1, colour);
    }
}

int TCanvas::TextWidth(const QString &text) const
{
    return LaidOut(text).advance;
}

QRect TCanvas::TextRect(int x, int y, const QString &text) const
{
    return PlacedRect(x, y, LaidOut(text));
}

QRect TCanvas::PlacedRect(int x, int y, const TLaidOutText &laidOut) const
{
    const QRect upright = UprightRect(laidOut);
    if (Escapement() == 0)
        return upright.translated(x, y);
    // The rotation acts first and the move after it. A box 40 wide and 13 high turned by 900 then
    // reaches 40 pixels up and 13 to the right of (x, y).
    QTransform placed;
    placed.translate(x, y);
    placed.rotate(-Escapement() / 10.0);
    return placed.mapRect(upright);
}

QRect TCanvas::UprightRect(const TLaidOutText &laidOut) const
{
    // The opaque box, and the glyphs, which may stand out of it by a pixel or two.
    const QRect box(0, 0, laidOut.advance, metrics_.height());
    // Glyph bounds are measured from the baseline, so the ascent moves them to the text's top
    // left: a top of -9 with an ascent of 11 becomes 2, then 1 with the margin.
    const QRect glyphs = laidOut.glyphs.translated(0, metrics_.ascent()).adjusted(-1, -1, 1, 1);
    return box | glyphs;
}

void TCanvas::CopyRect(const QRect &rect, const QImage &source)
{
    Touch(rect);
    const QRect copied = rect & bitmap_->rect() & source.rect();
    if (copied.isEmpty())
        return;
    if (source.format() != bitmap_->format()) {
        QPainter &painter = Painter();
        // Source mode replaces the pixels instead of blending them; the shared painter must get
        // its usual mode back for later drawing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(copied.topLeft(), source, copied);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    // Row copies: the readout puts a strip of the face back at every pointer move. A
    // painter holds on to the pixels it paints, so none may be open meanwhile.
    painter_.reset();
    const int bytesPerPixel = bitmap_->depth() / 8;
    const qsizetype offset = copied.left() * bytesPerPixel;
    for (int y = copied.top(); y <= copied.bottom(); ++y)
        std::memcpy(bitmap_->scanLine(y) + offset, source.constScanLine(y) + offset,
                    copied.width() * bytesPerPixel);
}
