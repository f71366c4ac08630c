// The walk of a ray through the grid: which cells it examines and where it meets the wall.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "view/cast_ray.h"
#include "world/world.h"

namespace {

using Cell = std::pair<int, int>;  // row, column

struct Walk {
    RayHit hit;
    std::vector<Cell> examined;
};

// The renderer's walk over the built-in map, with every cell it examines recorded.
Walk walk(Fixed x, Fixed y, int angle)
{
    Walk w;
    const auto examine = [&](std::int64_t row_start, std::int64_t column) {
        w.examined.emplace_back(static_cast<int>(row_start / MAP_SIZE), static_cast<int>(column));
        return world_map[row_start + column];
    };
    w.hit = grid_walk(x, y, static_cast<std::int16_t>(angle), examine);
    return w;
}

std::vector<Cell> line_of_cells(Cell from, Cell to)
{
    std::vector<Cell> cells;
    const int dr = to.first > from.first ? 1 : to.first < from.first ? -1 : 0;
    const int dc = to.second > from.second ? 1 : to.second < from.second ? -1 : 0;
    for (Cell c = from;; c = {c.first + dr, c.second + dc}) {
        cells.push_back(c);
        if (c == to) return cells;
    }
}

constexpr Fixed START = PLAYER_START.x;  // 8.5 cells, on both axes
static_assert(PLAYER_START.x == PLAYER_START.y);

struct RayCase {
    const char* name;
    Fixed x, y;
    int angle;
    RayHit hit;
    std::vector<Cell> examined;
};

void PrintTo(const RayCase& c, std::ostream* out)
{
    *out << c.name;
}

class CastRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(CastRay, ExaminesTheCellsInOrderAndHitsTheFacingFace)
{
    const RayCase& c = GetParam();
    const Walk w = walk(c.x, c.y, c.angle);
    EXPECT_EQ(w.examined, c.examined);
    EXPECT_EQ(w.hit.cell, c.hit.cell);
    EXPECT_EQ(w.hit.hit_x, c.hit.hit_x);
    EXPECT_EQ(w.hit.hit_y, c.hit.hit_y);
    const RayHit plain = cast_ray(c.x, c.y, static_cast<std::int16_t>(c.angle));
    EXPECT_EQ(plain.cell, w.hit.cell);
    EXPECT_EQ(plain.hit_x, w.hit.hit_x);
    EXPECT_EQ(plain.hit_y, w.hit.hit_y);
}

INSTANTIATE_TEST_SUITE_P(
    , CastRay,
    ::testing::Values(
        // Heading 90, column 0: row walk, column walk, row walk, into the green wall's
        // lower face.
        RayCase{"Heading90Column0", START, START, 1260, {2, 485503, 458752}, {{7, 8}, {7, 7}, {6, 7}}},
        // Straight up through the northern opening: the 0.05-degree lean shows as 427 units.
        RayCase{"Up", START, START, 900, {1, 556629, 65536}, line_of_cells({7, 8}, {0, 8})},
        RayCase{"Right", START, START, 0, {1, 983040, 556686}, line_of_cells({8, 9}, {8, 15})},
        RayCase{"Left", START, START, 1800, {1, 65536, 557484}, line_of_cells({8, 7}, {8, 0})},
        RayCase{"Down", START, START, 2700, {1, 557427, 983040}, line_of_cells({9, 8}, {15, 8})},
        // Standing on a grid line and looking back across it: the first crossing is the
        // player's own coordinate, the neighbour beyond it comes first, and the seven
        // further crossings add seven slopes of 57.
        RayCase{"OnAColumnLineLookingLeft", 524288, START, 1800, {1, 65536, START + 7 * 57},
                line_of_cells({8, 7}, {8, 0})},
        RayCase{"OnARowLineLookingUp", START, 524288, 900, {1, START - 7 * 57, 65536}, line_of_cells({7, 8}, {0, 8})}),
    [](const auto& test) { return test.param.name; });

// Both first crossings land exactly on the corner of cells (8, 8) and (9, 9), the ray moving
// to greater rows and columns: both walks examine the diagonal cell, and neither cell beside
// the corner is examined.
TEST(CastRayCorner, BothWalksExamineTheDiagonalCell)
{
    // Tangents 65421 and 65650 carry 54423 across the column to 54328 down the row and back.
    const Walk w = walk(9 * 65536 - 54423, 9 * 65536 - 54328, 3150);
    EXPECT_EQ(w.examined, (std::vector<Cell>{{9, 9}, {9, 9}, {9, 10}}));
    EXPECT_EQ(w.hit.cell, 1);
    EXPECT_EQ(w.hit.hit_x, 10 * 65536);
    EXPECT_EQ(w.hit.hit_y, 9 * 65536 + 65421);
}

TEST(ColumnRayAngle, AddsTheOffsetAndWrapsOnce)
{
    struct Case {
        int column, heading, angle;
    };
    const Case cases[] = {
        {0, 90, 1260},  {159, 90, 900}, {160, 90, 900}, {159, 0, 0},     {160, 0, 0},
        {319, 0, 3240}, {0, 359, 350},  {319, 90, 540}, {0, 0, 360},     {319, 359, 3230},
        // The sum is exactly a full turn, which wraps to 0.
        {0, 324, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(column_ray_angle(c.column, static_cast<std::int16_t>(c.heading)), c.angle)
            << "column " << c.column << " heading " << c.heading;
}

}  // namespace
