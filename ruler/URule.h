#pragma once

#include "platform/Canvas.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Panel.h"
#include "platform/Timer.h"
#include "ruler/DragGeometry.h"
#include "ruler/RulerMenu.h"
#include "settings/IniFile.h"
#include "settings/RulerSettings.h"

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>
#include <tuple>

class AboutDialog;
class OptionsDialog;

// The ruler window: a borderless strip showing the scale and the live readout.
class TfrmRuler : public TForm
{
    Q_OBJECT
public:
    TfrmRuler();
    ~TfrmRuler() override;

    TTimer *tmrMove;
    TTimer *tmrPos;
    RulerMenu *Menu;
    // The dialogs live as long as the ruler, each a window of its own.
    std::unique_ptr<AboutDialog> About;
    std::unique_ptr<OptionsDialog> Options;
    TPanel *Panel1;
    TImage *Image1;
    TPanel *Panel2;
    TImage *imRuler;
    TPanel *Panel3;
    TImage *Image2;
    TTimer *Tmrupdate;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void tmrPosTimer();
    void TmrupdateTimer();

    void imRulerMouseDown(Qt::MouseButton button, int x, int y);
    void tmrMoveTimer();
    void imRulerMouseUp(Qt::MouseButton button, int x, int y);
    void imRulerMouseMove(int x, int y);
    void Panel2MouseMove(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image2MouseMove(int x, int y);
    void ShowCursorAtPointer();

    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void FormKeyUp(int key);
    // The menu's commands. `moved`: the item did not carry the mark before.
    void TurnTo(TOrientation orientation, bool moved);
    void ChooseUnit(TMeasureUnit unit, bool moved);
    void ShowOptions();
    void SetAlwaysOnTop(bool onTop);
    void Exit();
    void ShowAbout();
    // A double click on either logo.
    void OpenHomePage();

    // The line cursor of the ruler's orientation: the arrow until one is loaded.
    const QCursor &LineCursor() const { return lineCursor_; }

    // Pulls the window back so that part of it stays on the screen.
    void ClampToScreen();

    // The fields, readable by the rest of the program and by tests.
    int ReadoutLeft = 0;
    int DragOffsetX = 0;
    int DragOffsetY = 0;
    TDragMode DragMode = TDragMode::Move;
    int LastCursorX = 0;
    int LastCursorY = 0;
    TOrientation Orientation{};
    TMeasureUnit MeasureUnit{};
    int LabelValue = 0;
    int LastWidth = 0;
    int LastHeight = 0;
    int PositionX = 0;
    int PositionY = 0;
    TColor LineColor = 0;
    TColor BackgroundColor = 0;
    TColor FontColor = 0;
    bool Transparent = false;
    // The colours shown live: the loaded ones at each showing of the ruler, then each one
    // chosen in Options, whether its OK saves it or not.
    TRulerColours LiveColours{};
    // Set once Options' OK has saved the colours; nothing clears it.
    bool ColorsApplied = false;
    std::unique_ptr<TIniFile> IniFile;
    bool FirstDraw = false;
    int SizeW = 0;
    int SizeH = 0;
    int OnTop = 0;
    TLogFont RotatedFont;
    int Escapement = 0;
    QPoint CursorPos;

    void DrawScale();
    void DrawHorizontalScale();
    void DrawVerticalScale();
    // The scale routine of the ruler's orientation, which also records it; none for
    // an orientation outside the two.
    void DrawOrientedScale();

private:
    struct TickColours {
        TColor first;
        TColor rest;
        std::optional<TColor> label;
    };

    void BuildLayout();
    void BuildPopupMenu();
    void ShowOrientationLogoAndCursor(bool horizontal);
    void ConnectMouse();
    void ResetReadoutFont();
    void Stretch(QPoint cursor);
    void GoHome();
    void StretchByKey(int change);
    void CopyReading();
    TRulerState State() const;
    void ApplyStartConfiguration();
    void ApplyFormStyle();

    void PaintHorizontalFace(const TickColours &colours);
    int PaintVerticalFace(const TickColours &colours);
    void FillFace(TColor colour);
    // The face in the colour store's background, as the scale and the Home key paint it.
    void FillLiveFace();

    // What the scale routine's picture depends on: sizes, orientation, unit, the
    // routine, background, line, swatch 1 and 2 and label colours.
    using FaceKey =
        std::tuple<QSize, QSize, TOrientation, TMeasureUnit, bool, TColor, TColor, TColor, TColor, TColor>;
    // The face as the scale routine last painted it for the readout, with the canvas
    // colours and label number it left, to draw later readouts over a copy of it.
    struct KeptFace {
        std::optional<FaceKey> key;
        QImage picture;
        TColor pen = 0;
        TColor brush = 0;
        int labelValue = 0;
    };
    // The readout last drawn over the kept face, and the canvas revision after it.
    struct ShownReadout {
        QString position;
        QRect positionRect;
        // Where the face was last put back under the position text, and where the total
        // was last drawn.
        QRect restored;
        QRect totalRect;
        TColor colour = 0;
        quint64 revision = 0;
    };

    void RedrawReadout();
    FaceKey CurrentFaceKey();
    bool PutFace(TColor textColour);
    void PaintFaceForReadout(const FaceKey &key);
    bool PreparePosition(bool faceKept, QPoint at, const QString &text);
    bool DrawPosition(bool faceKept, QPoint at, const QString &text);
    void DrawTotal(bool faceKept, QPoint at, int length);
    class ShrinkableFont;
    QPoint FitReadoutText(ShrinkableFont &font, QPoint at, const QString &text, int start);
    int OpenLineStart(const QRect &text, bool downward, int start) const;
    void DrawHorizontalReadout(bool faceKept);
    void DrawVerticalReadout(bool faceKept);
    void MakeRotatedFont();

    // Loads one of the program's line cursors for the ruler; shown at once in place of the
    // one it replaces.
    void LoadLineCursor(const char *resourceName);

    QCursor lineCursor_;
    KeptFace keptFace_;
    ShownReadout shown_;
};

extern TfrmRuler *frmRuler;
