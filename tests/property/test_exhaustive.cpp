// Every place the player can stand, on a 1/16-cell lattice, against every ray angle and every
// heading and column: the walks stay short and inside the grid, the walls never come nearer
// than the collision box allows, and cast_ray gives what the plain walk gives; and the grid
// walk under each other rule of its own what the plain walk gives under that rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <thread>
#include <vector>

#include "reference_grid_walk.h"
#include "view/cast_ray.h"
#include "view/projection.h"
#include "world/motion.h"
#include "world/tables.h"

namespace {

constexpr Fixed LATTICE = FIXED_ONE / 16;

struct Extremes {
    int longest_walk = 0;
    int cells_outside = 0;  // examined cells outside the 16 by 16 grid
    long disagreements = 0; // rays where cast_ray and the plain walk differ
    long variant_disagreements = 0;  // rays where a walk under other rules and the plain walk differ
    long angles_outside = 0;  // column ray angles outside 0..3599
    Fixed nearest = INT_MAX;
    int lowest = INT_MAX;
    int highest = 0;
    long positions = 0;
    long walks = 0;

    void merge(const Extremes& o)
    {
        longest_walk = std::max(longest_walk, o.longest_walk);
        cells_outside += o.cells_outside;
        disagreements += o.disagreements;
        variant_disagreements += o.variant_disagreements;
        angles_outside += o.angles_outside;
        nearest = std::min(nearest, o.nearest);
        lowest = std::min(lowest, o.lowest);
        highest = std::max(highest, o.highest);
        positions += o.positions;
        walks += o.walks;
    }
};

// Odd and under a sixteenth of a cell, so that not every fraction checked is a multiple of
// 4096.
constexpr Fixed OFF_LATTICE_X = 1237;
constexpr Fixed OFF_LATTICE_Y = 2741;

bool same_hit(const RayHit& a, const RayHit& b)
{
    return a.cell == b.cell && a.hit_x == b.hit_x && a.hit_y == b.hit_y;
}

// The grid walk's own rules that a port may choose otherwise, each as the plain walk writes it.
struct Variant {
    Rules rules;
    Tie tie;
    Product product;
};
constexpr Variant VARIANTS[] = {{{.tie = Tie::row_before}, Tie::row_before, Product::nearest},
                                {{.tie = Tie::corner}, Tie::corner, Product::nearest},
                                {{.product = Product::truncated}, Tie::greater_row, Product::truncated}};

// Columns by the ray angle they cast at heading 0; at heading h the same column casts that
// angle plus 10 h, so one walk per angle serves every heading. Each ray is also cast just
// off the lattice, where that place is free, against the plain walk.
void check_position(Fixed x, Fixed y, Extremes& e)
{
    const bool off_lattice_free = position_is_free(x + OFF_LATTICE_X, y + OFF_LATTICE_Y);
    RayHit hit_of[RAY_FULL_TURN];
    for (int angle = 0; angle < RAY_FULL_TURN; ++angle) {
        int examined = 0;
        const auto examine = [&](std::int64_t row_start, std::int64_t column) {
            ++examined;
            if (row_start < 0 || row_start >= MAP_SIZE * MAP_SIZE || row_start % MAP_SIZE != 0 || column < 0 ||
                column >= MAP_SIZE) {
                ++e.cells_outside;
                return std::uint8_t{1};
            }
            return world_map[row_start + column];
        };
        hit_of[angle] = grid_walk(x, y, static_cast<std::int16_t>(angle), examine);
        e.longest_walk = std::max(e.longest_walk, examined);
        ++e.walks;
        for (const Variant& v : VARIANTS) {
            examined = 0;
            const RayHit hit = grid_walk(x, y, static_cast<std::int16_t>(angle), examine, v.rules);
            e.longest_walk = std::max(e.longest_walk, examined);
            if (!same_hit(hit, reference_grid_walk(x, y, angle, v.tie, v.product))) ++e.variant_disagreements;
        }
        if (!same_hit(cast_ray(x, y, static_cast<std::int16_t>(angle)), reference_grid_walk(x, y, angle)))
            ++e.disagreements;
        // The lattice holds only whole sixteenths; a place just off it has the other fractions.
        if (off_lattice_free &&
            !same_hit(cast_ray(x + OFF_LATTICE_X, y + OFF_LATTICE_Y, static_cast<std::int16_t>(angle)),
                      reference_grid_walk(x + OFF_LATTICE_X, y + OFF_LATTICE_Y, angle)))
            ++e.disagreements;
    }
    for (int heading = 0; heading < 360; ++heading) {
        const Fixed s = sin_table[heading], c = cos_table[heading];
        for (int column = 0; column < COLUMN_ANGLE_TABLE_SIZE; ++column) {
            const int angle = column_ray_angle(column, static_cast<std::int16_t>(heading));
            if (angle < 0 || angle >= RAY_FULL_TURN) {
                ++e.angles_outside;
                continue;
            }
            const RayHit& hit = hit_of[angle];
            const Fixed distance = view_distance(hit, x, y, s, c);
            const int height = wall_height(distance);
            e.nearest = std::min(e.nearest, distance);
            e.lowest = std::min(e.lowest, height);
            e.highest = std::max(e.highest, height);
        }
    }
    ++e.positions;
}

TEST(Exhaustive, WalksDistancesAndHeightsStayInBounds)
{
    // Inside the outer ring, where the box test keeps to the grid; no free box lies outside.
    std::vector<std::pair<Fixed, Fixed>> free_positions;
    for (Fixed y = FIXED_ONE; y < (MAP_SIZE - 1) * FIXED_ONE; y += LATTICE)
        for (Fixed x = FIXED_ONE; x < (MAP_SIZE - 1) * FIXED_ONE; x += LATTICE)
            if (position_is_free(x, y)) free_positions.emplace_back(x, y);
    ASSERT_FALSE(free_positions.empty());

    const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    std::vector<Extremes> parts(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < free_positions.size(); i += threads)
                check_position(free_positions[i].first, free_positions[i].second, parts[t]);
        });
    for (std::thread& w : workers) w.join();
    Extremes all;
    for (const Extremes& part : parts) all.merge(part);

    std::printf("%ld free positions, %ld walks, %ld distances\n", all.positions, all.walks,
                all.positions * 360L * COLUMN_ANGLE_TABLE_SIZE);
    std::printf("longest walk %d cells, nearest wall %d (%.4f cells), heights %d..%d\n", all.longest_walk,
                all.nearest, all.nearest / 65536.0, all.lowest, all.highest);
    EXPECT_EQ(all.cells_outside, 0);
    EXPECT_EQ(all.angles_outside, 0);
    EXPECT_EQ(all.disagreements, 0);
    EXPECT_EQ(all.variant_disagreements, 0);
    EXPECT_LE(all.longest_walk, 28);
    EXPECT_GE(all.nearest, 18000);
    EXPECT_GE(all.lowest, 11);
    EXPECT_LE(all.highest, MAX_WALL_HEIGHT);
}

}  // namespace
