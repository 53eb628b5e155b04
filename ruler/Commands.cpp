// The popup menu's commands, the keys, and the logo's double click.
#include "ruler/URule.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/OptionsDialog.h"
#include "platform/Shell.h"
#include "ruler/DragGeometry.h"
#include "ruler/HomePage.h"
#include "ruler/KeyCommand.h"
#include "ruler/ReadoutText.h"
#include "ruler/ScaleUnit.h"
#include "ruler/ScreenLayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>

TRulerState TfrmRuler::State() const
{
    return {PositionX, PositionY, OnTop, Orientation, MeasureUnit, SizeW, SizeH};
}

// Arrows move and stretch the ruler (each auto-repeat once more); a drag in progress
// keeps the ruler to itself.
void TfrmRuler::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const KeyCommand command = KeyCommandFor(key, modifiers);
    if (command.kind == KeyCommand::kCopy)
        CopyReading();
    if (tmrMove->Enabled() ||
        (Orientation != TOrientation::Horizontal && Orientation != TOrientation::Vertical))
        return;
    if (command.kind == KeyCommand::kMove)
        SetBounds(Left() + command.step.x(), Top() + command.step.y(), Width(), Height());
    else if (command.kind == KeyCommand::kStretch)
        StretchByKey(command.step.x() + command.step.y());
    else
        return;
    // Clamped and recorded as a release does, so a shortened ruler stays in sight too.
    ClampToScreen();
    PositionX = Left();
    PositionY = Top();
    Tmrupdate->SetEnabled(true);
}

// The far end moves; the sizes that a later key release or command reads follow it.
void TfrmRuler::StretchByKey(int change)
{
    const QSize stretched = StretchedSize(size(), Orientation, change);
    if (stretched == size())
        return;
    SetBounds(Left(), Top(), stretched.width(), stretched.height());
    SizeW = LastWidth = Width();
    SizeH = LastHeight = Height();
    imRuler->SetBitmapSize(SizeW, SizeH);
    DrawOrientedScale();
}

// The position text as the readout draws it, from the pointer it last drew.
void TfrmRuler::CopyReading()
{
    if (!HasScale(Orientation, MeasureUnit))
        return;
    const int distance =
        Orientation == TOrientation::Horizontal ? CursorPos.x() - Left() : CursorPos.y() - Top();
    QGuiApplication::clipboard()->setText(PositionText(distance, MeasureUnit, Orientation));
}

void TfrmRuler::FormKeyUp(int key)
{
    if (key == Qt::Key_Escape)
        close();
    DragMode = TDragMode::Frozen;
    if (key == Qt::Key_Home)
        GoHome();
    imRuler->SetBitmapSize(SizeW, SizeH);
}

// Home puts the ruler near the middle of the primary screen at its saved size, unclamped.
void TfrmRuler::GoHome()
{
    const QPoint home = HomePlace(PrimaryScreenRect());
    PositionX = home.x();
    PositionY = home.y();
    SetBounds(PositionX, PositionY, SizeW, SizeH);
    FillLiveFace();
    DrawOrientedScale();
}

// Lays the ruler the other way at its recorded corner, its width and height traded;
// the scale routine it calls sets Orientation.
void TfrmRuler::TurnTo(TOrientation orientation, bool moved)
{
    const bool horizontal = orientation == TOrientation::Horizontal;
    ShowOrientationLogoAndCursor(horizontal);
    if (moved) {
        // Before any drag has recorded the size, the window's own size stands in.
        const int width = LastHeight > 0 ? LastHeight : Height();
        const int height = LastWidth > 0 ? LastWidth : Width();
        SetBounds(PositionX, PositionY, width, height);
        SizeW = width;
        SizeH = height;
        // The live background, not BackgroundColor, which follows it only after OK.
        const TColor background = LiveColours.BackgroundColor;
        FillFace(background);
        Panel2->SetColor(background);
        if (horizontal)
            DrawHorizontalScale();
        else
            DrawVerticalScale();
        DragMode = TDragMode::Move;
        imRuler->SetBitmapSize(Width(), Height());
    }
    ClampToScreen();
    Tmrupdate->SetEnabled(true);
    ShowCursorAtPointer();
}

// The unit changes only when its item did not carry the mark already, which a settings
// file naming no scale can leave on another unit than the ruler's.
void TfrmRuler::ChooseUnit(TMeasureUnit unit, bool moved)
{
    if (moved)
        MeasureUnit = unit;
    Tmrupdate->SetEnabled(true);
}

// The readout rests while the dialog is open. OK saves the colours, and only a save that
// succeeds makes them the ruler's own and marks them applied.
void TfrmRuler::ShowOptions()
{
    tmrPos->SetEnabled(false);
    const auto resumeReadout = qScopeGuard([this] { tmrPos->SetEnabled(true); });
    if (!Options->Edit(LiveColours))
        return;
    TIniFile ini(SettingsFilePath());
    SaveColours(ini, LiveColours);
    ColorsApplied = true;
    LineColor = LiveColours.LineColor;
    BackgroundColor = LiveColours.BackgroundColor;
    FontColor = LiveColours.FontColor;
    Transparent = LiveColours.Transparent;
    Panel1->SetColor(LiveColours.BackgroundColor);
    Panel3->SetColor(LiveColours.BackgroundColor);
}

void TfrmRuler::ShowAbout()
{
    About->Show();
}

void TfrmRuler::SetAlwaysOnTop(bool onTop)
{
    OnTop = onTop ? 1 : 0;
    SetFormStyle(onTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
}

void TfrmRuler::Exit()
{
    IniFile = std::make_unique<TIniFile>(SettingsFilePath());
    SaveRulerStateOnExit(*IniFile, State());
    IniFile.reset();
    close();
}

void TfrmRuler::OpenHomePage()
{
    OpenWebAddress(kHomePage);
}
