#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStaticText>

#include <QString>
#include <map>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A colour laid out as 0x00BBGGRR; a top byte that is not zero is ignored for drawing.
using TColor = int;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor &color);

enum class TBrushStyle { bsSolid, bsClear };

// The logical description of a font, from which fonts are made.
struct TLogFont {
    int Height = 0;     // pixels; negative gives the character height
    int Escapement = 0; // angle of the baseline in tenths of a degree, counter-clockwise
    int Weight = 400;
    bool Italic = false;
    QString FaceName;
};

// A font made from a description. Counting the live ones lets tests see that a
// canvas never keeps more than one.
class TFontObject
{
public:
    explicit TFontObject(TLogFont description);
    ~TFontObject();
    TFontObject(const TFontObject &) = delete;
    TFontObject &operator=(const TFontObject &) = delete;

    const TLogFont &Description() const { return description_; }
    static int Alive() { return alive_; }

private:
    TLogFont description_;
    static int alive_;
};

std::unique_ptr<TFontObject> CreateFontIndirect(const TLogFont &description);

// A text that the canvas was asked to draw, where, and at what angle.
struct TPlacedText {
    TPlacedText(QPoint point, QString string, int angle = 0, QRect reached = {})
        : at(point), text(std::move(string)), escapement(angle), reach(reached)
    {
    }
    QPoint at;
    QString text;
    int escapement;
    // Where its pixels may reach, in the font it was drawn in; a place says where it goes.
    QRect reach;
    bool operator==(const TPlacedText &other) const
    {
        return at == other.at && text == other.text && escapement == other.escapement;
    }
};

// The drawing surface of a bitmap, with the semantics the ruler's drawing relies on:
// a 1-pixel solid pen, lines that stop before their second point, no anti-aliasing,
// texts placed by their top-left corner over an opaque box in the brush colour unless
// the brush is clear, and a font that may be replaced by one made from a description.
class TCanvas
{
public:
    explicit TCanvas(QImage *bitmap);
    ~TCanvas();
    TCanvas(const TCanvas &) = delete;
    TCanvas &operator=(const TCanvas &) = delete;

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color) { penColor_ = color; }

    TColor BrushColor() const { return brushColor_; }
    // Setting a brush colour makes the brush solid.
    void SetBrushColor(TColor color);
    void SetBrushStyle(TBrushStyle style) { brushStyle_ = style; }

    TColor FontColor() const { return fontColor_; }
    // A new face or size gives an upright font and releases one made from a description.
    void SetFontName(const QString &name);
    void SetFontSize(int points);
    void SetFontColor(TColor color) { fontColor_ = color; }
    // The description of the current font.
    TLogFont FontDescription() const;
    // Makes a font object the canvas font; the canvas owns it until the font changes again.
    void SetFontHandle(std::unique_ptr<TFontObject> font);

    void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
    void LineTo(int x, int y);
    // Fills from (left, top) up to but not including (right, bottom) with the brush.
    void FillRect(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    // Every pixel that TextOut(x, y, text) may paint lies within this rectangle.
    QRect TextRect(int x, int y, const QString &text) const;
    // Copies the pixels of `source` within `rect` to the same place of the bitmap.
    void CopyRect(const QRect &rect, const QImage &source);

    // Counts the drawing calls, so an owner can tell that nobody drew since it looked.
    quint64 Revision() const { return revision_; }

    // Ends the drawing under way, so that the bitmap can be shown, read or resized.
    void Flush();
    // Called with the rectangle that drawing since the last flush reaches, each time it
    // grows, so the owner can schedule a repaint of just that part.
    void SetOnChange(std::function<void(const QRect &)> onChange) { onChange_ = std::move(onChange); }
    // Records every text drawn from now on into `trace`; nullptr stops recording.
    void SetTextTrace(std::vector<TPlacedText> *trace) { trace_ = trace; }

private:
    QPainter &Painter();
    void Touch(const QRect &rect);
    int Escapement() const;
    void UpdateFont();
    void PlotLine(QPoint from, QPoint to);
    // A text laid out in the current font, with what its measures need.
    struct TLaidOutText {
        QStaticText layout;
        int advance = 0;
        QRect glyphs;
        // The text drawn upright once, as coverage over UprightRect(): made at the first
        // draw that can use it, null until then.
        QImage ink;
    };
    TLaidOutText &LaidOut(const QString &text) const;
    // Where an upright text's box and glyphs may reach, from the point it is placed at.
    QRect UprightRect(const TLaidOutText &laidOut) const;
    // The same for the text placed at (x, y) at the current font's angle.
    QRect PlacedRect(int x, int y, const TLaidOutText &laidOut) const;
    bool PrintFromInk(int x, int y, TLaidOutText &laidOut);
    QImage DrawInk(const TLaidOutText &laidOut, const QRect &area) const;
    // Sets the bitmap's pixels within `rect` straight, with no painter.
    void FillPixels(const QRect &rect, QRgb colour);

    QImage *bitmap_;
    std::optional<QPainter> painter_;
    std::function<void(const QRect &)> onChange_;
    QRect dirty_;
    quint64 revision_ = 0;
    std::vector<TPlacedText> *trace_ = nullptr;

    TColor penColor_ = 0;
    TColor brushColor_ = 0xFFFFFF;
    TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
    QPoint penPos_;

    QString fontName_;
    int fontSize_ = 8;
    TColor fontColor_ = 0;
    std::unique_ptr<TFontObject> fontHandle_;
    QFont font_;
    QFontMetrics metrics_;
    // Texts laid out once in each font: the scale's labels repeat at every redraw and
    // the readout's at every pass of the pointer, while the scale and the readout take
    // turns with their fonts.
    mutable std::map<QString, QHash<QString, TLaidOutText>> layoutsByFont_;
    mutable int layoutCount_ = 0;
    QHash<QString, TLaidOutText> *layouts_ = nullptr;
};

// Pixels of a font size in points at the layout's 96 pixels per inch.
int PointsToPixels(int points);
