// The lenses, each against something worked out apart from it: the ray's length in double, a
// plain double-precision grid walk of the test's own, the program's walk wherever no corner is
// met, and the motion's own refusal of a full step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <random>
#include <span>
#include <vector>

#include "explain/float_view.h"
#include "explain/lens.h"
#include "explain/tour.h"
#include "walks/walk.h"
#include "walks/walk_timeline.h"
#include "view/cast_ray.h"
#include "view/view_columns.h"
#include "world/motion.h"

namespace {

// Random moments where the player may stand, every key set among them.
std::vector<FrameInput> random_moments(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<Fixed> coordinate(FIXED_ONE + COLLISION_RADIUS, 15 * FIXED_ONE - COLLISION_RADIUS - 1);
    std::vector<FrameInput> out;
    while (static_cast<int>(out.size()) < count) {
        const Player at{coordinate(random), coordinate(random), static_cast<std::int16_t>(random() % 360)};
        if (!position_is_free(at.x, at.y)) continue;
        const unsigned bits = random() % 16;
        const ControlState keys{.turn_left = static_cast<std::uint8_t>(bits & 1), .turn_right = static_cast<std::uint8_t>(bits >> 1 & 1),
                                .forward = static_cast<std::uint8_t>(bits >> 2 & 1), .backward = static_cast<std::uint8_t>(bits >> 3 & 1)};
        out.push_back({{at, static_cast<std::int16_t>(5 * (static_cast<int>(random() % 7) - 3))}, keys});
    }
    return out;
}

Player after(const FrameInput& m)
{
    Player p = m.before.player;
    std::int16_t r = m.before.remainder;
    move_player(p, r, m.keys);  // the motion itself, apart from the lenses' own use of it
    return p;
}

// The height from the ray's length worked out in double, rounded to 16.16.
TEST(RayLengthLens, IsTheHeightOfTheRaysOwnLength)
{
    for (const FrameInput& m : random_moments(200, 41)) {
        const Player eye = after(m);
        const ViewColumns program = view_columns(eye);
        const auto lens = lens_columns(Lens::ray_length, m);
        for (int c = 0; c < VIEW_COLUMNS; ++c) {
            const ViewColumn& p = program[static_cast<std::size_t>(c)];
            const double length = std::hypot(double(p.hit.hit_x - eye.x), double(p.hit.hit_y - eye.y));
            ASSERT_EQ(lens[static_cast<std::size_t>(c)].height, wall_height(static_cast<Fixed>(std::lround(length))))
                << "column " << c;
            ASSERT_EQ(lens[static_cast<std::size_t>(c)].code, p.hit.cell);
        }
    }
}

// Facing a flat wall squarely (the tour's fourth stop), the walls bow under the ray's length:
// the middle columns are as the program draws them, the edges the lowest.
TEST(RayLengthLens, BowsAFlatWallMostAtTheEdges)
{
    const TourStop flat = tour_stops()[3];
    const LensComparison seen = compare_lens(Lens::ray_length, flat.input);
    const auto& lens = seen.lens;
    EXPECT_EQ(lens[159].height, seen.program[159].height);
    EXPECT_EQ(lens[160].height, seen.program[160].height);
    for (int c = 1; c < VIEW_COLUMNS / 2; ++c)
        EXPECT_LE(lens[static_cast<std::size_t>(c - 1)].height, lens[static_cast<std::size_t>(c)].height) << c;
    EXPECT_LT(lens[0].height, seen.program[0].height);
    ASSERT_GT(seen.differences.size(), 250u);
    EXPECT_NE(seen.differences.front().why.find("degrees off the heading"), std::string::npos);
}

// A plain double-precision walk of the test's own: along the ray by the parameter of the next
// vertical and the next horizontal line, whichever is nearer.
struct PlainHit {
    int row, column, code;
    double distance;
};

PlainHit plain_double_walk(const Player& eye, int column)
{
    const double degrees = column_ray_angle(column, eye.heading) / 10.0 + 0.05;
    const double dx = std::cos(degrees * M_PI / 180), dy = -std::sin(degrees * M_PI / 180);
    const double x = eye.x / 65536.0, y = eye.y / 65536.0;
    int cx = static_cast<int>(x), cy = static_cast<int>(y);
    for (;;) {
        const double tx = dx > 0 ? (cx + 1 - x) / dx : (cx - x) / dx;
        const double ty = dy > 0 ? (cy + 1 - y) / dy : (cy - y) / dy;
        double t;
        if (tx < ty) {
            t = tx;
            cx += dx > 0 ? 1 : -1;
        } else {
            t = ty;
            cy += dy > 0 ? 1 : -1;
        }
        const int code = world_map[cy * MAP_SIZE + cx];
        if (code != 0) return {cy, cx, code, t * std::cos((degrees - eye.heading) * M_PI / 180)};
    }
}

TEST(FloatingPointLens, IsAPlainDoubleWalk)
{
    int columns = 0;
    for (const FrameInput& m : random_moments(200, 42)) {
        const Player eye = after(m);
        const auto lens = lens_columns(Lens::floating_point, m);
        for (int c = 0; c < VIEW_COLUMNS; ++c, ++columns) {
            const PlainHit plain = plain_double_walk(eye, c);
            const LensColumn& l = lens[static_cast<std::size_t>(c)];
            ASSERT_EQ((std::pair{l.row, l.column}), (std::pair{plain.row, plain.column})) << "column " << c;
            ASSERT_NEAR(l.distance, plain.distance, 1e-9) << "column " << c;
        }
    }
    EXPECT_EQ(columns, 200 * VIEW_COLUMNS);
    // At the start the program's 16.16 and double precision draw the same frame, and it says so.
    const LensComparison start = compare_lens(Lens::floating_point, {START_STATE, {}});
    EXPECT_TRUE(start.differences.empty());
    EXPECT_NE(start.summary.find("makes no difference"), std::string::npos);
}

// The rays kept for each heading are those made afresh for it, bit for bit.
TEST(FloatingPointLens, KeepsEveryHeadingsRaysAsMadeAfresh)
{
    for (int heading = 0; heading < 360; ++heading) {
        const std::vector<DdaRay> fresh = float_rays(Player{PLAYER_START.x, PLAYER_START.y, static_cast<std::int16_t>(heading)});
        const std::span<const DdaRay> kept = float_rays_at(heading);
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t c = 0; c < fresh.size(); ++c) {
            ASSERT_EQ(std::memcmp(&kept[c], &fresh[c], sizeof(DdaRay)), 0) << "heading " << heading << ", column " << c;
        }
        EXPECT_EQ(float_rays_at(heading).data(), kept.data()) << "made again for heading " << heading;
    }
}

// Whether the program's walk of a ray crosses a grid line exactly at a grid corner: where
// geometry and the program's tie part, and nowhere else.
bool meets_a_corner(const Player& eye, std::int16_t angle)
{
    bool met = false;
    grid_walk(eye.x, eye.y, angle, [&](std::int64_t row_start, std::int64_t column, const Crossing& c) {
        met = met || (place_in_cell(c.x) == 0 && place_in_cell(c.y) == 0);
        return world_map[row_start + column];
    });
    return met;
}

// Wherever a ray's walk meets no exact grid corner the corner lens is the program's walk, and
// at the tour's corner stop it closes the crack: column 29 meets the wall at the corner.
TEST(CornersLens, IsTheProgramsWalkButAtExactCorners)
{
    int corners = 0;
    for (const FrameInput& m : random_moments(300, 43)) {
        const Player eye = after(m);
        const ViewColumns program = view_columns(eye);
        const auto lens = lens_columns(Lens::corners, m);
        for (int c = 0; c < VIEW_COLUMNS; ++c) {
            const ViewColumn& p = program[static_cast<std::size_t>(c)];
            if (meets_a_corner(eye, p.angle)) {
                ++corners;
                continue;
            }
            const LensColumn& l = lens[static_cast<std::size_t>(c)];
            ASSERT_EQ((std::tuple{l.code, l.height, l.top, l.bottom}), (std::tuple{int{p.hit.cell}, int{p.height}, p.top, p.bottom}))
                << "column " << c;
        }
    }
    const TourStop stop = tour_stops()[2];
    const LensComparison seen = compare_lens(Lens::corners, stop.input);
    ASSERT_EQ(seen.differences.size(), 1u);
    const LensDifference& crack = seen.differences.front();
    EXPECT_EQ(crack.column, stop.column);
    EXPECT_GT(crack.program.distance, 6.0) << "the program's ray no longer slips past the corner";
    EXPECT_LT(crack.lens.distance, 2.0);
    EXPECT_NEAR(crack.lens.distance, seen.program[static_cast<std::size_t>(stop.column - 1)].distance, 0.1)
        << "the lens's ray does not meet the wall its neighbours meet";
    EXPECT_NE(crack.why.find("grid corner (7.0000, 8.0000)"), std::string::npos) << crack.why;
}

// With Up held at a slant into a wall, the no-slide path stops where the full step is first
// refused, and stays there; the program slides on.
TEST(NoSlideLens, StopsWhereTheFullStepIsFirstRefused)
{
    const Player slant{PLAYER_START.x, FIXED_ONE * 9 / 2, 120};
    const std::vector<Player> path = lens_paths({{slant, 0}, {.forward = 1}}, 300).no_slide;
    const Player refused_at = walk_up_until(slant, StepTry::x_alone);
    EXPECT_EQ((std::pair{path.back().x, path.back().y}), (std::pair{refused_at.x, refused_at.y}));
    long moving = 0;
    while (moving < static_cast<long>(path.size()) && !(path[static_cast<std::size_t>(moving)].x == refused_at.x &&
                                                        path[static_cast<std::size_t>(moving)].y == refused_at.y))
        ++moving;
    for (std::size_t k = static_cast<std::size_t>(moving); k < path.size(); ++k)
        EXPECT_EQ((std::pair{path[k].x, path[k].y}), (std::pair{refused_at.x, refused_at.y})) << "frame " << k + 1;
}

// A moment of a committed walk: the state after frame - 1 and frame's keys, as the walk tool's
// --lens line for that frame counts it.
FrameInput walk_moment(const std::string& path, long frame)
{
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Walk walk;
    WalkError error;
    EXPECT_TRUE(parse_walk(text, walk, error)) << path << ": " << error.what;
    const WalkTimeline timeline(walk);
    return {timeline.state_after(frame - 1), timeline.keys_of(frame)};
}

FrameInput stop_moment(int n)
{
    const TourStop stop = tour_stops()[static_cast<std::size_t>(n - 1)];
    return stop.input;
}

// Moments where each lens differs, and one where it does not, found by the walk tool's --lens
// over the committed walks and the tour's stops: the columns that differ (how many, the first
// and the last) and the most rows a span moved by.
struct PinnedMoment {
    const char* name;
    Lens lens;
    FrameInput (*moment)();
    int columns, first, last, rows;
};

const PinnedMoment PINNED[] = {
    {"the corner crack, frame 3 of Up from the start", Lens::corners,
     [] { return walk_moment(WALKS_FOLDER "/corners.txt", 3); }, 1, 72, 72, 72},
    {"the tour's corner stop", Lens::corners, [] { return stop_moment(3); }, 1, 29, 29, 47},
    {"the frame before the crack", Lens::corners, [] { return walk_moment(WALKS_FOLDER "/corners.txt", 2); }, 0, -1, -1, 0},
    {"floating point closes the crack too, frame 3 of the README's walk", Lens::floating_point,
     [] { return walk_moment(DOCS_FOLDER "/walk.txt", 3); }, 1, 72, 72, 72},
    {"floating point parts by a row away from any corner, frame 68", Lens::floating_point,
     [] { return walk_moment(DOCS_FOLDER "/walk.txt", 68); }, 2, 8, 86, 1},
    {"floating point at the start", Lens::floating_point, [] { return FrameInput{START_STATE, {}}; }, 0, -1, -1, 0},
    {"no slide past the convex corner, frame 20", Lens::no_slide,
     [] { return walk_moment(WALKS_FOLDER "/convex-corner.txt", 20); }, 32, 121, 319, 68},
    {"no slide where the full step is free, frame 19", Lens::no_slide,
     [] { return walk_moment(WALKS_FOLDER "/convex-corner.txt", 19); }, 0, -1, -1, 0},
    {"the ray's length at the start", Lens::ray_length, [] { return FrameInput{START_STATE, {}}; }, 289, 0, 319, 14},
};

class PinnedLens : public ::testing::TestWithParam<PinnedMoment> {};

// The comparison finds the pinned columns, and the walk tool's count is the comparison's.
TEST_P(PinnedLens, DiffersWhereTheToolFoundIt)
{
    const PinnedMoment& pin = GetParam();
    const FrameInput moment = pin.moment();
    const LensComparison seen = compare_lens(pin.lens, moment);
    ASSERT_EQ(static_cast<int>(seen.differences.size()), pin.columns) << pin.name;
    if (pin.columns > 0) {
        EXPECT_EQ(seen.differences.front().column, pin.first) << pin.name;
        EXPECT_EQ(seen.differences.back().column, pin.last) << pin.name;
        EXPECT_FALSE(seen.differences.front().why.empty()) << pin.name;
    }
    EXPECT_EQ(seen.rows, pin.rows) << pin.name;
    const LensCount count = count_lens(pin.lens, moment);
    EXPECT_EQ((std::pair{count.columns, count.rows}), (std::pair{pin.columns, pin.rows})) << pin.name;
}

// Each case named by the lens and its place in the table.
INSTANTIATE_TEST_SUITE_P(Moments, PinnedLens, ::testing::ValuesIn(PINNED),
                         [](const ::testing::TestParamInfo<PinnedMoment>& info) {
                             return std::string(LENSES[static_cast<int>(info.param.lens)].name) + "_" +
                                    std::to_string(info.index);
                         });

}  // namespace
