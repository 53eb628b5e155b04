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

    QAction *orientationItem(Orientation orientation) const;
    QAction *unitItem(Unit unit) const;
    QAction *optionsItem() const { return options_; }
    QAction *alwaysOnTopItem() const { return alwaysOnTop_; }
    QAction *exitItem() const { return exit_; }
    QAction *aboutItem() const { return about_; }
    QAction *measureItem() const { return measure_; }
    QAction *copyReadingItem() const { return copyReading_; }
    // The orientation item without the mark, and the unit item after the marked one.
    QAction *otherOrientationItem() const;
    QAction *nextUnitItem() const;

    // Marks the orientation and the unit of a start configuration.
    void markStart(Orientation orientation, Unit unit);

signals:
    // `moved` is true when the mark moved to the chosen item, false when it was there already.
    void orientationChosen(Orientation orientation, bool moved);
    void unitChosen(Unit unit, bool moved);
    void optionsChosen();
    void alwaysOnTopChosen(bool onTop);
    void exitChosen();
    void aboutChosen();
    void measureChosen();
    void copyReadingChosen();

private:
    void later(std::function<void()> command);
    // `moved` records whether a toggle put the mark on an item since the last choice.
    QActionGroup *addGroup(const QList<QPair<int, const char *>> &items, bool *moved,
                           void (RulerMenu::*chosen)(int code, bool moved));
    QAction *addCommand(const char *caption, void (RulerMenu::*chosen)());
    // Shows the key that the ruler's key table gives this command.
    static void showKey(QAction *item, const QKeySequence &key);
    void emitOrientation(int code, bool moved) { emit orientationChosen(Orientation{code}, moved); }
    void emitUnit(int code, bool moved) { emit unitChosen(Unit{code}, moved); }

    QActionGroup *orientations_;
    QActionGroup *units_;
    QAction *options_;
    QAction *alwaysOnTop_;
    QAction *exit_;
    QAction *about_;
    QAction *measure_;
    QAction *copyReading_;
    bool orientationMoved_ = false;
    bool unitMoved_ = false;
};
