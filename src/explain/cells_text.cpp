// A number of cells as the explanations write it.
#include "explain/cells_text.h"

std::string cells_text(double cells)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", cells);
    return text;
}
