#include "world/motion.h"

#include "world/tables.h"
#include "world/world.h"

std::int16_t turn_remainder = 0;

namespace motion_detail {

// The whole degrees are carried into the heading, truncated toward zero so the remainder keeps
// the sign of the sum; that is what keeps it in -15..15.
void turn(Player& player, std::int16_t& remainder, int sum)
{
    const int degrees = sum / TWENTIETHS_PER_DEGREE;  // truncates toward zero: 1 or 2, -1 or -2
    remainder = static_cast<std::int16_t>(sum - TWENTIETHS_PER_DEGREE * degrees);
    int heading = player.heading - degrees;
    // A turn moves the heading by at most two degrees, so it can cross only one bound.
    if (heading < 0) heading += 360;
    if (heading > 359) heading -= 360;
    player.heading = static_cast<std::int16_t>(heading);
}

}  // namespace motion_detail

bool position_is_free(Fixed x, Fixed y)
{
    const int first_column = cell_of(x - COLLISION_RADIUS);
    const int last_column = cell_of(x + COLLISION_RADIUS);
    const int first_row = cell_of(y - COLLISION_RADIUS);
    const int last_row = cell_of(y + COLLISION_RADIUS);
    for (int row = first_row; row <= last_row; ++row)
        for (int column = first_column; column <= last_column; ++column)
            if (world_map[row * MAP_SIZE + column] != 0) return false;
    return true;
}

void move_player(const ControlState& controls)
{
    move_player(player, turn_remainder, controls);
}
