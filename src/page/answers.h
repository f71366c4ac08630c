// Every answer the page's module hands the page, as JSON, written here for the module's exports
// (src/page/exports.cpp, one line each) and for the desktop's tests alike, so that both are the
// same shape by construction. Each writes one value into json and returns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "explain/cells_text.h"
#include "explain/frame_steps.h"
#include "explain/lens.h"
#include "explain/lens_search.h"
#include "explain/moment.h"
#include "explain/ray_inspection.h"
#include "explain/tour.h"
#include "page/json.h"
#include "page/page_link.h"
#include "page/page_session.h"
#include "port/port_check.h"
#include "view/view_columns.h"
#include "view/wall_colour.h"
#include "walks/walk.h"
#include "world/limits.h"
#include "world/player_state.h"
#include "world/shown_text.h"
#include "world/world.h"

// A column's ray, step by step: inspection_fields, and cells, the cells examined (cell_fields).
inline const Json& write_inspection(Json& json, const RayInspection& inspection)
{
    json.begin_object().fields(inspection_fields(inspection)).key("cells").begin_list();
    for (int i = 0; i < inspection.examined; ++i) json.object(cell_fields(inspection.cells[static_cast<std::size_t>(i)]));
    return json.end_list().end_object();
}

// How a frame was made: frame_fields; delay, the milliseconds slept after it; and distances
// (16.16 cells) and heights (pixels), each column's.
inline const Json& write_frame_steps(Json& json, const FrameSteps& steps, std::uint32_t delay_ms)
{
    json.begin_object().fields(frame_fields(steps)).key("delay").number(delay_ms);
    // Each column's number, in a list of the name.
    const auto list = [&](const char* name, auto number) {
        json.key(name).begin_list();
        for (const ViewColumn& column : steps.columns) json.number(number(column));
        json.end_list();
    };
    list("distances", [](const ViewColumn& c) { return c.distance; });
    list("heights", [](const ViewColumn& c) { return c.height; });
    return json.end_object();
}

// The session as the page shows it: paused; held (paused with no frame left to let through:
// the frame on show is the last asked for); replaying, frame (the walk's frame on show) and
// frames (the walk's, 0 with none); walk, the count of changes of the walk, and ended, of
// replays that ended by playing their last frame; pace (quarters of the program's); tour_stop
// (0 off the tour); recording, recorded (frames) and full; status, in words.
inline const Json& write_session(Json& json, const PageSession& session)
{
    return json.begin_object()
        .key("paused").boolean(session.paused())
        .key("held").boolean(session.waits())
        .key("replaying").boolean(session.replaying())
        .key("frame").number(session.frame())
        .key("frames").number(session.walk_frames())
        .key("walk").number(session.walk_changes())
        .key("ended").number(session.replays_ended())
        .key("pace").number(session.pace())
        .key("tour_stop").number(session.tour_stop())
        .key("recording").boolean(session.recording())
        .key("recorded").number(session.recorder().walk().frames)
        .key("full").boolean(session.recorder().full())
        .key("status").text(session.status())
        .end_object();
}

// Where along the walk on show the lens differs, for the timeline: most (the longest walk
// marked, in frames) and marks, 1 or 0 for each of parts equal parts, or null for a walk
// longer than most or none.
inline const Json& write_difference_marks(Json& json, const WalkTimeline* walk, Lens lens, int parts)
{
    json.begin_object().key("most").number(LENS_MARKED_FRAMES).key("marks");
    const std::optional<std::vector<bool>> marks = walk ? difference_marks(*walk, lens, parts) : std::nullopt;
    if (!marks) return json.null().end_object();
    json.begin_list();
    for (const bool mark : *marks) json.number(mark ? 1 : 0);
    return json.end_list().end_object();
}

// cells: world_map's MAP_SIZE * MAP_SIZE cells row by row, each the colour its wall is drawn in
// (0xRRGGBB) or -1 when empty.
inline const Json& write_map(Json& json)
{
    json.begin_object().key("cells").begin_list();
    for (int i = 0; i < MAP_SIZE * MAP_SIZE; ++i) {
        const std::uint8_t code = world_map[i];
        json.number(code == 0 ? -1 : std::int64_t{rgb_of(wall_colour(code, FIRST_COLOUR))});
    }
    return json.end_list().end_object();
}

// A state's numbers, x, y (16.16 cells), heading (whole degrees) and remainder (twentieths of a
// degree), as fields of the object being written.
inline Json& write_state_fields(Json& json, const PlayerState& state)
{
    return json.fields(std::to_array<Field>(
        {{"x", state.player.x}, {"y", state.player.y}, {"heading", state.player.heading}, {"remainder", state.remainder}}));
}

// A text read as a moment: moment, its numbers; or problems, a phrase each; and shown, the
// text as a message shows it.
inline const Json& write_moment_reading(Json& json, std::string_view text)
{
    const MomentReading reading = read_moment(text);
    json.begin_object();
    if (reading.moment) {
        write_state_fields(json.key("moment").begin_object(), *reading.moment).end_object();
    } else {
        json.key("problems").begin_list();
        for (const std::string& problem : reading.problems) json.text(problem);
        json.end_list();
    }
    return json.key("shown").text(shown_text(text)).end_object();
}

// The player as it stands: its numbers, and moment, the same as a link's text.
inline const Json& write_player(Json& json, const PlayerState& state)
{
    write_state_fields(json.begin_object(), state);
    return json.key("moment").text(moment_text(state)).end_object();
}

// cast_ray's hit for each column of the frame: cell, x, y (16.16 cells).
inline const Json& write_frame_hits(Json& json, const ViewColumns& columns)
{
    json.begin_list();
    for (const ViewColumn& column : columns)
        json.object(std::to_array<Field>({{"cell", column.hit.cell}, {"x", column.hit.hit_x}, {"y", column.hit.hit_y}}));
    return json.end_list();
}

// Where a walk's text is wrong, in the object being written: error: line, column, what.
inline Json& write_walk_error(Json& json, const WalkError& error)
{
    return json.key("error").begin_object().key("line").number(error.line).key("column").number(error.column)
        .key("what").text(error.what).end_object();
}

// A walk: frames, and runs, its text.
inline const Json& write_walk(Json& json, const Walk& walk)
{
    return json.begin_object().key("frames").number(walk.frames).key("runs").text(walk_text(walk.runs)).end_object();
}

// A text read as a walk, into walk: the walk, or error where the text is wrong.
inline const Json& write_walk_reading(Json& json, std::string_view text, Walk& walk)
{
    WalkError error;
    if (parse_walk(text, walk, error)) return write_walk(json, walk);
    return write_walk_error(json.begin_object(), error).end_object();
}

// stops: the tour's, each name, part, its moment's numbers, column and keys (a walk's letters
// for the next frame's keys, or none).
inline const Json& write_tour(Json& json, const std::array<TourStop, TOUR_STOPS>& stops)
{
    json.begin_object().key("stops").begin_list();
    for (const TourStop& stop : stops) {
        json.begin_object().key("name").text(stop.name).key("part").text(stop.part);
        write_state_fields(json, stop.input.before).key("column").number(stop.column);
        json.key("keys").text(walk_letters(stop.input.keys)).end_object();
    }
    return json.end_list().end_object();
}

// A frame under a lens beside the program's: summary and rows, each column's span in both
// (program, lens: top, bottom, code), every column that differs with both results and why,
// and for the no-slide lens the plan's two paths from the frame's start with Up held on (path,
// no_slide: x, y pairs, 16.16 cells).
inline const Json& write_lens_comparison(Json& json, Lens lens, const FrameInput& input)
{
    const LensComparison seen = compare_lens(lens, input);
    json.begin_object().key("summary").text(seen.summary).key("rows").number(seen.rows);
    const auto spans = [&](const char* name, const std::array<LensSpan, VIEW_COLUMNS>& columns) {
        json.key(name).begin_list();
        for (const LensSpan& c : columns) json.number(c.top).number(c.bottom).number(c.code);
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
    if (lens == Lens::no_slide) {
        const LensPaths paths = lens_paths({input.before, {.forward = 1}}, LENS_PATH_FRAMES);
        for (const auto& [name, places] : {std::pair{"path", &paths.path}, std::pair{"no_slide", &paths.no_slide}}) {
            json.key(name).begin_list();
            for (const Player& p : *places) json.number(p.x).number(p.y);
            json.end_list();
        }
    }
    return json.end_object();
}

// Another implementation's lines checked against a walk: agrees and said, the check's words
// whole; and where a frame differs, parting: frame (from 1), ours and theirs (each column's
// first row, last row and wall code, three numbers a column; theirs null where their lines
// gave no spans), theirs_written (their numbers whose values do not say them as written, each
// its index among theirs and its text), columns (0..319, those whose spans differ) and link,
// the fragment that opens the page on that frame of the walk.
inline const Json& write_port_verdict(Json& json, const PortVerdict& verdict, const Walk& walk)
{
    json.begin_object().key("agrees").boolean(verdict.agrees).key("said").text(verdict.said).key("parting");
    if (!verdict.parting) return json.null().end_object();
    const PortParting& p = *verdict.parting;
    const auto spans = [&](const std::array<PortSpan, VIEW_COLUMNS>& columns) {
        json.begin_list();
        for (const PortSpan& c : columns) json.number(c.top).number(c.bottom).number(c.code);
        json.end_list();
    };
    json.begin_object().key("frame").number(p.frame).key("ours");
    spans(p.ours);
    json.key("theirs");
    if (p.theirs)
        spans(*p.theirs);
    else
        json.null();
    // Their numbers whose values do not say them as they wrote them: index, text.
    json.key("theirs_written").begin_list();
    for (const auto& [index, text] : p.theirs_written) json.begin_list().number(static_cast<std::int64_t>(index)).text(text).end_list();
    json.end_list();
    json.key("columns").begin_list();
    for (const int c : p.columns) json.number(c);
    // The frame is one of the walk's: their lines name no frame beyond the walk's last.
    json.end_list().key("link").text(walk_frame_link(walk.runs, static_cast<long>(p.frame), std::nullopt, ""));
    return json.end_object().end_object();
}

// A port check refused for its walk's text, which is not a walk: agrees false, said where it
// is wrong, parting null and error.
inline const Json& write_walk_refused(Json& json, const WalkError& error)
{
    json.begin_object().key("agrees").boolean(false).key("said").text(walk_error_text("your walk", error));
    return write_walk_error(json.key("parting").null(), error).end_object();
}

// What their lines are named in what is said: a file's name as the walk tool shows one.
inline std::string port_lines_name(std::string_view name)
{
    return shown_text(name);
}
