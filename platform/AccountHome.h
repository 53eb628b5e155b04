#pragma once

#include <QString>

// The running user's home folder as the system's user accounts record it, which stands in
// where HOME is unset or empty; empty where the system records none.
QString accountHome();
