// A frame under any rules.
#include "explain/ruled_view.h"

#include <cstdint>
#include <span>

#include "explain/float_view.h"
#include "view/cast_ray.h"
#include "view/projection.h"

// Floating point takes its own walk and returns early; every other distance rule goes through
// grid_walk, with the rules passed to both the walk and the distance.
RuledColumns ruled_columns(const Player& player, const Rules& rules)
{
    RuledColumns out{};
    const auto span_of_height = [](int code, double distance, int height) {
        const int top = span_top(height);
        return LensSpan{code, distance, height, top, top + height};
    };
    const Eye eye = eye_of(player);
    if (rules.distance == Distance::floating_point) {
        // The rays depend on the heading alone; the position enters with each float_dda call.
        const std::span<const DdaRay> rays = float_rays_at(player.heading);
        for (std::size_t c = 0; c < out.size(); ++c) {
            const DdaHit hit = float_dda(in_cells(eye.x), in_cells(eye.y), rays[c]);
            out[c] = {span_of_height(hit.cell, hit.distance, float_height(hit.distance)), hit.row, hit.column};
        }
        return out;
    }
    for (int c = 0; c < VIEW_COLUMNS; ++c) {
        // Overwritten at each cell examined, so after the walk they name the last one, where it
        // stopped. With 16 cells to a row, a row_start of 48 is row 3.
        std::int64_t row_start = 0, column = 0;
        const RayHit hit = grid_walk(
            eye.x, eye.y, column_ray_angle(c, eye.heading),
            [&](std::int64_t start, std::int64_t at) {
                row_start = start;
                column = at;
                return world_map[start + at];
            },
            rules);
        const Fixed distance = column_distance(hit, eye.x, eye.y, eye.sine, eye.cosine, rules);
        // The height is taken from the fixed-point distance; in_cells converts only the distance
        // reported.
        out[static_cast<std::size_t>(c)] = {span_of_height(hit.cell, in_cells(distance), wall_height(distance)),
                                            static_cast<int>(row_start / MAP_SIZE), static_cast<int>(column)};
    }
    return out;
}
