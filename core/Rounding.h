#pragma once

#include <cmath>

// Rounds to the nearest integer, a value exactly halfway going to the even one
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -1.5 -> -2), as the ruler's arithmetic demands.
inline int nearest(double x)
{
    const double down = std::floor(x);
    const double rest = x - down;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0))
        return static_cast<int>(down) + 1;
    return static_cast<int>(down);
}
