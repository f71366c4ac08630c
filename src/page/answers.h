// The page's longer answers as JSON, written here for the module's exports and for the tests'
// fixtures alike, so that both are the same shape by construction.
#pragma once

#include <cstddef>
#include <cstdint>

#include "explain/frame_steps.h"
#include "explain/ray_inspection.h"
#include "page/json.h"
#include "render/view_columns.h"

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
