#pragma once

#include <QCursor>
#include <QString>

#include <optional>

// Shows `cursor` over every window of the program, in place of the one shown before, until
// another takes its place.
void showProgramCursor(const QCursor &cursor);

// Loads one of the program's cursor resources by name, without regard to case: a
// one-bit picture whose set pixels show, with its hotspot; nullopt if there is none.
std::optional<QCursor> loadCursorResource(const QString &name);
