#pragma once

#include <QString>

// True for an absolute http or https address with a host.
bool isWebAddress(const QString &address);

// Asks the desktop to open a web address in its browser. Anything that is not an
// http or https address is refused and never reaches the desktop; the outcome is
// not reported.
void openWebAddress(const QString &address);
