#pragma once

#include <QString>

#include <vector>

// The messages the error box would have shown, oldest first.
std::vector<QString> &errorBoxLog();
