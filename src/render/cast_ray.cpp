#include "render/render.h"

#include "render/ray_walk.h"
#include "world/tables.h"
#include "world/world.h"

std::int16_t column_ray_angle(int column, std::int16_t heading)
{
    // Offsets are -360..360 and headings 0..359 (0..3590 in tenths), so one correction
    // always lands the angle in 0..3599.
    int angle = column_angle_table[column] + 10 * heading;
    if (angle < 0) angle += RAY_FULL_TURN;
    if (angle > RAY_FULL_TURN - 1) angle -= RAY_FULL_TURN;
    return static_cast<std::int16_t>(angle);
}

RayHit cast_ray(Fixed x, Fixed y, std::int16_t angle)
{
    return walk_ray(x, y, angle,
                    [](int row, int column) { return world_map[row * MAP_SIZE + column]; });
}
