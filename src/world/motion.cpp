/*
 * Applies the header's motion, under the program's rules, to the run's own state.
 */
#include "world/motion.h"

#include "world/tables.h"
#include "world/world.h"

std::int16_t turn_remainder = 0;

void move_player(const ControlState& controls)
{
    move_player(player, turn_remainder, controls);
}
