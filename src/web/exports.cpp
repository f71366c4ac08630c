// What the web page reads from the running program to draw its plan: the numbers it is laid
// out by, the map, the colours, the player, and the hit cast_ray gives each column of the
// frame on show.
#include <SDL.h>
#include <emscripten.h>

#include <cstddef>
#include <cstdint>

#include "render/plan_palette.h"
#include "render/view_columns.h"
#include "render/wall_colour.h"
#include "world/world.h"

namespace {

// Per column: the wall code, then hit_x and hit_y, 16.16 cells.
std::int32_t hits[3 * VIEW_COLUMNS];

// The numbers the page is laid out by, in this order.
constexpr std::int32_t FACTS[] = {
    MAP_SIZE,     // cells along each side of the map
    VIEW_COLUMNS, // columns of the view, one ray each
    FIXED_ONE,    // one cell in 16.16
    SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT,  // the key table's indices of the arrow keys
};

// The plan's colours, 0xRRGGBB, in this order.
constexpr std::uint32_t PALETTE[] = {PLAN_BACKGROUND, PLAN_FLOOR, PLAN_GRID, PLAN_INK, PLAN_MARK, PLAN_SECOND};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const std::int32_t* raymaze_facts()
{
    return FACTS;
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* raymaze_palette()
{
    return PALETTE;
}

// world_map, MAP_SIZE * MAP_SIZE codes, row by row.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* raymaze_map()
{
    return world_map;
}

// The colour the view draws a wall code in, 0xRRGGBB; black for 0.
EMSCRIPTEN_KEEPALIVE std::uint32_t raymaze_wall_colour(int cell)
{
    return rgb_of(wall_colour(static_cast<std::uint8_t>(cell), FIRST_COLOUR));
}

// The player: x and y (16.16 cells, 32 bits each) at bytes 0 and 4, the heading (whole
// degrees, 16 bits) at byte 8.
EMSCRIPTEN_KEEPALIVE const Player* raymaze_player()
{
    static_assert(offsetof(Player, x) == 0 && offsetof(Player, y) == 4 && offsetof(Player, heading) == 8);
    return &player;
}

// The hits of the 320 columns for the player as it stands, which between frames is the
// player of the frame on show: the same calls the frame made.
EMSCRIPTEN_KEEPALIVE const std::int32_t* raymaze_frame_hits()
{
    const ViewColumns columns = view_columns(player);
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const RayHit& hit = columns[column].hit;
        hits[3 * column] = hit.cell;
        hits[3 * column + 1] = hit.hit_x;
        hits[3 * column + 2] = hit.hit_y;
    }
    return hits;
}

}  // extern "C"
