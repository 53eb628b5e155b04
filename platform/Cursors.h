#pragma once

#include <QCursor>
#include <QList>
#include <QRect>
#include <QString>

#include <map>
#include <optional>

// Stock shapes of the application-wide cursor.
enum TCursor : int { crDefault = 0, crSizeNS = -7, crSizeWE = -9, crHandPoint = -21 };

// The screen: the primary display and every display's place, the application's
// cursor table and the application-wide cursor shape, which while not crDefault
// overrides the cursor of every window of the program.
class TScreen
{
public:
    // The primary display's rectangle in desktop pixels.
    QRect PrimaryRect() const;
    // The rectangles of all displays, the primary first.
    QList<QRect> Rects() const;

    // Installs a cursor in a slot of the table in place of the one there; shown at once
    // when the slot's shape is the application's cursor.
    void SetCursorSlot(int slot, const QCursor &cursor);
    bool HasCursorSlot(int slot) const { return slots_.count(slot) != 0; }
    // The slot's cursor; an empty slot gives the default arrow.
    QCursor CursorSlot(int slot) const;

    int Cursor() const { return shape_; }
    void SetCursor(int shape);

private:
    std::map<int, QCursor> slots_;
    int shape_ = crDefault;
};

TScreen &Screen();

// Loads one of the program's cursor resources by name, without regard to case: a
// one-bit picture whose set pixels show, with its hotspot; nullopt if there is none.
std::optional<QCursor> LoadCursorResource(const QString &name);
