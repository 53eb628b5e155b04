// The live readout: the cursor's distance from the start edge and the ruler's length.
#include "ruler/URule.h"

#include "platform/GlobalCursor.h"
#include "ruler/ReadoutText.h"
#include "ruler/ScaleUnit.h"

#include <algorithm>
#include <limits>

namespace {

// The cursor's distance from the ruler's start edge, kept within the integers however
// far the window stands from the cursor.
int DistanceFromEdge(int cursor, int edge)
{
    const qint64 distance = qint64(cursor) - edge;
    return static_cast<int>(
        std::clamp<qint64>(distance, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const QString kReadoutFont = QStringLiteral("arial");
constexpr int kReadoutFontPoints = 8;
// Tenths of a degree that turn the baseline to run straight down the screen.
constexpr int kDownwardEscapement = -900;
// A readout text too long for its ruler shrinks down to this character height at most.
constexpr int kSmallestReadoutPixels = 6;

// A rectangle mirrored over the diagonal when `turned`, so that x runs down the ruler.
QRect AlongLine(const QRect &rect, bool turned)
{
    return turned ? QRect(rect.top(), rect.left(), rect.height(), rect.width()) : rect;
}

} // namespace

// The canvas font, made smaller for one text and put back as it was when this goes.
class TfrmRuler::ShrinkableFont
{
public:
    explicit ShrinkableFont(TCanvas &canvas) : canvas_(canvas) {}
    ~ShrinkableFont()
    {
        if (shrunk_)
            canvas_.SetFontHandle(CreateFontIndirect(original_));
    }
    ShrinkableFont(const ShrinkableFont &) = delete;
    ShrinkableFont &operator=(const ShrinkableFont &) = delete;

    // One pixel smaller (the canvas gives character heights as negative numbers); false
    // at the smallest size.
    bool Shrink()
    {
        TLogFont smaller = canvas_.FontDescription();
        if (-smaller.Height <= kSmallestReadoutPixels)
            return false;
        // The font is only read on a redraw's hot path when a text must shrink.
        if (!shrunk_)
            original_ = smaller;
        ++smaller.Height;
        canvas_.SetFontHandle(CreateFontIndirect(smaller));
        shrunk_ = true;
        return true;
    }

private:
    TCanvas &canvas_;
    TLogFont original_;
    bool shrunk_ = false;
};

void TfrmRuler::tmrPosTimer()
{
    CursorPos = PollCursorPos();
    if (CursorPos.x() != LastCursorX || CursorPos.y() != LastCursorY)
        imRuler->DrawAtOnce([this] { RedrawReadout(); });
    LastCursorX = CursorPos.x();
    LastCursorY = CursorPos.y();
}

void TfrmRuler::TmrupdateTimer()
{
    RedrawReadout();
    Tmrupdate->SetEnabled(false);
}

void TfrmRuler::RedrawReadout()
{
    TCanvas &canvas = imRuler->Canvas();
    canvas.SetFontName(kReadoutFont);
    canvas.SetFontSize(kReadoutFontPoints);
    // Once OK has applied the colours, the ruler's background follows the live one.
    if (ColorsApplied)
        BackgroundColor = LiveColours.BackgroundColor;
    if (!HasScale(Orientation, MeasureUnit)) {
        FillFace(BackgroundColor);
        return;
    }

    // Both readout texts in the live font colour, not FontColor.
    const bool faceKept = PutFace(LiveColours.FontColor);
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    canvas.SetFontColor(LiveColours.FontColor);
    if (Orientation == TOrientation::Horizontal)
        DrawHorizontalReadout(faceKept);
    else
        DrawVerticalReadout(faceKept);
}

TfrmRuler::FaceKey TfrmRuler::CurrentFaceKey()
{
    const bool first = FirstDraw;
    // Every colour the scale routines paint with, live and kept alike.
    const TColor label = first ? LiveColours.FontColor : imRuler->Canvas().FontColor();
    return FaceKey(QSize(Width(), Height()), imRuler->BitmapSize(), Orientation, MeasureUnit, first,
                   BackgroundColor, LineColor, LiveColours.LineColor, LiveColours.BackgroundColor, label);
}

// Leaves the scale on the bitmap with the canvas and fields as the scale routine would.
// True when the bitmap still shows the kept face with the last readout in textColour,
// so only the position text's place needs repainting.
bool TfrmRuler::PutFace(TColor textColour)
{
    const FaceKey key = CurrentFaceKey();
    if (keptFace_.key != key) {
        PaintFaceForReadout(key);
        return false;
    }
    TCanvas &canvas = imRuler->Canvas();
    canvas.SetPenColor(keptFace_.pen);
    canvas.SetBrushColor(keptFace_.brush);
    if (FirstDraw)
        FirstDraw = false;
    else if (Orientation == TOrientation::Vertical)
        LabelValue = keptFace_.labelValue;
    if (canvas.Revision() == shown_.revision && shown_.colour == textColour)
        return true;
    canvas.CopyRect(keptFace_.picture.rect(), keptFace_.picture);
    return false;
}

void TfrmRuler::PaintFaceForReadout(const FaceKey &key)
{
    FillFace(BackgroundColor);
    if (FirstDraw) {
        DrawScale();
        FirstDraw = false;
    } else if (Orientation == TOrientation::Horizontal) {
        DrawHorizontalScale();
    } else {
        DrawVerticalScale();
    }
    const TCanvas &canvas = imRuler->Canvas();
    keptFace_ = {key, imRuler->Bitmap().copy(), canvas.PenColor(), canvas.BrushColor(), LabelValue};
}

// False when the bitmap already shows this position text over the kept face; else
// puts the face back where the old and the new text stand when it was kept.
bool TfrmRuler::PreparePosition(bool faceKept, QPoint at, const QString &text)
{
    TCanvas &canvas = imRuler->Canvas();
    const QRect rect = canvas.TextRect(at.x(), at.y(), text);
    if (faceKept) {
        if (text == shown_.position && rect == shown_.positionRect)
            return false;
        shown_.restored = shown_.positionRect | rect;
        canvas.CopyRect(shown_.restored, keptFace_.picture);
    }
    shown_.position = text;
    shown_.positionRect = rect;
    shown_.colour = canvas.FontColor();
    return true;
}

void TfrmRuler::DrawHorizontalReadout(bool faceKept)
{
    TCanvas &canvas = imRuler->Canvas();
    const QString position =
        PositionText(DistanceFromEdge(CursorPos.x(), Left()), MeasureUnit, TOrientation::Horizontal);
    const QPoint at(HorizontalReadoutLeft(Width(), canvas.TextWidth(position)),
                    HorizontalReadoutTop(Height()));
    if (!DrawPosition(faceKept, at, position))
        return;
    DrawTotal(faceKept, QPoint(Width() / 2 - 50, Height() / 2 + 10), Width());
    shown_.revision = canvas.Revision();
}

void TfrmRuler::DrawVerticalReadout(bool faceKept)
{
    TCanvas &canvas = imRuler->Canvas();
    const QString position =
        PositionText(DistanceFromEdge(CursorPos.y(), Top()), MeasureUnit, TOrientation::Vertical);
    const QPoint at(VerticalReadoutLeft(Width(), canvas.TextWidth(position)), 3);
    const bool draw = DrawPosition(faceKept, at, position);
    MakeRotatedFont();
    if (!draw)
        return;
    DrawTotal(faceKept, QPoint(75, Height() / 2 - 30), Height());
    shown_.revision = canvas.Revision();
}

// False when the bitmap already shows this position text over the kept face.
bool TfrmRuler::DrawPosition(bool faceKept, QPoint at, const QString &text)
{
    TCanvas &canvas = imRuler->Canvas();
    ShrinkableFont font(canvas);
    at = FitReadoutText(font, at, text, 0);
    ReadoutLeft = at.x();
    if (!PreparePosition(faceKept, at, text))
        return false;
    canvas.TextOut(at.x(), at.y(), text);
    return true;
}

// The total stands still while the pointer moves: over the kept face it stands where it
// was last drawn and is drawn again only where the face was put back under it.
void TfrmRuler::DrawTotal(bool faceKept, QPoint at, int length)
{
    if (faceKept && !shown_.restored.intersects(shown_.totalRect))
        return;
    TCanvas &canvas = imRuler->Canvas();
    const QString text = TotalText(length, MeasureUnit);
    ShrinkableFont font(canvas);
    // A total turned down the ruler starts below the position text, which spans its width.
    const bool downward = Orientation == TOrientation::Vertical;
    at = FitReadoutText(font, at, text, downward ? shown_.positionRect.bottom() + 1 : 0);
    shown_.totalRect = canvas.TextRect(at.x(), at.y(), text);
    canvas.TextOut(at.x(), at.y(), text);
}

// Where a readout text is read in full: where it stands when it fits, else moved onto
// the face across its line, then along it past the logo and inside the far end, and
// made smaller while it is still too long. The line is open from `start` on.
QPoint TfrmRuler::FitReadoutText(ShrinkableFont &font, QPoint at, const QString &text, int start)
{
    const TCanvas &canvas = imRuler->Canvas();
    // A text turned down the ruler is fitted as if the ruler lay across, x along its line.
    const bool turned = canvas.FontDescription().Escapement != 0;
    const auto along = [turned](QPoint p) { return turned ? p.transposed() : p; };
    const auto reach = [&] { return AlongLine(canvas.TextRect(at.x(), at.y(), text), turned); };
    const QRect face = AlongLine(rect(), turned);
    QRect placed = reach();
    if (const int across = ShiftIntoSpan(placed.top(), placed.height(), 0, face.height())) {
        at += along(QPoint(0, across));
        placed = reach();
    }
    // On a ruler no longer than its logo, the logo hides the text wherever it stands.
    start = std::min(OpenLineStart(placed, turned, start), face.width());
    while (placed.width() > face.width() - start && font.Shrink())
        placed = reach();
    return at + along(QPoint(ShiftIntoSpan(placed.left(), placed.width(), start, face.width()), 0));
}

// Past the logo where the logo stands across a text's rows; else `start`. Both in the
// coordinates of the text's line.
int TfrmRuler::OpenLineStart(const QRect &text, bool turned, int start) const
{
    for (const TPanel *logo : {Panel1, Panel3}) {
        const QRect covered = AlongLine(logo->geometry(), turned);
        if (logo->isVisibleTo(this) && covered.top() <= text.bottom() && text.top() <= covered.bottom())
            start = std::max(start, covered.right() + 1);
    }
    return start;
}

// Turns the canvas font to run down the ruler; the canvas owns the new font and
// releases the one before, so at most one turned font is alive.
void TfrmRuler::MakeRotatedFont()
{
    TCanvas &canvas = imRuler->Canvas();
    Escapement = kDownwardEscapement;
    RotatedFont = canvas.FontDescription();
    RotatedFont.Escapement = Escapement;
    canvas.SetFontHandle(CreateFontIndirect(RotatedFont));
}
