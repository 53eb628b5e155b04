/*
 * Builds the ruler window and carries its state from the settings file to the screen and back. The
 * constructor makes the timers, menu, dialogs and widgets, then hangs its methods on the form's
 * hooks, so loading, showing and saving happen only when those hooks run. FormCreate reads the
 * settings into the public fields, from which the layout methods set bounds, logo, cursor and menu
 * marks. FormShow copies the loaded colours into LiveColours, where DrawScale finds its fill and
 * label colours. FormDestroy writes the state back, without colours.
 */
#include "ruler/URule.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/OptionsDialog.h"
#include "platform/Cursors.h"
#include "ruler/ScaleUnit.h"
#include "ruler/ScreenLayout.h"
#include "settings/RulerSettings.h"

#include <QGuiApplication>
#include <QVBoxLayout>

// Starts null; the constructor does not set it.
TfrmRuler *frmRuler = nullptr;

namespace {

// Bounds until ApplyStartConfiguration puts the loaded ones in their place; they stay when the
// loaded orientation and unit have no scale.
const QRect kLayoutBounds(294, 198, 278, 158);
const QString kLogoHint = QStringLiteral("To Okavi Home Page");
constexpr int kTimerIntervalMs = 1;

// The zero margins make the child cover the parent exactly, so a point in imRuler has the same
// coordinates in Panel2 and in the window.
template <class Control> Control *FillParent(Control *child, QWidget *parent)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    return child;
}

TImage *MakeLogo(TPanel *panel, const QString &picture)
{
    auto *logo = new TImage(panel);
    logo->SetPicture(LoadXpm(picture), true);
    logo->setToolTip(kLogoHint);
    return logo;
}

} // namespace

TfrmRuler::TfrmRuler() : TForm(Qt::Window | Qt::FramelessWindowHint)
{
    tmrMove = new TTimer(this, kTimerIntervalMs, false, [this] { tmrMoveTimer(); });
    tmrPos = new TTimer(this, kTimerIntervalMs, true, [this] { tmrPosTimer(); });
    tmrPos->TickOnPointerMotion();
    BuildPopupMenu();
    About = std::make_unique<AboutDialog>(this);
    Options = std::make_unique<OptionsDialog>(this);
    // Only LiveColours takes the choice; LineColor and the other loaded fields keep their values,
    // and the next FormShow returns to them.
    connect(Options.get(), &OptionsDialog::ColoursChosen, this,
            [this](const TRulerColours &live) { LiveColours = live; });
    BuildLayout();
    Tmrupdate = new TTimer(this, kTimerIntervalMs, false, [this] { TmrupdateTimer(); });
    // Needs the widgets from BuildLayout, whose pointers it dereferences.
    ConnectMouse();

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnDestroy = [this] { FormDestroy(); };
    OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) { FormKeyDown(key, modifiers); };
    OnKeyUp = [this](int key) { FormKeyUp(key); };
}

// Defaulted here and not in the header, where both dialogs are only forward-declared: unique_ptr
// needs the complete types to delete them.
TfrmRuler::~TfrmRuler() = default;

// The ruler image and both logos share the press and release handlers; a press on a
// logo is taken at the same point of the window, so grabbing the logo moves no pixel.
void TfrmRuler::ConnectMouse()
{
    for (TImage *control : {imRuler, Image1, Image2}) {
        // The control is captured by value because the handler outlives the loop. With a logo at
        // the corner of Panel1, which stands at (3, 16), a press at (10, 5) on it arrives as (13,
        // 21).
        control->OnMouseDown = [this, control](Qt::MouseButton button, int x, int y) {
            const QPoint p = control->mapTo(this, QPoint(x, y));
            imRulerMouseDown(button, p.x(), p.y());
        };
        control->OnMouseUp = [this](Qt::MouseButton button, int x, int y) { imRulerMouseUp(button, x, y); };
    }
    imRuler->OnMouseMove = [this](int x, int y) { imRulerMouseMove(x, y); };
    Panel2->OnMouseMove = [this](int x, int y) { Panel2MouseMove(x, y); };
    Image1->OnMouseMove = [this](int x, int y) { Image1MouseMove(x, y); };
    Image2->OnMouseMove = [this](int x, int y) { Image2MouseMove(x, y); };
    Image1->OnDblClick = [this] { OpenHomePage(); };
    Image2->OnDblClick = [this] { OpenHomePage(); };
}

void TfrmRuler::BuildLayout()
{
    setGeometry(kLayoutBounds);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    Panel2 = FillParent(new TPanel(this), this);
    imRuler = FillParent(new TImage(Panel2), Panel2);

    // Created after imRuler, its sibling in Panel2, and so stacked above it; made earlier, it
    // would lie hidden beneath the image.
    Panel3 = new TPanel(Panel2);
    Panel3->setGeometry(15, 17, 24, 54);
    Image2 = MakeLogo(Panel3, QStringLiteral(":/logos/vertical.xpm"));

    Panel1 = new TPanel(this);
    Panel1->setGeometry(3, 16, 54, 25);
    Panel1->raise();
    Image1 = MakeLogo(Panel1, QStringLiteral(":/logos/horizontal.xpm"));
}

void TfrmRuler::BuildPopupMenu()
{
    Menu = new RulerMenu(this);
    connect(Menu, &RulerMenu::OrientationChosen, this, &TfrmRuler::TurnTo);
    connect(Menu, &RulerMenu::UnitChosen, this, &TfrmRuler::ChooseUnit);
    connect(Menu, &RulerMenu::OptionsChosen, this, &TfrmRuler::ShowOptions);
    connect(Menu, &RulerMenu::AlwaysOnTopChosen, this, &TfrmRuler::SetAlwaysOnTop);
    connect(Menu, &RulerMenu::ExitChosen, this, &TfrmRuler::Exit);
    connect(Menu, &RulerMenu::AboutChosen, this, &TfrmRuler::ShowAbout);
}

void TfrmRuler::FormCreate()
{
    IniFile = std::make_unique<TIniFile>(SettingsFilePath());
    const TRulerSettings settings = LoadRulerSettings(*IniFile, PrimaryScreenRect());
    IniFile.reset();
    LineColor = settings.LineColor;
    BackgroundColor = settings.BackgroundColor;
    FontColor = settings.FontColor;
    Transparent = settings.Transparent;
    OnTop = settings.OnTop;
    // A place saved on a monitor that has gone since is brought back where it can be seen.
    const QSize desktop = DesktopSize();
    // The bounded values serve only to find the start place; SizeW and SizeH below take the loaded
    // sizes unchanged.
    const QRect saved(BoundedCoordinate(settings.PositionX), BoundedCoordinate(settings.PositionY),
                      BoundedSide(settings.SizeW, desktop.width()),
                      BoundedSide(settings.SizeH, desktop.height()));
    const QPoint start = StartPlace(saved, ScreenRects()).topLeft();
    PositionX = start.x();
    PositionY = start.y();
    Orientation = settings.Orientation;
    MeasureUnit = settings.MeasureUnit;
    SizeW = settings.SizeW;
    SizeH = settings.SizeH;

    FirstDraw = true;
    imRuler->SetBitmapSize(SizeW, SizeH);
    // Reads the fields assigned above, so it must follow them.
    ApplyStartConfiguration();
    ApplyFormStyle();
}

// Lays out the window for one of the six orientation and unit pairs; any other pair
// keeps the layout as it is.
void TfrmRuler::ApplyStartConfiguration()
{
    if (!HasScale(Orientation, MeasureUnit))
        return;
    ShowOrientationLogoAndCursor(Orientation == TOrientation::Horizontal);
    SetBounds(PositionX, PositionY, SizeW, SizeH);
    Menu->Mark(Orientation, MeasureUnit);
}

void TfrmRuler::ShowOrientationLogoAndCursor(bool horizontal)
{
    Panel1->setVisible(horizontal);
    Panel3->setVisible(!horizontal);
    LoadLineCursor(horizontal ? "Vertline" : "Horzline");
}

void TfrmRuler::LoadLineCursor(const char *resourceName)
{
    const auto cursor = LoadCursorResource(QString::fromLatin1(resourceName));
    if (!cursor)
        return;
    const QCursor *shown = QGuiApplication::overrideCursor();
    // Compared before lineCursor_ is overwritten, since afterwards the old cursor could no longer
    // be recognised. Any other override cursor, or none, is left alone, and a failed load keeps
    // the old line cursor.
    const bool lineShown = shown && *shown == lineCursor_;
    lineCursor_ = *cursor;
    if (lineShown)
        ShowProgramCursor(lineCursor_);
}

void TfrmRuler::ApplyFormStyle()
{
    // Only the value 1 means on top; any other loaded number gives a normal window.
    Menu->AlwaysOnTopItem()->setChecked(OnTop == 1);
    SetFormStyle(OnTop == 1 ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
}

void TfrmRuler::FormShow()
{
    // Every showing puts the loaded colours back on show, a colour cancelled in Options too.
    LiveColours = {LineColor, BackgroundColor, FontColor, Transparent};
    // DrawScale returns at once for a pair without a scale, and this fill is then the whole face.
    FillFace(BackgroundColor);
    Panel1->SetColor(BackgroundColor);
    Panel3->SetColor(BackgroundColor);
    DrawScale();
}

void TfrmRuler::FormDestroy()
{
    IniFile = std::make_unique<TIniFile>(SettingsFilePath());
    SaveRulerStateOnDestroy(*IniFile, {PositionX, PositionY, OnTop, Orientation, MeasureUnit, SizeW, SizeH});
    IniFile.reset();
}

void TfrmRuler::FillFace(TColor colour)
{
    TCanvas &canvas = imRuler->Canvas();
    canvas.SetBrushColor(colour);
    // Covers the window's current size, not SizeW by SizeH, and leaves the brush in this colour.
    canvas.FillRect(0, 0, Width(), Height());
}
