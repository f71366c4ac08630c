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
//   raymaze_frame_hash()    the hash of the frame on show (explain/frame_hash.h), as text
//   raymaze_walk_buffer(SIZE), raymaze_parse_walk()
//                           room for a walk's text of SIZE bytes, which the page writes; then
//                           it read (explain/walk.h): frames and runs, or error: line, column,
//                           what
//   raymaze_replay()        the walk last read, from the start, each frame taking the walk's
//                           next keys in place of the page's: its frames, or 0 for none
//   raymaze_replay_state()  on, frame (replayed so far) and frames
//   raymaze_record(ON), raymaze_recorded()
//                           from the start, the key levels of every frame, until told to stop:
//                           frames and runs
#include <SDL.h>
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>
#include <utility>

#include "app/controls.h"
#include "explain/field.h"
#include "explain/frame_hash.h"
#include "explain/frame_steps.h"
#include "explain/plan_palette.h"
#include "explain/ray_inspection.h"
#include "explain/walk.h"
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

// The arrow keys' levels as the page holds them; a replay sets the table from its walk instead,
// and gives it back at its end.
constexpr int ARROWS[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
bool held[SDLK_LAST] = {};

// A walk being replayed: the run and the frame of it the next sample takes.
struct Replay {
    Walk walk;
    std::size_t run = 0;
    long into_run = 0;
    long done = 0;  // frames replayed, 0..walk.frames
    bool on = false;
};
Replay replay;
Walk parsed;             // the walk last read by raymaze_parse_walk
WalkError parse_error;
std::string walk_buffer;  // where the page writes a walk's text

// A walk being recorded from the start: the key levels of every frame sampled.
bool recording = false;
std::vector<WalkRun> recorded;

// The page's own key levels back in the table, when a replay ends or gives way.
void give_keys_back()
{
    for (const int arrow : ARROWS) set_page_key(arrow, held[arrow]);
}

void set_arrows(const ControlState& keys)
{
    set_page_key(SDLK_UP, keys.forward != 0);
    set_page_key(SDLK_DOWN, keys.backward != 0);
    set_page_key(SDLK_LEFT, keys.turn_left != 0);
    set_page_key(SDLK_RIGHT, keys.turn_right != 0);
}

void note_frame_start(std::uint8_t* keys)
{
    if (replay.on) {
        if (replay.done < replay.walk.frames) {
            const WalkRun& run = replay.walk.runs[replay.run];
            set_arrows(run.keys);
            ++replay.done;
            if (++replay.into_run == run.frames) {
                ++replay.run;
                replay.into_run = 0;
            }
        } else {
            // The walk is over: the keys take over again.
            replay.on = false;
            give_keys_back();
        }
    }
    ControlState controls{};
    read_keys(controls, keys);
    frame_start = {player, turn_remainder, controls};
    if (recording) add_walk_frame(recorded, controls);
}

// A text as a JSON string.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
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
    out += ",\"delay\":" + std::to_string(last_delay_ms());
    // Each column's number, in a list of the name.
    const auto list = [&](const char* name, auto number) {
        out += std::string(",\"") + name + "\":[";
        for (std::size_t i = 0; i < steps.columns.size(); ++i)
            out += (i == 0 ? "" : ",") + std::to_string(number(steps.columns[i]));
        out += ']';
    };
    list("distances", [](const ViewColumn& c) { return c.distance; });
    list("heights", [](const ViewColumn& c) { return c.height; });
    return answer(kept, out + "}");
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
    if (key >= 0 && key < SDLK_LAST) held[key] = down != 0;
    if (!replay.on) set_page_key(key, down != 0);
}

EMSCRIPTEN_KEEPALIVE char* raymaze_walk_buffer(int size)
{
    walk_buffer.assign(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    return walk_buffer.data();
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_parse_walk()
{
    static std::string kept;
    if (!parse_walk(walk_buffer.c_str(), parsed, parse_error))
        return answer(kept, "{\"error\":{\"line\":" + std::to_string(parse_error.line) + ",\"column\":" +
                                std::to_string(parse_error.column) + ",\"what\":" + quoted(parse_error.what) + "}}");
    return answer(kept, "{\"frames\":" + std::to_string(parsed.frames) + ",\"runs\":" + quoted(walk_text(parsed.runs)) +
                            "}");
}

EMSCRIPTEN_KEEPALIVE int raymaze_replay()
{
    if (parsed.frames == 0) return 0;
    recording = false;
    player = PLAYER_START;
    turn_remainder = 0;
    replay = Replay{parsed, 0, 0, 0, true};
    return static_cast<int>(parsed.frames);
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_replay_state()
{
    static std::string kept;
    return answer(kept, "{\"on\":" + std::to_string(replay.on ? 1 : 0) + ",\"frame\":" + std::to_string(replay.done) +
                            ",\"frames\":" + std::to_string(replay.walk.frames) + "}");
}

EMSCRIPTEN_KEEPALIVE void raymaze_record(int on)
{
    if (on != 0) {
        replay.on = false;
        give_keys_back();
        player = PLAYER_START;
        turn_remainder = 0;
        recorded.clear();
    }
    recording = on != 0;
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_recorded()
{
    static std::string kept;
    return answer(kept, "{\"frames\":" + std::to_string(std::accumulate(recorded.begin(), recorded.end(), 0L,
                                                                           [](long n, const WalkRun& r) { return n + r.frames; })) +
                            ",\"runs\":" + quoted(walk_text(recorded)) + "}");
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_hash()
{
    static std::string kept;
    return answer(kept, hash_text(frame_hash(view_columns(player))));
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
