// A ray's grid walk, cell by cell, as the inspector shows it.
#include "explain/ray_inspection.h"

// The column indexes both tables unchecked, so it must lie in 0..VIEW_COLUMNS - 1. The walk is
// repeated at the frame's own angle to list its cells.
RayInspection inspect_ray(const Player& player, int column)
{
    RayInspection out{};
    out.column = column;
    out.column_offset = column_angle_table[column];
    out.eye = eye_of(player);
    out.view = view_columns(player)[static_cast<std::size_t>(column)];
    out.slopes = ray_slopes(out.view.angle);
    grid_walk(player.x, player.y, out.view.angle, [&](std::int64_t row_start, std::int64_t cell, Crossing crossing) {
        const std::uint8_t code = world_map[row_start + cell];
        // A full array only stops the recording; the code is still returned, as the walk needs it.
        if (out.examined < MAX_EXAMINED)
            out.cells[static_cast<std::size_t>(out.examined++)] = {static_cast<int>(row_start / MAP_SIZE),
                                                                    static_cast<int>(cell), crossing, code};
        return code;
    });
    return out;
}
