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
//                           puts the player there between two frames: "placed", or why not,
//                           "out of range" or "not free" (the collision box meets a wall)
//   raymaze_set_key(KEY, DOWN), raymaze_pause(ON), raymaze_step()
//                           the key levels the page holds, and holding the program between
//                           frames (a step lets exactly one more through)
//   raymaze_frame_hash()    the hash of the frame on show (explain/frame_hash.h), as text
//   raymaze_text_buffer(SIZE)
//                           room for a text of SIZE bytes, which the page writes, for one of:
//   raymaze_parse_walk()    the text read as a walk (explain/walk.h): frames and runs, or
//                           error: line, column, what
//   raymaze_read_moment()   the text read as a moment (explain/moment.h): moment: x, y,
//                           heading, remainder; or problems, a phrase each; and shown, the
//                           text as a message shows it (world/shown_text.h)
//   raymaze_shown_text()    the text as a message shows it
//   raymaze_replay()        the walk last read, from the start, each frame taking the walk's
//                           next keys in place of the page's: its frames, or 0 for none
//   raymaze_end_replay()    ends a replay where it is, the page's keys the frames' again
//   raymaze_go_to(K)        the walk last replayed at its frame K: the next frame is frame K, and
//                           the program is held on it, whenever it is made; 1, or 0 for no such
//                           frame
//   raymaze_play(K)         the same frame next, the replay going on from there unheld
//   raymaze_tour()          stops: the tour's, each name, part, x, y, heading, remainder, column
//                           and keys (a walk's letters for the next frame's keys, or none)
//   raymaze_take_stop(N)    the tour's stop N (from 1) made next and held on show: 1, or 0 for
//                           no such stop
//   raymaze_leave_tour()    leaves the tour, the program let go
//   raymaze_record(ON)      from the start, the key levels of every frame, until told to stop
//                           or the walk is full
//   raymaze_session()       paused, held (paused with no frame left to let through: the frame
//                           on show is the last asked for); replaying, frame (the walk's frame
//                           on show) and frames;
//                           tour_stop (0 off the tour); recording, recorded (frames), full
//   raymaze_session_changes()
//                           how many times the session has been seen to change, as a number
//   raymaze_recorded()      the walk recorded last: frames, runs (its text)
//   raymaze_compare(LENS)   the frame on show under a lens beside the program's (explain/lens.h)
//   raymaze_lens_marks(LENS, BUCKETS)
//                           where on the walk's timeline the lens differs, BUCKETS parts of it
//   raymaze_lens_next(LENS, K, DIRECTION)
//                           the walk's nearest frame after or before K where the lens differs
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/controls.h"
#include "explain/field.h"
#include "explain/frame_hash.h"
#include "explain/frame_steps.h"
#include "explain/lens.h"
#include "explain/moment.h"
#include "explain/page_session.h"
#include "explain/plan_palette.h"
#include "explain/ray_inspection.h"
#include "explain/tour.h"
#include "explain/walk.h"
#include "page/answers.h"
#include "page/facts.h"
#include "page/json.h"
#include "render/projection.h"
#include "render/view_columns.h"
#include "render/wall_colour.h"
#include "sdl_web/page_controls.h"
#include "world/motion.h"
#include "world/shown_text.h"
#include "world/world.h"

namespace {

constexpr int LENS_PATH_FRAMES = 300;         // frames of the no-slide lens's two paths on the plan
constexpr long LENS_SEARCH_FRAMES = 1000000;  // frames a search for a lens's next difference goes
constexpr long LENS_MARKED_FRAMES = 20000;    // frames of the longest walk the timeline marks

// The arrow keys' levels the page holds, a walk replayed in their place, a walk recorded, the
// tour, and whether the program is held.
PageSession session(player, turn_remainder);
std::string text_buffer;     // where the page writes a text for the program to read
std::size_t text_size = 0;   // its bytes, every one read: a NUL among them is a byte like others
Walk parsed;                 // the walk last read by raymaze_parse_walk

std::string_view text()
{
    return {text_buffer.data(), text_size};
}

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
const bool holding = (on_delay([] { return session.holds(); }), true);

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
    Json json;
    return answer(kept, write_inspection(json, inspect_ray(player, column)));
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_steps()
{
    static std::string kept;
    const FrameStart& start = session.frame_start();
    Json json;
    return answer(kept, write_frame_steps(json, explain_frame(start.player, start.remainder, start.controls),
                                          last_delay_ms()));
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_place_player(int x, int y, int heading, int remainder)
{
    static std::string kept;
    return answer(kept, Json().text(placing_name(session.place(x, y, heading, remainder))));
}

EMSCRIPTEN_KEEPALIVE void raymaze_set_key(int key, int down)
{
    for (const KeyControl& arrow : ARROW_KEYS)
        if (arrow.key == key) session.hold(arrow.flag, down != 0);
}

EMSCRIPTEN_KEEPALIVE char* raymaze_text_buffer(int size)
{
    text_size = static_cast<std::size_t>(size > 0 ? size : 0);
    text_buffer.assign(text_size + 1, '\0');  // and the NUL the page's writer adds
    return text_buffer.data();
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_parse_walk()
{
    static std::string kept;
    WalkError error;
    Json json;
    json.begin_object();
    if (parse_walk(text(), parsed, error))
        json.key("frames").number(parsed.frames).key("runs").text(walk_text(parsed.runs));
    else
        json.key("error").begin_object().key("line").number(error.line).key("column").number(error.column)
            .key("what").text(error.what).end_object();
    return answer(kept, json.end_object());
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_read_moment()
{
    static std::string kept;
    const MomentReading reading = read_moment(text());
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
    json.key("shown").text(shown_text(text()));
    return answer(kept, json.end_object());
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_shown_text()
{
    static std::string kept;
    return answer(kept, Json().text(shown_text(text())));
}

EMSCRIPTEN_KEEPALIVE int raymaze_replay()
{
    const long frames = parsed.frames;
    return session.replay(std::move(parsed)) ? static_cast<int>(frames) : 0;
}

EMSCRIPTEN_KEEPALIVE void raymaze_end_replay()
{
    session.end_replay();
}

EMSCRIPTEN_KEEPALIVE int raymaze_go_to(int frame)
{
    return session.show(frame) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int raymaze_play(int frame)
{
    return session.play(frame) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int raymaze_take_stop(int stop)
{
    return session.take_stop(stop) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void raymaze_leave_tour()
{
    session.leave_tour();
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
        json.key("keys").text(walk_letters(stop.keys)).end_object();
    }
    return answer(kept, json.end_list().end_object());
}

EMSCRIPTEN_KEEPALIVE void raymaze_record(int on)
{
    session.record(on != 0);
}

// How many times what raymaze_session answers has been seen to change, counted each time this
// is asked: a cheap test, once a frame, of whether the page has anything new to show.
EMSCRIPTEN_KEEPALIVE int raymaze_session_changes()
{
    struct Seen {
        bool paused, held, replaying, recording, full;
        long frame, frames, recorded;
        int tour_stop;
        bool operator==(const Seen&) const = default;
    };
    static Seen seen{};
    static int changes = 0;
    const Seen now{session.paused(), session.holds(), session.replaying(), session.recording(),
                   session.recorder().full(), session.frame(), session.replay_frames(),
                   session.recorder().walk().frames, session.tour_stop()};
    if (!(now == seen)) {
        seen = now;
        ++changes;
    }
    return changes;
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_session()
{
    static std::string kept;
    const Walk& recorded = session.recorder().walk();
    Json json;
    json.begin_object()
        .key("paused").boolean(session.paused())
        .key("held").boolean(session.holds())
        .key("replaying").boolean(session.replaying())
        .key("frame").number(session.frame())
        .key("frames").number(session.replay_frames())
        .key("tour_stop").number(session.tour_stop())
        .key("recording").boolean(session.recording())
        .key("recorded").number(recorded.frames)
        .key("full").boolean(session.recorder().full());
    return answer(kept, json.end_object());
}

// The frame on show under a lens (its index in LENSES), beside the program's: summary and rows,
// each column's span in both (program, lens: top, bottom, code), every column that differs
// with both results and why, and the plan's two paths from the frame's start with its keys
// held on (path, no_slide: x, y pairs, 16.16 cells) for the no-slide lens.
EMSCRIPTEN_KEEPALIVE const char* raymaze_compare(int lens)
{
    static std::string kept;
    if (lens < 0 || lens >= static_cast<int>(std::size(LENSES))) lens = 0;
    const Lens chosen = LENSES[lens].lens;
    const FrameStart& start = session.frame_start();
    const LensMoment moment{start.player, start.remainder, start.controls};
    const LensComparison seen = compare_lens(chosen, moment);
    Json json;
    json.begin_object().key("summary").text(seen.summary).key("rows").number(seen.rows);
    const auto spans = [&](const char* name, const std::array<LensColumn, VIEW_COLUMNS>& columns) {
        json.key(name).begin_list();
        for (const LensColumn& c : columns) json.number(c.top).number(c.bottom).number(c.code);
        json.end_list();
    };
    spans("program", seen.program);
    spans("lens", seen.lens);
    const auto column = [&](const LensColumn& c) {
        json.begin_object().fields(std::to_array<Field>({{"row", c.row}, {"column", c.column}, {"code", c.code},
                                                          {"height", c.height}, {"top", c.top}, {"bottom", c.bottom}}));
        json.key("distance").text(cells_text(c.distance)).end_object();
    };
    json.key("differences").begin_list();
    for (const LensDifference& d : seen.differences) {
        json.begin_object().key("column").number(d.column).key("program");
        column(d.program);
        json.key("lens");
        column(d.lens);
        json.key("why").text(d.why).end_object();
    }
    json.end_list();
    if (chosen == Lens::no_slide) {
        // Up held on from the frame's start: the program's path and the one with no slide.
        const LensPaths paths = lens_paths({start.player, start.remainder, {.forward = 1}}, LENS_PATH_FRAMES);
        for (const auto& [name, places] : {std::pair{"path", &paths.path}, std::pair{"no_slide", &paths.no_slide}}) {
            json.key(name).begin_list();
            for (const Player& p : *places) json.number(p.x).number(p.y);
            json.end_list();
        }
    }
    return answer(kept, json.end_object());
}

// The nearest frame of the walk on show, after frame K (direction 1) or before it (-1), where a
// lens (its index in LENSES) differs from the program: that frame, or 0 when none does within
// LENS_SEARCH_FRAMES frames.
EMSCRIPTEN_KEEPALIVE int raymaze_lens_next(int lens, int frame, int direction)
{
    const WalkTimeline* timeline = session.timeline();
    if (timeline == nullptr || lens < 0 || lens >= static_cast<int>(std::size(LENSES))) return 0;
    const Lens chosen = LENSES[lens].lens;
    const long frames = timeline->frames();
    if (direction > 0) {
        FrameState state = timeline->state_after(std::max(0, frame));
        for (long k = std::max(1, frame + 1); k <= frames && k <= frame + LENS_SEARCH_FRAMES; ++k) {
            const ControlState keys = timeline->keys_of(k);
            if (count_lens(chosen, {state.player, state.remainder, keys}).columns > 0) return static_cast<int>(k);
            move_player(state.player, state.remainder, keys);
        }
        return 0;
    }
    // Backwards a block at a time, each block played forwards from the state before it.
    for (long end = std::min<long>(frame - 1, frames); end >= 1 && end > frame - LENS_SEARCH_FRAMES; end -= 4096) {
        const long first = std::max<long>(1, end - 4095);
        FrameState state = timeline->state_after(first - 1);
        long found = 0;
        for (long k = first; k <= end; ++k) {
            const ControlState keys = timeline->keys_of(k);
            if (count_lens(chosen, {state.player, state.remainder, keys}).columns > 0) found = k;
            move_player(state.player, state.remainder, keys);
        }
        if (found > 0) return static_cast<int>(found);
    }
    return 0;
}

// The frames of the walk on show where a lens (its index in LENSES) differs, in BUCKETS equal
// parts of the walk, for the timeline's marks: for each part 1 when a frame of it differs, else
// 0; or marks null for a walk longer than LENS_MARKED_FRAMES, which Differs finds frame by frame.
EMSCRIPTEN_KEEPALIVE const char* raymaze_lens_marks(int lens, int buckets)
{
    static std::string kept;
    Json json;
    json.begin_object().key("most").number(LENS_MARKED_FRAMES).key("marks");
    const WalkTimeline* timeline = session.timeline();
    if (timeline == nullptr || lens < 0 || lens >= static_cast<int>(std::size(LENSES)) || buckets < 1 ||
        timeline->frames() > LENS_MARKED_FRAMES) {
        json.null();
        return answer(kept, json.end_object());
    }
    const long frames = timeline->frames();
    std::vector<int> marks(static_cast<std::size_t>(buckets), 0);
    FrameState state = timeline->state_after(0);
    for (long k = 1; k <= frames; ++k) {
        const ControlState keys = timeline->keys_of(k);
        if (count_lens(LENSES[lens].lens, {state.player, state.remainder, keys}).columns > 0)
            marks[static_cast<std::size_t>((k - 1) * buckets / frames)] = 1;
        move_player(state.player, state.remainder, keys);
    }
    json.begin_list();
    for (const int mark : marks) json.number(mark);
    return answer(kept, json.end_list().end_object());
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
    session.pause(on != 0);
}

EMSCRIPTEN_KEEPALIVE void raymaze_step()
{
    session.step();
}

}  // extern "C"
