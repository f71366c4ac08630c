// Every function the web page calls, and only here. Each returns its numbers as JSON text
// (read with emscripten's UTF8ToString), by name:
//   raymaze_facts()         the numbers the page is laid out by: map_size, columns, fixed_one,
//                           key_up, key_down, key_left, key_right, wall_scale, max_wall_height
//   raymaze_palette()       the plan's colours, 0xRRGGBB: floor, ink, mark, second
//   raymaze_map()           cells: world_map's MAP_SIZE * MAP_SIZE cells row by row, each the
//                           colour its wall is drawn in (0xRRGGBB) or -1 when empty
//   raymaze_player()        x, y (16.16 cells), heading (whole degrees) and remainder (the turn's,
//                           twentieths of a degree) as they stand, which between frames is the
//                           player of the frame on show
//   raymaze_player_changes()
//                           how many times the player has been seen to change, as a number:
//                           a cheap test, once a frame, of whether there is anything to follow
//   raymaze_frame_hits()    cast_ray's hit for each column of that frame: cell, x, y
//   raymaze_inspect(N)      column N's ray, step by step (inspection_fields), with cells, the
//                           examined cells (cell_fields)
//   raymaze_frame_steps()   how the frame on show was made (frame_fields), with distances and
//                           heights, each column's, and delay, the milliseconds it slept
//   raymaze_place_player(X, Y, HEADING, REMAINDER)
//                           puts the player there between two frames: 1; 0 when a number is
//                           out of range, -1 when the collision box is not free there
//   raymaze_set_key(KEY, DOWN), raymaze_pause(ON), raymaze_step()
//                           the key levels the program samples, and holding it between frames
#include <SDL.h>
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "app/controls.h"
#include "explain/field.h"
#include "explain/frame_steps.h"
#include "explain/plan_palette.h"
#include "explain/ray_inspection.h"
#include "page/json.h"
#include "render/projection.h"
#include "render/view_columns.h"
#include "render/wall_colour.h"
#include "sdl_web/page_controls.h"
#include "world/motion.h"
#include "world/world.h"

namespace {

constexpr Field FACTS[] = {
    {"map_size", MAP_SIZE},          // cells along each side of the map
    {"columns", VIEW_COLUMNS},       // columns of the view, one ray each
    {"fixed_one", FIXED_ONE},        // one cell in 16.16
    {"key_up", SDLK_UP},             // the key table's indices of the arrow keys
    {"key_down", SDLK_DOWN},
    {"key_left", SDLK_LEFT},
    {"key_right", SDLK_RIGHT},
    {"wall_scale", WALL_SCALE},      // 16.16: the height is wall_scale / distance
    {"max_wall_height", MAX_WALL_HEIGHT},  // pixels: and at most this
};

constexpr Field PALETTE[] = {
    {"floor", PLAN_FLOOR}, {"ink", PLAN_INK}, {"mark", PLAN_MARK}, {"second", PLAN_SECOND}};

// What the frame on show started from: the player and turn remainder as its sample found them,
// and the controls it sampled. Noted by the SDL layer's hook as each frame samples its keys.
struct FrameStart {
    Player player;
    std::int16_t remainder;
    ControlState controls;
};
FrameStart frame_start{PLAYER_START, 0, {}};

void note_frame_start(const std::uint8_t* keys)
{
    ControlState controls{};
    read_keys(controls, keys);
    frame_start = {player, turn_remainder, controls};
}
const bool noting = (on_key_sample(note_frame_start), true);

// The remainders the motion keeps a turn in, twentieths of a degree.
bool is_remainder(int remainder)
{
    return remainder >= -15 && remainder <= 15 && remainder % 5 == 0;
}

// Each answer stays until that function is called again: the page reads it at once.
const char* answer(std::string& kept, std::string text)
{
    kept = std::move(text);
    return kept.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* raymaze_facts()
{
    static std::string kept;
    std::string out;
    append_object(out, FACTS);
    return answer(kept, out);
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_palette()
{
    static std::string kept;
    std::string out;
    append_object(out, PALETTE);
    return answer(kept, out);
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_map()
{
    static std::string kept;
    std::string out = "{\"cells\":[";
    for (int i = 0; i < MAP_SIZE * MAP_SIZE; ++i) {
        const std::uint8_t code = world_map[i];
        out += i == 0 ? "" : ",";
        out += code == 0 ? std::string("-1") : std::to_string(rgb_of(wall_colour(code, FIRST_COLOUR)));
    }
    return answer(kept, out + "]}");
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_player()
{
    static std::string kept;
    std::string out;
    append_object(out, std::to_array<Field>(
                           {{"x", player.x}, {"y", player.y}, {"heading", player.heading}, {"remainder", turn_remainder}}));
    return answer(kept, out);
}

EMSCRIPTEN_KEEPALIVE int raymaze_player_changes()
{
    static Player seen = player;
    static int changes = 0;
    if (player.x != seen.x || player.y != seen.y || player.heading != seen.heading) {
        seen = player;
        ++changes;
    }
    return changes;
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_hits()
{
    static std::string kept;
    std::string out = "[";
    for (const ViewColumn& column : view_columns(player)) {
        if (out.size() > 1) out += ',';
        append_object(out, std::to_array<Field>(
                               {{"cell", column.hit.cell}, {"x", column.hit.hit_x}, {"y", column.hit.hit_y}}));
    }
    return answer(kept, out + "]");
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_inspect(int column)
{
    static std::string kept;
    if (column < 0) column = 0;
    if (column > VIEW_COLUMNS - 1) column = VIEW_COLUMNS - 1;
    const RayInspection inspection = inspect_ray(player, column);
    std::string out;
    append_object(out, inspection_fields(inspection));
    out.pop_back();
    out += ",\"cells\":[";
    for (int i = 0; i < inspection.examined; ++i) {
        if (i > 0) out += ',';
        append_object(out, cell_fields(inspection.cells[static_cast<std::size_t>(i)]));
    }
    return answer(kept, out + "]}");
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_steps()
{
    static std::string kept;
    const FrameSteps steps = explain_frame(frame_start.player, frame_start.remainder, frame_start.controls);
    std::string out;
    append_object(out, frame_fields(steps));
    out.pop_back();
    out += ",\"delay\":" + std::to_string(last_delay_ms()) + ",\"distances\":[";
    for (std::size_t i = 0; i < steps.columns.size(); ++i)
        out += (i == 0 ? "" : ",") + std::to_string(steps.columns[i].distance);
    out += "],\"heights\":[";
    for (std::size_t i = 0; i < steps.columns.size(); ++i)
        out += (i == 0 ? "" : ",") + std::to_string(steps.columns[i].height);
    return answer(kept, out + "]}");
}

// x and y 16.16 cells inside the wall ring, heading 0..359, remainder one the motion keeps;
// the collision box must be free there. The frame that follows starts from it.
EMSCRIPTEN_KEEPALIVE int raymaze_place_player(int x, int y, int heading, int remainder)
{
    const bool inside = x >= FIXED_ONE && x < 15 * FIXED_ONE && y >= FIXED_ONE && y < 15 * FIXED_ONE;
    if (!inside || heading < 0 || heading > 359 || !is_remainder(remainder)) return 0;
    if (!position_is_free(x, y)) return -1;
    player = Player{x, y, static_cast<std::int16_t>(heading)};
    turn_remainder = static_cast<std::int16_t>(remainder);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void raymaze_set_key(int key, int down)
{
    set_page_key(key, down != 0);
}

EMSCRIPTEN_KEEPALIVE void raymaze_pause(int on)
{
    set_page_paused(on != 0);
}

EMSCRIPTEN_KEEPALIVE void raymaze_step()
{
    step_page_frame();
}

}  // extern "C"
