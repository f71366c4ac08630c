// Every function the web page calls, and only here. Each returns its numbers as JSON text
// (read with emscripten's UTF8ToString), by name:
//   raymaze_facts()         the numbers and names the page is laid out by and explains with
//                           (page/facts.h)
//   raymaze_palette()       the plan's colours, 0xRRGGBB: floor, ink, mark, second
//   raymaze_map()           cells: world_map's MAP_SIZE * MAP_SIZE cells row by row, each the
//                           colour its wall is drawn in (0xRRGGBB) or -1 when empty
//   raymaze_player()        x, y (16.16 cells), heading (whole degrees) and remainder (the turn's,
//                           twentieths of a degree) as they stand, which between frames is the
//                           player of the frame on show; and moment, the same as a link's text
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
//                           the key levels the page holds, and holding the program between
//                           frames
//   raymaze_frame_hash()    the hash of the frame on show (explain/frame_hash.h), as text
//   raymaze_text_buffer(SIZE)
//                           room for a text of SIZE bytes, which the page writes, for one of:
//   raymaze_parse_walk()    the text read as a walk (explain/walk.h): frames and runs, or
//                           error: line, column, what
//   raymaze_read_moment()   the text read as a moment (explain/moment.h): moment: x, y,
//                           heading, remainder; or problems, a phrase each
//   raymaze_replay()        the walk last read, from the start, each frame taking the walk's
//                           next keys in place of the page's: its frames, or 0 for none
//   raymaze_end_replay()    ends a replay where it is, the page's keys the frames' again
//   raymaze_go_to(K)        the walk last replayed at its frame K: the next frame is frame K, the
//                           replay going on from there; 1, or 0 for no such frame
//   raymaze_tour()          stops: the tour's, each name, part, x, y, heading, remainder, column
//                           and keys (a walk's letters for the next frame's keys, or none)
//   raymaze_record(ON)      from the start, the key levels of every frame, until told to stop
//                           or the walk is full
//   raymaze_session()       replaying, frame (replayed so far) and frames; recording, recorded
//                           (frames), full
//   raymaze_recorded()      the walk recorded last: frames, runs (its text)
#include <SDL.h>
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/controls.h"
#include "explain/field.h"
#include "explain/frame_hash.h"
#include "explain/frame_steps.h"
#include "explain/moment.h"
#include "explain/page_session.h"
#include "explain/plan_palette.h"
#include "explain/ray_inspection.h"
#include "explain/tour.h"
#include "explain/walk.h"
#include "page/facts.h"
#include "page/json.h"
#include "render/projection.h"
#include "render/view_columns.h"
#include "render/wall_colour.h"
#include "sdl_web/page_controls.h"
#include "world/motion.h"
#include "world/world.h"

namespace {

// The arrow keys' levels the page holds, a walk replayed in their place, a walk recorded.
PageSession session(player, turn_remainder);
std::string text_buffer;  // where the page writes a text for the program to read
Walk parsed;              // the walk last read by raymaze_parse_walk

// At each frame's sample: the table gets the keys the frame is to take, then is read as the
// program reads it.
void note_frame_start(std::uint8_t* keys)
{
    const ControlState wanted = session.keys_for_frame();
    for (const KeyControl& arrow : ARROW_KEYS) set_page_key(arrow.key, wanted.*arrow.flag != 0);
    ControlState controls{};
    read_keys(controls, keys);
    session.sampled(controls);
}
const bool noting = (on_key_sample(note_frame_start), true);

// Each answer stays until that function is called again: the page reads it at once.
const char* answer(std::string& kept, const Json& json)
{
    kept = json.str();
    return kept.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* raymaze_facts()
{
    static std::string kept;
    Json json;
    return answer(kept, write_facts(json));
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_palette()
{
    static std::string kept;
    return answer(kept, Json().object(page_facts_detail::PALETTE));
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_map()
{
    static std::string kept;
    Json json;
    json.begin_object().key("cells").begin_list();
    for (int i = 0; i < MAP_SIZE * MAP_SIZE; ++i) {
        const std::uint8_t code = world_map[i];
        json.number(code == 0 ? -1 : std::int64_t{rgb_of(wall_colour(code, FIRST_COLOUR))});
    }
    return answer(kept, json.end_list().end_object());
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_player()
{
    static std::string kept;
    Json json;
    json.begin_object().fields(std::to_array<Field>(
        {{"x", player.x}, {"y", player.y}, {"heading", player.heading}, {"remainder", turn_remainder}}));
    json.key("moment").text(moment_text({player.x, player.y, player.heading, turn_remainder}));
    return answer(kept, json.end_object());
}

EMSCRIPTEN_KEEPALIVE int raymaze_player_changes()
{
    return static_cast<int>(session.changes());
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_hits()
{
    static std::string kept;
    Json json;
    json.begin_list();
    for (const ViewColumn& column : view_columns(player))
        json.object(std::to_array<Field>({{"cell", column.hit.cell}, {"x", column.hit.hit_x}, {"y", column.hit.hit_y}}));
    return answer(kept, json.end_list());
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_inspect(int column)
{
    static std::string kept;
    if (column < 0) column = 0;
    if (column > VIEW_COLUMNS - 1) column = VIEW_COLUMNS - 1;
    const RayInspection inspection = inspect_ray(player, column);
    Json json;
    json.begin_object().fields(inspection_fields(inspection)).key("cells").begin_list();
    for (int i = 0; i < inspection.examined; ++i) json.object(cell_fields(inspection.cells[static_cast<std::size_t>(i)]));
    return answer(kept, json.end_list().end_object());
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_steps()
{
    static std::string kept;
    const FrameStart& start = session.frame_start();
    const FrameSteps steps = explain_frame(start.player, start.remainder, start.controls);
    Json json;
    json.begin_object().fields(frame_fields(steps)).key("delay").number(last_delay_ms());
    // Each column's number, in a list of the name.
    const auto list = [&](const char* name, auto number) {
        json.key(name).begin_list();
        for (const ViewColumn& column : steps.columns) json.number(number(column));
        json.end_list();
    };
    list("distances", [](const ViewColumn& c) { return c.distance; });
    list("heights", [](const ViewColumn& c) { return c.height; });
    return answer(kept, json.end_object());
}

EMSCRIPTEN_KEEPALIVE int raymaze_place_player(int x, int y, int heading, int remainder)
{
    switch (session.place(x, y, heading, remainder)) {
    case Placing::placed: return 1;
    case Placing::out_of_range: return 0;
    case Placing::not_free: return -1;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE void raymaze_set_key(int key, int down)
{
    for (const KeyControl& arrow : ARROW_KEYS)
        if (arrow.key == key) session.hold(arrow.flag, down != 0);
}

EMSCRIPTEN_KEEPALIVE char* raymaze_text_buffer(int size)
{
    text_buffer.assign(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    return text_buffer.data();
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_parse_walk()
{
    static std::string kept;
    WalkError error;
    Json json;
    json.begin_object();
    if (parse_walk(text_buffer.c_str(), parsed, error))
        json.key("frames").number(parsed.frames).key("runs").text(walk_text(parsed.runs));
    else
        json.key("error").begin_object().key("line").number(error.line).key("column").number(error.column)
            .key("what").text(error.what).end_object();
    return answer(kept, json.end_object());
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_read_moment()
{
    static std::string kept;
    const MomentReading reading = read_moment(text_buffer.c_str());
    Json json;
    json.begin_object();
    if (reading.moment) {
        const Moment& m = *reading.moment;
        json.key("moment").object(std::to_array<Field>(
            {{"x", m.x}, {"y", m.y}, {"heading", m.heading}, {"remainder", m.remainder}}));
    } else {
        json.key("problems").begin_list();
        for (const std::string& problem : reading.problems) json.text(problem);
        json.end_list();
    }
    return answer(kept, json.end_object());
}

EMSCRIPTEN_KEEPALIVE int raymaze_replay()
{
    return session.replay(parsed) ? static_cast<int>(parsed.frames) : 0;
}

EMSCRIPTEN_KEEPALIVE void raymaze_end_replay()
{
    session.end_replay();
}

EMSCRIPTEN_KEEPALIVE int raymaze_go_to(int frame)
{
    return session.go_to(frame) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_tour()
{
    static std::string kept;
    if (!kept.empty()) return kept.c_str();  // found once: the stops are the same every time
    Json json;
    json.begin_object().key("stops").begin_list();
    for (const TourStop& stop : tour_stops()) {
        json.begin_object().key("name").text(stop.name).key("part").text(stop.part);
        json.fields(std::to_array<Field>({{"x", stop.player.x}, {"y", stop.player.y}, {"heading", stop.player.heading},
                                          {"remainder", stop.remainder}, {"column", stop.column}}));
        std::string keys;
        for (const WalkKey& key : WALK_KEYS)
            if (stop.keys.*key.flag) keys += key.letter;
        json.key("keys").text(keys).end_object();
    }
    return answer(kept, json.end_list().end_object());
}

EMSCRIPTEN_KEEPALIVE void raymaze_record(int on)
{
    session.record(on != 0);
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_session()
{
    static std::string kept;
    const Walk& recorded = session.recorder().walk();
    Json json;
    json.begin_object()
        .key("replaying").boolean(session.replaying())
        .key("frame").number(session.replayed())
        .key("frames").number(session.replay_frames())
        .key("recording").boolean(session.recording())
        .key("recorded").number(recorded.frames)
        .key("full").boolean(session.recorder().full());
    return answer(kept, json.end_object());
}

// Written down when asked, once a recording stops, not on each look at the session.
EMSCRIPTEN_KEEPALIVE const char* raymaze_recorded()
{
    static std::string kept;
    const Walk& recorded = session.recorder().walk();
    Json json;
    json.begin_object().key("frames").number(recorded.frames).key("runs").text(walk_text(recorded.runs));
    return answer(kept, json.end_object());
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_hash()
{
    static std::string kept;
    return answer(kept, Json().text(hash_text(frame_hash(view_columns(player)))));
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
