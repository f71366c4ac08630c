// A frame drawn under any rules (world/rules.h), column by column with the cell each ray stops
// at: this program's own grid walk, distance and height for every rule they take, and the
// double-precision walk of explain/float_view.h for floating point.
#pragma once

#include <array>

#include "view/view_columns.h"
#include "world/rules.h"
#include "world/world.h"

// One column's span as some rules draw it: the wall's code, the distance (cells, as the rules
// measure it), the height (pixels, 0..MAX_WALL_HEIGHT) and the span's rows, top to top +
// height, as the program's columns hold them. Two frames differ in a column where their spans'
// pixels do.
struct LensSpan {
    int code;         // the wall's, 1..3
    double distance;  // cells
    int height;       // pixels
    int top, bottom;  // rows; the screen shows 0..SCREEN_HEIGHT - 1 of them
};

// A span with the cell its ray stops at, as the explanations name it.
struct LensColumn : LensSpan {
    int row, column;  // of the cell hit, 0..15
};

using RuledColumns = std::array<LensColumn, VIEW_COLUMNS>;

// Every column of the frame from a player under the rules, left to right.
RuledColumns ruled_columns(const Player& player, const Rules& rules);
