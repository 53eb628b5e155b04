#pragma once

#include <QString>

// The maker's home page, opened by a double click on the ruler's logo and by the
// About dialog's link.
inline const QString kHomePage = QStringLiteral("https://lintro.example/");
