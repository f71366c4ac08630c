// A distance or a place in cells as the explanations write it: four decimals, "1.7456".
#pragma once

#include <cstdio>
#include <string>

std::string cells_text(double cells);
