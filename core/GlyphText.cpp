// The readout changes its number at every pointer move: shaping each new number through
// the text engine was a quarter of a readout repaint's work.
#include "core/GlyphText.h"

#include "core/RulerText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// A piece as shaped alone: its glyphs from its origin on the baseline, each with the
// pixels it paints from its own position.
struct Piece {
    QList<QGlyphRun> runs;
    QList<QList<QRectF>> boxes;
    qreal advance = 0;
    // The font's height as font metrics bound a text: from its top to its bottom.
    qreal top = 0;
    qreal bottom = 0;
};

Piece shapePiece(const QString &piece, int pixelSize)
{
    const QFont font = rulerFont(pixelSize);
    QTextLayout layout(piece, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRectF bounds = QFontMetricsF(font).boundingRect(piece);
    Piece shaped{{}, {}, line.horizontalAdvance(), bounds.top(), bounds.bottom()};
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        QList<QRectF> boxes;
        for (int i = 0; i < positions.size(); ++i) {
            positions[i].ry() -= line.ascent();
            boxes << run.rawFont().boundingRect(run.glyphIndexes()[i]);
        }
        run.setPositions(positions);
        shaped.runs << run;
        shaped.boxes << boxes;
    }
    return shaped;
}

const Piece &pieceOf(const QString &piece, int pixelSize)
{
    // The ruler's texts are made of a few dozen pieces at a few sizes.
    static QHash<QPair<int, QString>, Piece> shaped;
    const QPair<int, QString> key(pixelSize, piece);
    auto found = shaped.constFind(key);
    if (found == shaped.constEnd())
        found = shaped.insert(key, shapePiece(piece, pixelSize));
    return *found;
}

bool standsAlone(QChar c)
{
    return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('?');
}

QList<QString> piecesOf(const QString &text)
{
    QList<QString> pieces;
    for (int i = 0; i < text.size(); ++i) {
        if (standsAlone(text[i]) || pieces.isEmpty() || standsAlone(pieces.last().back()))
            pieces << QString(text[i]);
        else
            pieces.last() += text[i];
    }
    return pieces;
}

// Gathers the glyphs of pieces set side by side and bounds them as font metrics do: a
// glyph's pixels start at its position rounded up.
class Composer
{
public:
    void add(const Piece &piece)
    {
        top_ = std::min(top_, piece.top);
        bottom_ = std::max(bottom_, piece.bottom);
        for (int r = 0; r < piece.runs.size(); ++r)
            addRun(piece.runs[r], piece.boxes[r]);
        x_ += piece.advance;
    }

    GlyphText text() const
    {
        GlyphText text{runs_, qRound(x_), {}, {}};
        if (left_ > right_)
            return text;
        const int width = qRound(right_ - left_);
        text.ink = QRect(qRound(left_), qRound(inkTop_), width, qRound(inkBottom_ - inkTop_));
        text.bounds = QRect(qRound(left_), qRound(top_), width, qRound(bottom_ - top_));
        return text;
    }

private:
    void addRun(const QGlyphRun &run, const QList<QRectF> &boxes)
    {
        auto same = std::find_if(runs_.begin(), runs_.end(),
                                 [&run](const QGlyphRun &r) { return r.rawFont() == run.rawFont(); });
        if (same == runs_.end()) {
            runs_ << QGlyphRun();
            same = runs_.end() - 1;
            same->setRawFont(run.rawFont());
        }
        QList<quint32> glyphs = same->glyphIndexes();
        QList<QPointF> positions = same->positions();
        for (int i = 0; i < boxes.size(); ++i) {
            glyphs << run.glyphIndexes()[i];
            positions << run.positions()[i] + QPointF(x_, 0);
            bound(positions.last(), boxes[i]);
        }
        same->setGlyphIndexes(glyphs);
        same->setPositions(positions);
    }

    void bound(QPointF at, const QRectF &box)
    {
        if (box.isNull())
            return;
        const qreal left = at.x() + box.x();
        left_ = std::min(left_, left);
        right_ = std::max(right_, std::ceil(left) + box.width());
        inkTop_ = std::min(inkTop_, at.y() + box.top());
        inkBottom_ = std::max(inkBottom_, at.y() + box.bottom());
    }

    QList<QGlyphRun> runs_;
    qreal x_ = 0;
    qreal left_ = 1e9;
    qreal right_ = 0;
    qreal inkTop_ = 1e9;
    // Font metrics bound the ink down to the baseline at least.
    qreal inkBottom_ = 0;
    qreal top_ = 1e9;
    qreal bottom_ = -1e9;
};

} // namespace

GlyphText layOutGlyphs(const QString &text, int pixelSize)
{
    Composer composer;
    for (const QString &piece : piecesOf(text))
        composer.add(pieceOf(piece, pixelSize));
    return composer.text();
}
