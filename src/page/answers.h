// The page's longer answers as JSON, written here for the module's exports and for the tests
// alike, so that both are the same shape by construction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "explain/frame_steps.h"
#include "explain/lens_search.h"
#include "explain/ray_inspection.h"
#include "page/json.h"
#include "page/page_link.h"
#include "page/page_session.h"
#include "port/port_check.h"
#include "view/view_columns.h"
#include "walk/walk.h"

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
        .key("held").boolean(session.holds())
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

// Another implementation's lines checked against a walk: agrees and said, the check's words
// whole; and where a frame differs, parting: frame (from 1), ours and theirs (each column's
// first row, last row and wall code, three numbers a column; theirs null where their lines
// gave no spans), columns (0..319, those whose spans differ) and link, the fragment that
// opens the page on that frame of the walk.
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
    json.key("columns").begin_list();
    for (const int c : p.columns) json.number(c);
    // The frame is one of the walk's: their lines name no frame beyond the walk's last.
    json.end_list().key("link").text(walk_frame_link(walk.runs, static_cast<long>(p.frame), std::nullopt, ""));
    return json.end_object().end_object();
}
