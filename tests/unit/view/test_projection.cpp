// From a hit to a span: the distance along the view direction and the projected height.
#include <gtest/gtest.h>

#include "view/projection.h"
#include "world/tables.h"
#include "world/world.h"

namespace {

constexpr Fixed START = PLAYER_START.x;  // 8.5 cells, on either axis
static_assert(PLAYER_START.x == PLAYER_START.y);

// The distance follows the heading's sign conventions, and each of its two products is
// rounded on its own: rounding the difference once gives one less in the last case, and
// there a height of 128 instead of 127.
TEST(ViewDistance, AlongTheViewDirectionWithEachProductRounded)
{
    struct Case {
        Fixed eye_x, eye_y;
        int heading;
        Fixed hit_x, hit_y;
        Fixed distance;
        int height;
    };
    const Case cases[] = {
        // Facing row 0, the distance is y - hit_y whatever the hit's x: the start view's
        // green wall and the outer wall through the opening.
        {START, START, 90, 485503, 458752, 98304, 145},
        {START, START, 90, 556629, 65536, 491520, 29},
        // Facing growing columns, hit_x - x; facing row 15, hit_y - y; facing column 0, x - hit_x.
        {START, START, 0, 983040, 556686, 425984, 33},
        {START, START, 270, 557427, 983040, 425984, 33},
        {START, START, 180, 65536, 557484, 491520, 29},
        {90112, 90112, 33, 207240, 65536, 111617, 127},
    };
    for (const Case& c : cases) {
        const Fixed d = view_distance(RayHit{1, c.hit_x, c.hit_y}, c.eye_x, c.eye_y, sin_table[c.heading],
                                      cos_table[c.heading]);
        EXPECT_EQ(d, c.distance) << "heading " << c.heading << " hit " << c.hit_x << ", " << c.hit_y;
        EXPECT_EQ(wall_height(d), c.height) << "heading " << c.heading << " hit " << c.hit_x << ", " << c.hit_y;
    }
}

// At heading 90 the distance is exactly y - hit_y, so the heights of the start view follow
// from the hits.
TEST(WallHeight, FollowsTheDistanceAndTheThresholds)
{
    struct Case {
        Fixed distance;
        int height;
    };
    const Case cases[] = {
        {98304, 145},  {491520, 29},  // the start view's walls, 1.5 and 7.5 cells away
        {71434, 200},  {71435, 199},  {71793, 199}, {71794, 198}, {72155, 198}, {72156, 197},
        {18000, 200},  {65536, 200},  {1271001, 11},
        // Nearer than any the player can stand: full height, never a division by zero or a
        // quotient that wraps in 16 bits.
        {219, 200},    {218, 200},    {1, 200},     {0, 200},     {-1, 200},    {-65536, 200},
    };
    for (const Case& c : cases) EXPECT_EQ(wall_height(c.distance), c.height) << c.distance;
}


}  // namespace
