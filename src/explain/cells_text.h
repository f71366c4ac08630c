// A distance or a place in cells as the explanations write it: four decimals, "1.7456".
#pragma once

#include <cstdio>
#include <string>

inline std::string cells_text(double cells)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", cells);
    return text;
}
