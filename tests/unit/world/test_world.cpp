// The built-in map and the player's start.
#include <gtest/gtest.h>

#include <string>

#include "world/motion.h"
#include "world/tables.h"
#include "world/world.h"

namespace {

// Checks the initial world data: the maze as rows of text, then by element index, then the
// player's start. Elements are stored row by row, at row * MAP_SIZE + column. The last test reads
// the shared player and turn_remainder without setting them, so it needs them unmoved.
std::string map_row(int row)
{
    std::string line;
    // Each value becomes one character, which holds for 0 to 9 only.
    for (int column = 0; column < MAP_SIZE; ++column)
        line += static_cast<char>('0' + world_map[row * MAP_SIZE + column]);
    return line;
}

TEST(WorldMap, IsTheBuiltInMaze)
{
    const char* const rows[MAP_SIZE] = {
        "1111111111111111", "1000000000000001", "1000000000000001", "1000000000000001",
        "1000000000000001", "1000000000000001", "1000001202100001", "1000001000100001",
        "1000000000000001", "1000001000100001", "1000001303100001", "1000000000000001",
        "1000000000000001", "1000000000000001", "1000000000000001", "1111111111111111",
    };
    for (int row = 0; row < MAP_SIZE; ++row) EXPECT_EQ(map_row(row), rows[row]) << "row " << row;
}

TEST(WorldMap, RingIsSolidAndOpeningsAreEmpty)
{
    for (int i = 0; i < MAP_SIZE; ++i) {
        EXPECT_EQ(world_map[i], 1) << i;
        // 240 is 15 * 16, the first element of the bottom row.
        EXPECT_EQ(world_map[240 + i], 1) << 240 + i;
        EXPECT_EQ(world_map[i * MAP_SIZE], 1) << i * MAP_SIZE;
        EXPECT_EQ(world_map[i * MAP_SIZE + 15], 1) << i * MAP_SIZE + 15;
    }
    // 136 is row 8, column 8, the start cell; the others are the gaps in the inner ring's four
    // sides.
    for (int element : {136, 104, 134, 138, 168}) EXPECT_EQ(world_map[element], 0) << element;
    for (int element : {103, 105}) EXPECT_EQ(world_map[element], 2) << element;
    for (int element : {167, 169}) EXPECT_EQ(world_map[element], 3) << element;
}

TEST(Player, StartsInTheCentreFacingRowZero)
{
    // 8.5 cells: 8 * 65536 + 32768.
    EXPECT_EQ(player.x, 557056);
    EXPECT_EQ(player.y, 557056);
    EXPECT_EQ(player.heading, 90);
    EXPECT_EQ(turn_remainder, 0);
    EXPECT_EQ(cell_of(player.x), 8);
    EXPECT_EQ(cell_of(player.y), 8);
    // A step along the start heading has no x component and all of it against y.
    EXPECT_EQ(fixed_mul(cos_table[player.heading], MOVE_STEP), 0);
    // The sine at 90 is 65536, one in 16.16, so the step comes back unchanged.
    EXPECT_EQ(fixed_mul(sin_table[player.heading], MOVE_STEP), MOVE_STEP);
}

}  // namespace
