// The inspector's account of a ray against facts worked out here on their own: the slopes
// against the ray's own tangent in double precision, crossings on the grid lines they enter by and on the
// ray itself, each examined cell next to the one before, and the last one the hit cast_ray
// finds; and the named numbers the page reads say the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "view/cast_ray.h"
#include "explain/ray_inspection.h"
#include "named_field.h"
#include "player_states.h"
#include "world/motion.h"
#include "world/tables.h"
#include "world/world.h"

namespace {

// Places to stand: the named ones, a spread over the open floor, and on grid lines.
std::vector<Player> viewers()
{
    std::vector<Player> out{PLAYER_START, AT_NORTH_WALL, AT_SOUTH_WALL, ACROSS, {91750, 91750, 135},
                            {9 * 65536 - 54423, 9 * 65536 - 54328, 315}, {4 * 65536, 3 * 65536, 100},
                            {12 * 65536, 5 * 65536 + 32768, 200}};
    for (int i = 0; i < 40; ++i) {
        const Fixed x = 88064 + (i * 150011) % (960511 - 88064);
        const Fixed y = 88064 + (i * 97787 + 3331) % (960511 - 88064);
        if (position_is_free(x, y)) out.push_back({x, y, static_cast<std::int16_t>((i * 53) % 360)});
    }
    return out;
}

constexpr double CELL = 65536.0;


TEST(RayInspection, EveryColumnFromManyPlacesAgreesWithTheFacts)
{
    for (const Player& viewer : viewers()) {
        for (int column = 0; column < VIEW_COLUMNS; ++column) {
            SCOPED_TRACE(::testing::Message() << "column " << column << " from " << viewer.x << ", " << viewer.y
                                              << " heading " << viewer.heading);
            const RayInspection in = inspect_ray(viewer, column);
            const int a = in.view.angle;
            ASSERT_EQ(a, column_ray_angle(column, viewer.heading));
            // The same ray in doubles, aimed at the centre of its tenth-of-a-degree step.
            const double radians = (a / 10.0 + 0.05) * std::numbers::pi / 180.0;
            const double dx = std::cos(radians), dy = -std::sin(radians);
            // The way the ray goes along each axis: never along neither, as no ray is parallel
            // to a grid line.
            const int step_x = dx > 0 ? 1 : -1, step_y = dy > 0 ? 1 : -1;

            // The slopes: how far y moves for each column the ray crosses, and x for each row,
            // 16.16, from the table's tangent at that very angle: to its last place, or to a
            // ten-millionth of it where it runs to millions, beside 90 degrees.
            const double column_slope = CELL * dy / std::abs(dx), row_slope = CELL * dx / std::abs(dy);
            ASSERT_NEAR(static_cast<double>(in.slopes.column_slope), column_slope, 1.0 + 1e-7 * std::abs(column_slope));
            ASSERT_NEAR(static_cast<double>(in.slopes.row_slope), row_slope, 1.0 + 1e-7 * std::abs(row_slope));
            ASSERT_LT(in.slopes.column_entry, static_cast<std::size_t>(TAN_TABLE_SIZE));
            ASSERT_LT(in.slopes.row_entry, static_cast<std::size_t>(TAN_TABLE_SIZE));
            // The named numbers the page shows say the same: the entries, and the tangents the
            // table holds there.
            const auto fields = inspection_fields(in);
            ASSERT_EQ(field_value(fields, "angle"), a);
            ASSERT_EQ(field_value(fields, "column_entry"), static_cast<std::int64_t>(in.slopes.column_entry));
            ASSERT_EQ(field_value(fields, "column_tangent"), tan_table[in.slopes.column_entry]);
            ASSERT_EQ(std::abs(field_value(fields, "column_slope")), tan_table[in.slopes.column_entry]);
            ASSERT_EQ(field_value(fields, "column_slope"), in.slopes.column_slope);
            ASSERT_EQ(field_value(fields, "row_entry"), static_cast<std::int64_t>(in.slopes.row_entry));
            ASSERT_EQ(field_value(fields, "row_tangent"), tan_table[in.slopes.row_entry]);
            ASSERT_EQ(std::abs(field_value(fields, "row_slope")), tan_table[in.slopes.row_entry]);
            ASSERT_EQ(field_value(fields, "examined"), in.examined);

            ASSERT_GE(in.examined, 1);
            ASSERT_LE(in.examined, MAX_EXAMINED);
            int row = cell_of(viewer.y), col = cell_of(viewer.x);
            bool after_corner = false;
            for (int i = 0; i < in.examined; ++i) {
                SCOPED_TRACE(::testing::Message() << "cell " << i + 1 << " of " << in.examined);
                const ExaminedCell& c = in.cells[static_cast<std::size_t>(i)];
                const Crossing& k = c.crossing;
                // The named numbers the page shows are the cell's.
                const auto named = cell_fields(c);
                ASSERT_EQ(field_value(named, "row"), c.row);
                ASSERT_EQ(field_value(named, "column"), c.column);
                ASSERT_EQ(field_value(named, "vertical"), k.vertical);
                ASSERT_EQ(field_value(named, "cross_x"), k.x);
                ASSERT_EQ(field_value(named, "cross_y"), k.y);
                // On the grid line it enters its cell by, and within the cell along that line.
                if (k.vertical) {
                    ASSERT_EQ(k.x, (step_x > 0 ? c.column : c.column + 1) * FIXED_ONE);
                    ASSERT_EQ(cell_of(k.y), c.row);
                } else {
                    ASSERT_EQ(k.y, (step_y > 0 ? c.row : c.row + 1) * FIXED_ONE);
                    ASSERT_EQ(cell_of(k.x), c.column);
                }
                // On the ray: the line through the eye, to well within a thousandth of a cell.
                const double ex = k.x - viewer.x, ey = k.y - viewer.y;
                ASSERT_LT(std::abs(ex * dy - ey * dx) / CELL, 0.002);
                ASSERT_GE(ex * dx + ey * dy, 0.0) << "a crossing behind the viewer";
                // Next to the cell before: one step along the ray's direction, across one side.
                // Where the ray passes through a grid corner (the eye's own, or one it passes to
                // within a thousandth of a cell) the two walks, whose slopes come from two
                // entries and so run a hair apart, may take any of the cells round it, the
                // diagonal one and the one before again among them, and the walk after it goes
                // on from the cell the ray leaves the corner into.
                const auto off_line = [](Fixed v) {
                    const Fixed p = place_in_cell(v);
                    return std::min(p, FIXED_ONE - p);
                };
                const bool at_corner = off_line(k.x) < FIXED_ONE / 1000 && off_line(k.y) < FIXED_ONE / 1000;
                const int dr = c.row - row, dc = c.column - col;
                if (at_corner || after_corner) {
                    ASSERT_LE(std::abs(dr), 2) << "row " << row << " to " << c.row;
                    ASSERT_LE(std::abs(dc), 2) << "column " << col << " to " << c.column;
                } else {
                    ASSERT_EQ(std::abs(dr) + std::abs(dc), 1) << "a jump from " << row << ", " << col << " to "
                                                              << c.row << ", " << c.column;
                    ASSERT_TRUE(dr == 0 || dr == step_y) << "row " << row << " to " << c.row;
                    ASSERT_TRUE(dc == 0 || dc == step_x) << "column " << col << " to " << c.column;
                }
                after_corner = at_corner;
                row = c.row;
                col = c.column;
                // The code is the map's, and only the last is a wall.
                ASSERT_EQ(c.code, world_map[c.row * MAP_SIZE + c.column]);
                ASSERT_EQ(c.code != 0, i == in.examined - 1);
            }
            // The last cell is the hit, which is cast_ray's, met where the last crossing is.
            const RayHit hit = cast_ray(viewer.x, viewer.y, static_cast<std::int16_t>(a));
            const ExaminedCell& last = in.cells[static_cast<std::size_t>(in.examined - 1)];
            ASSERT_EQ(in.view.hit.cell, hit.cell);
            ASSERT_EQ(in.view.hit.hit_x, hit.hit_x);
            ASSERT_EQ(in.view.hit.hit_y, hit.hit_y);
            ASSERT_EQ(last.code, hit.cell);
            ASSERT_EQ(last.crossing.x, hit.hit_x);
            ASSERT_EQ(last.crossing.y, hit.hit_y);
            ASSERT_EQ(cell_of(hit.hit_y) - (last.crossing.vertical || step_y > 0 ? 0 : 1), last.row);
        }
    }
}

// The start view's centre column looks straight up column 8: its walk climbs from row 7 to
// row 0, coming into each cell from below.
TEST(RayInspection, TheStartViewsMiddleRayEntersEachRowByItsLowerFace)
{
    const RayInspection in = inspect_ray(PLAYER_START, 160);
    ASSERT_EQ(in.examined, 8);
    for (int i = 0; i < in.examined; ++i) {
        const ExaminedCell& c = in.cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.row, 7 - i);
        EXPECT_EQ(c.column, 8);
        EXPECT_FALSE(c.crossing.vertical);
        EXPECT_EQ(c.crossing.y, (8 - i) * FIXED_ONE) << "cell " << i + 1;
    }
}

}  // namespace
