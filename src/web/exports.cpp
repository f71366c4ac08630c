// What the web page reads from the running program to draw its plan: the numbers it is laid
// out by, the map, the colours, the player, and the hit cast_ray gives each column of the
// frame on show.
#include <SDL.h>
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "render/plan_palette.h"
#include "render/ray_inspection.h"
#include "render/view_columns.h"
#include "render/wall_colour.h"
#include "world/motion.h"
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
    WALL_SCALE,       // 16.16: the height is WALL_SCALE / distance
    MAX_WALL_HEIGHT,  // pixels: and at most this
};

// The plan's colours, 0xRRGGBB, in this order.
constexpr std::uint32_t PALETTE[] = {PLAN_BACKGROUND, PLAN_FLOOR, PLAN_GRID, PLAN_INK, PLAN_MARK, PLAN_SECOND};

// The last inspection, as whole numbers: the fields INSPECTION_FIELDS and EXAMINED_FIELDS
// name, each fits 32 bits.
std::int32_t inspection[INSPECTION_NUMBERS];

// The field names, the inspection's then each examined cell's, separated by spaces.
const std::string field_names = [] {
    std::string names;
    for (const char* name : INSPECTION_FIELDS) names += std::string(names.empty() ? "" : " ") + name;
    names += " |";
    for (const char* name : EXAMINED_FIELDS) names += std::string(" ") + name;
    return names;
}();

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* raymaze_inspection_fields()
{
    return field_names.c_str();
}

// The ray of a column of the frame on show, step by step: the tables it read, each cell its
// walk examined, and its hit, distance, height, span and colour.
EMSCRIPTEN_KEEPALIVE const std::int32_t* raymaze_inspect(int column)
{
    if (column < 0) column = 0;
    if (column > VIEW_COLUMNS - 1) column = VIEW_COLUMNS - 1;
    const auto numbers = inspection_numbers(inspect_ray(player, column));
    for (std::size_t i = 0; i < numbers.size(); ++i) inspection[i] = static_cast<std::int32_t>(numbers[i]);
    return inspection;
}

// Puts the player at a state of the tests' choosing, between two frames: x and y 16.16 cells
// inside the wall ring on a free spot, heading 0..359; anything else is refused with 0.
EMSCRIPTEN_KEEPALIVE int raymaze_place_player(int x, int y, int heading)
{
    const bool inside = x >= FIXED_ONE && x < 15 * FIXED_ONE && y >= FIXED_ONE && y < 15 * FIXED_ONE;
    if (!inside || heading < 0 || heading > 359 || !position_is_free(x, y)) return 0;
    player = Player{x, y, static_cast<std::int16_t>(heading)};
    return 1;
}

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
