// A frame as pixels, needing no SDL: the screen's size, and the rows of each column that its
// span fills, clipped to the screen. The frame's hash and the pictures read the frame this way;
// the drawing's draw_wall_column clips the same rows by its own test (tested to match).
#pragma once

#include <cstddef>

#include "view/projection.h"
#include "view/view_columns.h"
#include "view/wall_colour.h"

constexpr int SCREEN_WIDTH = 320;   // pixels
constexpr int SCREEN_HEIGHT = 200;  // pixels
static_assert(SCREEN_WIDTH == VIEW_COLUMNS && SCREEN_HEIGHT == MAX_WALL_HEIGHT);

// Rows first..last of a column, both included, 0..SCREEN_HEIGHT - 1; none when first > last.
struct SpanRows {
    int first;
    int last;
};

// The rows of the span top..bottom (both included, either may lie off the screen) on the screen.
constexpr SpanRows span_rows(int top, int bottom)
{
    return {top < 0 ? 0 : top, bottom > SCREEN_HEIGHT - 1 ? SCREEN_HEIGHT - 1 : bottom};
}

// fill(column, rows, colour) for each column of the frame whose span shows on the screen, left
// to right; every other pixel of the frame is black.
template <typename Fill>
void for_each_span(const ViewColumns& columns, Fill fill)
{
    for (int column = 0; column < SCREEN_WIDTH; ++column) {
        const ViewColumn& c = columns[static_cast<std::size_t>(column)];
        const SpanRows rows = span_rows(c.top, c.bottom);
        if (rows.first <= rows.last) fill(column, rows, c.colour);
    }
}
