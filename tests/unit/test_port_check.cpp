// The port check's own model of a port that ties the other way stands on the plain grid walk,
// which with this program's tie is cast_ray exactly, ray for ray; with the other tie it differs
// only where a crossing lies exactly on a grid line.
#include <gtest/gtest.h>

#include <random>

#include "port_check.h"
#include "render/cast_ray.h"
#include "world/motion.h"

namespace {

TEST(PortCheck, ThePlainWalkWithThisProgramsTieIsCastRay)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<Fixed> place(FIXED_ONE, 15 * FIXED_ONE - 1);
    std::uniform_int_distribution<int> angle(0, RAY_FULL_TURN - 1);
    int rays = 0, apart = 0;
    while (rays < 20000) {
        // Every other ray aimed so that its first column crossing lies exactly on a horizontal
        // grid line, where the tie decides.
        const auto a = static_cast<std::int16_t>(angle(random));
        const Fixed x = place(random);
        Fixed y = place(random);
        if (rays % 2 == 0) {
            const bool east = a < RAY_QUADRANT || a >= 3 * RAY_QUADRANT;
            const std::int64_t first_x = east ? FIXED_ONE - place_in_cell(x) : place_in_cell(x);
            y = static_cast<Fixed>((y & ~(FIXED_ONE - 1)) - fixed_mul_wide(ray_slopes(a).column_slope, first_x) % FIXED_ONE);
        }
        if (y < FIXED_ONE || y >= 15 * FIXED_ONE || !position_is_free(x, y)) continue;
        const RayHit ours = cast_ray(x, y, a), plain = port_check_detail::plain_walk(x, y, a, false);
        ASSERT_EQ((std::tuple{plain.cell, plain.hit_x, plain.hit_y}), (std::tuple{ours.cell, ours.hit_x, ours.hit_y}))
            << "at " << x << ", " << y << ", angle " << a;
        const RayHit other = port_check_detail::plain_walk(x, y, a, true);
        apart += other.hit_x != ours.hit_x || other.hit_y != ours.hit_y || other.cell != ours.cell;
        ++rays;
    }
    EXPECT_GT(apart, 0) << "the other tie never changed a ray";
}

}  // namespace
