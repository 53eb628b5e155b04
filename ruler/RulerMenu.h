#pragma once

#include "core/RulerCodes.h"

#include <QActionGroup>
#include <QMenu>

#include <functional>

// The ruler's popup menu. The orientation and unit items stand in exclusive groups built
// from their tables, each with its Ruler.ini code in data(), so Qt keeps one mark in each.
// A chosen item's command runs once the menu has closed.
class RulerMenu : public QMenu
{
    Q_OBJECT
public:
    explicit RulerMenu(QWidget *parent);

    QAction *OrientationItem(Orientation orientation) const;
    QAction *UnitItem(Unit unit) const;
    QAction *OptionsItem() const { return options_; }
    QAction *AlwaysOnTopItem() const { return alwaysOnTop_; }
    QAction *ExitItem() const { return exit_; }
    QAction *AboutItem() const { return about_; }
    QAction *MeasureItem() const { return measure_; }

    // Marks the orientation and the unit of a start configuration.
    void Mark(Orientation orientation, Unit unit);

signals:
    // `moved` is true when the mark moved to the chosen item, false when it was there already.
    void OrientationChosen(Orientation orientation, bool moved);
    void UnitChosen(Unit unit, bool moved);
    void OptionsChosen();
    void AlwaysOnTopChosen(bool onTop);
    void ExitChosen();
    void AboutChosen();
    void MeasureChosen();

private:
    void Later(std::function<void()> command);
    // `moved` records whether a toggle put the mark on an item since the last choice.
    QActionGroup *AddGroup(const QList<QPair<int, const char *>> &items, bool *moved,
                           void (RulerMenu::*chosen)(int code, bool moved));
    QAction *AddCommand(const char *caption, void (RulerMenu::*chosen)());
    void EmitOrientation(int code, bool moved) { emit OrientationChosen(Orientation{code}, moved); }
    void EmitUnit(int code, bool moved) { emit UnitChosen(Unit{code}, moved); }

    QActionGroup *orientations_;
    QActionGroup *units_;
    QAction *options_;
    QAction *alwaysOnTop_;
    QAction *exit_;
    QAction *about_;
    QAction *measure_;
    bool orientationMoved_ = false;
    bool unitMoved_ = false;
};
