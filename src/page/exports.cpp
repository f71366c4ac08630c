// Every function the web page calls, and only here, grouped by what they answer: set-up, the
// frame, the session, the walk, the tour and the lens. Each returns its numbers as JSON text
// (read with emscripten's UTF8ToString, at once: the text stays until the next export is
// called), by name, or a plain number where it says so. The rules are the session's and the
// explanations'; here they are only put into JSON.
//
// Set-up
//   raymaze_attach()        the module's state made and its hooks set in the page's SDL, once,
//                           as the page opens, before the program's first frame
//   raymaze_facts()         the numbers and names the page is laid out by and explains with
//                           (page/facts.h)
//   raymaze_palette()       the plan's colours, 0xRRGGBB: floor, ink, mark, second
//   raymaze_map()           cells: world_map's MAP_SIZE * MAP_SIZE cells row by row, each the
//                           colour its wall is drawn in (0xRRGGBB) or -1 when empty
//   raymaze_text_buffer(SIZE)
//                           room for a text of SIZE bytes, which the page writes, for the
//                           exports that read one
//   raymaze_shown_text()    the text as a message shows it
//   raymaze_read_moment()   the text read as a moment (explain/moment.h): moment: x, y,
//                           heading, remainder; or problems, a phrase each; and shown, the
//                           text as a message shows it (world/shown_text.h)
// The frame on show
//   raymaze_player()        x, y (16.16 cells), heading (whole degrees) and remainder (the turn's,
//                           twentieths of a degree) as they stand, which between frames is the
//                           player of the frame on show; and moment, the same as a link's text
//   raymaze_player_changes()
//                           how many times the player has been seen to change, as a number
//   raymaze_frame_hits()    cast_ray's hit for each column of that frame: cell, x, y
//   raymaze_inspect(N)      column N's ray, step by step (inspection_fields), with cells, the
//                           examined cells (cell_fields)
//   raymaze_frame_steps()   how the frame on show was made (frame_fields), with distances and
//                           heights, each column's, and delay, the milliseconds it slept
//   raymaze_frame_hash()    the hash of the frame on show (view/frame_hash.h), as text
//   raymaze_place_player(X, Y, HEADING, REMAINDER)
//                           puts the player there between two frames: "placed", or why not,
//                           "out of range" or "not free" (the collision box meets a wall)
// The session
//   raymaze_session()       page/answers.h's write_session
//   raymaze_session_changes()
//                           how many times the session has been seen to change, as a number:
//                           PageSession::session_changes
//   raymaze_set_key(CONTROL, DOWN), raymaze_pause(ON), raymaze_step()
//                           the page's level of a control (its place in the facts' controls),
//                           and holding the program between frames (a step lets exactly one
//                           more through)
//   raymaze_link_refused(ON) whether the last link the page followed was refused
//   raymaze_link(COLUMN, LENS)
//                           the link's fragment to what is on show, with the column and lens
//                           (LENSES' index, or -1) the page shows
//   raymaze_walk_link(COLUMN)
//                           the link's fragment to the walk last replayed or recorded
// The walk
//   raymaze_parse_walk()    the text read as a walk (walks/walk.h): frames and runs, or
//                           error: line, column, what
//   raymaze_walk_frame_link(K, LENS)
//                           the link's fragment to frame K of the walk the text holds, with the
//                           lens (LENSES' index, or -1); null for a text that is not a walk
//   raymaze_replay()        the walk last read, from the start, each frame taking the walk's
//                           next keys in place of the page's: its frames, or 0 for none
//   raymaze_show(K)         the walk's frame K made next and held on show: 1, or 0 for none
//   raymaze_play(QUARTERS)  the walk played on from the frame on show at that pace: 1, or 0
//   raymaze_record(ON)      from the start, the key levels of every frame, until told to stop
//                           or the walk is full
//   raymaze_recorded()      the walk recorded last: frames, runs (its text)
// The tour
//   raymaze_tour()          stops: the tour's, each name, part, x, y, heading, remainder, column
//                           and keys (a walk's letters for the next frame's keys, or none)
//   raymaze_find_tour(PLACES)
//                           the search for the stops taken on by up to PLACES places: 1 once
//                           every stop is found, else 0 (a stop asked for first finds them all)
//   raymaze_take_stop(N)    the tour's stop N (from 1) made next and held on show: 1, or 0
//   raymaze_leave_tour()    leaves the tour, the program let go
// The lens
//   raymaze_compare(LENS)   the frame on show under a lens beside the program's (explain/lens.h)
//   raymaze_lens_marks(LENS, PARTS)
//                           page/answers.h's write_difference_marks for the walk on show
//   raymaze_lens_next(LENS, K, DIRECTION)
//                           the walk's nearest frame after or before K where the lens differs,
//                           as a number, 0 for none
// The port check, their lines fed in pieces, as the walk tool reads a file
//   raymaze_port_lines()    the lines this program writes for the walk the text holds, as
//                           raymaze_walk --hashes --states --spans writes them; null for a text
//                           that is not a walk
//   raymaze_check_begin(WALK_BYTES, NAME_BYTES)
//                           a check begun: the text as a walk (its first WALK_BYTES bytes) and the
//                           name their lines go by in what is said (the next NAME_BYTES); null, or
//                           page/answers.h's write_walk_refused for a walk's text that is not one
//   raymaze_check_feed(BYTES)
//                           the text's first BYTES bytes, the next piece of their lines: 1 while
//                           the check wants more, 0 once its answer is known
//   raymaze_check_frames()  their frames read so far, as a number
//   raymaze_check_end()     their lines have ended: page/answers.h's write_port_verdict
//   raymaze_check_stop()    the check given up, nothing answered
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/controls.h"
#include "explain/lens.h"
#include "explain/lens_search.h"
#include "page/answers.h"
#include "page/facts.h"
#include "page/json.h"
#include "page/page_session.h"
#include "port/port_check.h"
#include "port/port_lines.h"
#include "sdl_web/page_hooks.h"
#include "view/frame_hash.h"
#include "view/view_columns.h"
#include "walks/walk_replay.h"
#include "world/motion.h"
#include "world/world.h"

namespace {

// A port check being fed their lines in pieces, and the walk it checks them against, which
// lives as long as the check.
struct PortRun {
    Walk walk;
    std::optional<PortCheck> check;
};

// What the module keeps for the page: the session, the text the page writes for the program to
// read (every byte read: a NUL among them is a byte like others), the walk last read, the
// tour's answer (the same every time), the answer last given, and a port check under way.
struct PageModule {
    PageSession session{player, turn_remainder};
    std::string text;
    std::size_t text_size = 0;
    Walk parsed;
    std::string tour;
    std::string answer;
    std::unique_ptr<PortRun> port;

    std::string_view written() const { return {text.data(), text_size}; }
};

// Made by raymaze_attach, before the first frame; the page calls nothing before it.
std::optional<PageModule> module;

PageSession& session()
{
    return module->session;
}

// The answer of a writer of page/answers.h, kept until the next export is called.
template <typename Write, typename... Given>
const char* answer(Write write, Given&&... given)
{
    Json json;
    write(json, std::forward<Given>(given)...);
    module->answer = json.str();
    return module->answer.c_str();
}

const char* answer_text(std::string_view text)
{
    return answer([](Json& json, std::string_view t) -> const Json& { return json.text(t); }, text);
}

const char* answer_null()
{
    return answer([](Json& json) -> const Json& { return json.null(); });
}

// At each frame's sample: the key table gets the keys the frame is to take, which are what it
// samples.
void note_frame_start(std::uint8_t*)
{
    const ControlState wanted = session().keys_for_frame();
    for (std::size_t i = 0; i < CONTROL_COUNT; ++i) set_page_key(CONTROL_KEYS[i], wanted.*CONTROLS[i].flag != 0);
    session().sampled(wanted);
}

std::optional<Lens> lens_at(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(LENSES))) return std::nullopt;
    return LENSES[index].lens;
}

const char* lens_name_at(int index)
{
    return lens_at(index) ? LENSES[index].name : "";
}

PlayerState standing()
{
    return {player, turn_remainder};
}

}  // namespace

extern "C" {

// Set-up.

EMSCRIPTEN_KEEPALIVE void raymaze_attach()
{
    if (module) return;
    module.emplace();
    on_key_sample(note_frame_start);
    on_pace([] { return session().ticks_to_sleep(); });
    on_delay([] { return session().waits(); });
    // The frame is drawn from the player alone: a frame with the player unchanged is the one
    // before.
    on_frame_source([] { return session().changes(); });
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_facts() { return answer(write_facts); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_palette() { return answer([](Json& json) -> const Json& { return json.object(page_facts_detail::PALETTE); }); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_map() { return answer(write_map); }

EMSCRIPTEN_KEEPALIVE char* raymaze_text_buffer(int size)
{
    module->text_size = static_cast<std::size_t>(size > 0 ? size : 0);
    module->text.assign(module->text_size + 1, '\0');  // and the NUL the page's writer adds
    return module->text.data();
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_shown_text() { return answer_text(shown_text(module->written())); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_read_moment() { return answer(write_moment_reading, module->written()); }

// The frame on show.

EMSCRIPTEN_KEEPALIVE const char* raymaze_player() { return answer(write_player, standing()); }
EMSCRIPTEN_KEEPALIVE int raymaze_player_changes() { return static_cast<int>(session().changes()); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_hits() { return answer(write_frame_hits, view_columns(player)); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_inspect(int column) { return answer(write_inspection, inspect_ray(player, std::clamp(column, 0, VIEW_COLUMNS - 1))); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_steps() { return answer(write_frame_steps, explain_frame(session().frame_start()), last_delay_ms()); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_frame_hash() { return answer_text(hash_text(frame_hash(view_columns(player)))); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_place_player(int x, int y, int heading, int remainder) { return answer_text(placing_name(session().place(x, y, heading, remainder))); }

// The session.

EMSCRIPTEN_KEEPALIVE const char* raymaze_session() { return answer(write_session, session()); }
EMSCRIPTEN_KEEPALIVE int raymaze_session_changes() { return static_cast<int>(session().session_changes()); }
// The page's level of a control, by its place in CONTROLS.
EMSCRIPTEN_KEEPALIVE void raymaze_set_key(int control, int down) { if (control >= 0 && control < static_cast<int>(CONTROL_COUNT)) session().set_key(CONTROLS[control].flag, down != 0); }
EMSCRIPTEN_KEEPALIVE void raymaze_pause(int on) { session().pause(on != 0); }
EMSCRIPTEN_KEEPALIVE void raymaze_step() { session().step(); }
EMSCRIPTEN_KEEPALIVE void raymaze_link_refused(int on) { session().link_refused(on != 0); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_link(int column, int lens) { return answer_text(session().link(column, lens_name_at(lens))); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_walk_link(int column) { return answer_text(session().walk_link(column)); }

// The walk.

EMSCRIPTEN_KEEPALIVE const char* raymaze_parse_walk() { return answer(write_walk_reading, module->written(), module->parsed); }

EMSCRIPTEN_KEEPALIVE const char* raymaze_walk_frame_link(int frame, int lens)
{
    Walk walk;
    WalkError error;
    if (!parse_walk(module->written(), walk, error)) return answer_null();
    return answer_text(walk_frame_link(walk.runs, frame, std::nullopt, lens_name_at(lens)));
}

EMSCRIPTEN_KEEPALIVE int raymaze_replay()
{
    const long frames = module->parsed.frames;
    return session().replay(std::move(module->parsed)) ? static_cast<int>(frames) : 0;
}

EMSCRIPTEN_KEEPALIVE int raymaze_show(int frame) { return session().show(frame) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int raymaze_play(int quarters) { return session().play(session().play_from(), quarters) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void raymaze_record(int on) { session().record(on != 0); }
// Written down when asked, once a recording stops, not on each look at the session.
EMSCRIPTEN_KEEPALIVE const char* raymaze_recorded() { return answer(write_walk, session().recorder().walk()); }

// The tour, its answer written once: it is the same every time.

EMSCRIPTEN_KEEPALIVE const char* raymaze_tour()
{
    if (module->tour.empty()) module->tour = answer(write_tour, session().tour_stops());
    return module->tour.c_str();
}

EMSCRIPTEN_KEEPALIVE int raymaze_find_tour(int places) { return session().find_tour(std::max(places, 1)) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int raymaze_take_stop(int stop) { return session().take_stop(stop) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void raymaze_leave_tour() { session().leave_tour(); }

// The lens: the frame on show under a lens (its index in LENSES, the first for any other).

EMSCRIPTEN_KEEPALIVE const char* raymaze_compare(int lens) { return answer(write_lens_comparison, lens_at(lens).value_or(LENSES[0].lens), session().frame_start()); }
EMSCRIPTEN_KEEPALIVE const char* raymaze_lens_marks(int lens, int parts) { return answer(write_difference_marks, lens_at(lens) ? session().timeline() : nullptr, lens_at(lens).value_or(Lens{}), parts); }

EMSCRIPTEN_KEEPALIVE int raymaze_lens_next(int lens, int frame, int direction)
{
    const std::optional<Lens> chosen = lens_at(lens);
    const WalkTimeline* walk = session().timeline();
    if (!chosen || walk == nullptr) return 0;
    return static_cast<int>(next_difference(*walk, frame, *chosen, direction));
}

// The port check, their lines fed in pieces: begun on the text written, the walk's and then
// their lines' name; fed each piece written; ended with its answer, or stopped.

EMSCRIPTEN_KEEPALIVE const char* raymaze_port_lines()
{
    Walk walk;
    WalkError error;
    if (!parse_walk(module->written(), walk, error)) return answer_null();
    std::string lines;
    play_walk(walk, [&](long frame, const FrameInput&, const PlayerState& after) {
        append_frame_lines(lines, frame, after, {});
        return true;
    });
    return answer_text(lines);
}

EMSCRIPTEN_KEEPALIVE const char* raymaze_check_begin(int walk_bytes, int name_bytes)
{
    const std::string_view text = module->written();
    const std::size_t walk_size = std::min(static_cast<std::size_t>(std::max(walk_bytes, 0)), text.size());
    const std::size_t name_size = std::min(static_cast<std::size_t>(std::max(name_bytes, 0)), text.size() - walk_size);
    module->port = std::make_unique<PortRun>();
    WalkError error;
    if (!parse_walk(text.substr(0, walk_size), module->port->walk, error)) {
        module->port.reset();
        return answer(write_walk_refused, error);
    }
    module->port->check.emplace(module->port->walk, port_lines_name(text.substr(walk_size, name_size)));
    return answer_null();
}

EMSCRIPTEN_KEEPALIVE int raymaze_check_feed(int bytes) { return module->port && module->port->check->feed(module->written().substr(0, static_cast<std::size_t>(std::max(bytes, 0)))) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int raymaze_check_frames() { return module->port ? static_cast<int>(module->port->check->frames_read()) : 0; }

EMSCRIPTEN_KEEPALIVE const char* raymaze_check_end()
{
    const std::unique_ptr<PortRun> run = std::move(module->port);
    if (!run) return answer_null();
    return answer(write_port_verdict, run->check->finish(), run->walk);
}

EMSCRIPTEN_KEEPALIVE void raymaze_check_stop() { module->port.reset(); }

}  // extern "C"
