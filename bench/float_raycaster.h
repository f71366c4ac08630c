// A conventional floating-point raycaster drawing a whole frame into screen, for comparison
// only: the floating-point grid walk, the perpendicular distance in double, the height as a
// double division truncated and capped as the program caps it, the colour mapped through SDL
// for every column, and the same span stores.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "explain/float_view.h"
#include "view/cast_ray.h"
#include "view/projection.h"
#include "render/screen.h"
#include "view/wall_colour.h"
#include "world/world.h"

// Draws the view from (x, y), in cells, along rays, one per column, into screen.
[[gnu::always_inline]] inline void float_draw_view(double x, double y, const DdaRay* rays)
{
    Colour colour{0, 0, 0};
    const int pitch = screen->pitch;
    for (int column = 0; column < SCREEN_WIDTH; ++column) {
        const DdaHit hit = float_dda(x, y, rays[column]);
        colour = wall_colour(hit.cell, colour);
        // Mapped for every column, as the program maps it.
        const Uint32 pixel = SDL_MapRGB(screen->format, colour.red, colour.green, colour.blue);
        const int height = float_height(hit.distance);
        const int top = span_top(height);
        const int first = std::max(top, 0), last = std::min(top + height, SCREEN_HEIGHT - 1);
        Uint8* row = static_cast<Uint8*>(screen->pixels) + first * pitch + 4 * column;
        for (int r = first; r <= last; ++r, row += pitch) *reinterpret_cast<Uint32*>(row) = pixel;
    }
}
