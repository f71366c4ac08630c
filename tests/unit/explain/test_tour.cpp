// Each stop of the tour shows its idea, checked against the program at that moment: a stop
// whose moment stops showing it fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "explain/frame_steps.h"
#include "explain/ray_inspection.h"
#include "explain/tour.h"
#include "view/projection.h"
#include "world/motion.h"

namespace {

const std::array<TourStop, TOUR_STOPS> STOPS = tour_stops();

// By a plain pointer, so that no temporary is made for the name a reference is returned beside.
const TourStop& stop(const char* name)
{
    for (const TourStop& s : STOPS)
        if (std::string(name) == s.name) return s;
    ADD_FAILURE() << "no stop " << name;
    return STOPS[0];
}

TEST(Tour, EightStopsEachAFreePlaceAndAPartOfThePage)
{
    std::set<std::string> names;
    for (const TourStop& s : STOPS) {
        names.insert(s.name);
        EXPECT_TRUE(position_is_free(s.input.before.player.x, s.input.before.player.y)) << s.name;
        EXPECT_TRUE(is_turn_remainder(s.input.before.remainder)) << s.name;
        EXPECT_GE(s.column, 0);
        EXPECT_LT(s.column, VIEW_COLUMNS);
        EXPECT_TRUE(std::set<std::string>({"plan", "closeup", "steps", "chart"}).count(s.part)) << s.name;
    }
    EXPECT_EQ(names.size(), 8u);
}

// One ray a column, from 36 degrees left of the heading to 36 right.
TEST(Tour, TheRaysSpanSeventyTwoDegrees)
{
    const TourStop& s = stop("rays");
    EXPECT_EQ(column_ray_angle(0, s.input.before.player.heading), 10 * s.input.before.player.heading + 360);
    EXPECT_EQ(column_ray_angle(VIEW_COLUMNS - 1, s.input.before.player.heading), 10 * s.input.before.player.heading - 360);
    EXPECT_EQ(s.column, 0);
}

// The grid walk's ray crosses vertical and horizontal lines in turn: both kinds, and back again.
TEST(Tour, TheGridWalksRayAlternates)
{
    const TourStop& s = stop("grid_walk");
    const RayInspection in = inspect_ray(s.input.before.player, s.column);
    int changes = 0;
    for (int i = 1; i < in.examined; ++i)
        changes += in.cells[static_cast<std::size_t>(i)].crossing.vertical != in.cells[static_cast<std::size_t>(i - 1)].crossing.vertical;
    EXPECT_GE(changes, 2) << "column " << s.column;
}

// Of the start view's columns whose rays change the kind of their crossings most often, the
// stop looks at the leftmost: the one its words are written for.
TEST(Tour, TheGridWalkLooksAtTheLeftmostOfTheMostAlternatingColumns)
{
    const auto alternations = [](int column) {
        const RayInspection in = inspect_ray(PLAYER_START, column);
        int changes = 0;
        for (int i = 1; i < in.examined; ++i)
            changes += in.cells[static_cast<std::size_t>(i)].crossing.vertical !=
                       in.cells[static_cast<std::size_t>(i - 1)].crossing.vertical;
        return changes;
    };
    int most = -1, leftmost = -1, ties = 0;
    for (int column = 0; column < VIEW_COLUMNS; ++column) {
        const int changes = alternations(column);
        if (changes > most) {
            most = changes;
            leftmost = column;
            ties = 0;
        }
        ties += changes == most;
    }
    EXPECT_GT(ties, 1) << "the start view has no tie for the most alternations, so this case tests no choice";
    EXPECT_EQ(stop("grid_walk").column, leftmost)
        << "the grid walk stop inspects another column than the leftmost of those that alternate most (" << most << " times)";
}

// The corner's ray reaches a grid corner exactly, and the tie rule decides the cell: moving
// towards smaller rows the column walk's cell is examined first, in the row below the line.
TEST(Tour, TheCornersRayMeetsAGridCornerAndTheTieRuleDecides)
{
    const TourStop& s = stop("corner");
    const RayInspection in = inspect_ray(s.input.before.player, s.column);
    int at = -1;
    for (int i = 0; i < in.examined && at < 0; ++i) {
        const Crossing& c = in.cells[static_cast<std::size_t>(i)].crossing;
        if (c.vertical && c.x % FIXED_ONE == 0 && c.y % FIXED_ONE == 0) at = i;
    }
    ASSERT_GE(at, 0) << "no crossing on a grid corner from " << s.input.before.player.x << " column " << s.column;
    const ExaminedCell& cell = in.cells[static_cast<std::size_t>(at)];
    const double radians = (in.view.angle / 10.0 + 0.05) * std::numbers::pi / 180.0;
    ASSERT_GT(std::sin(radians), 0) << "the stop's ray should move towards smaller rows";
    EXPECT_EQ(cell.row, cell.crossing.y / FIXED_ONE) << "the floor rule: the row below the line";
    if (at > 0) {
        const Crossing& before = in.cells[static_cast<std::size_t>(at - 1)].crossing;
        EXPECT_FALSE(!before.vertical && before.x == cell.crossing.x && before.y == cell.crossing.y)
            << "the row walk's cell at the corner came first";
    }
}

// Along the view direction, not the ray: at the edge column the ray is longer by the column's
// angle, and the flat wall faced squarely has one height across the view.
TEST(Tour, TheViewDistanceIsTheRaysTimesTheColumnsCosine)
{
    const TourStop& s = stop("view_distance");
    const ViewColumns columns = view_columns(s.input.before.player);
    const ViewColumn& edge = columns[static_cast<std::size_t>(s.column)];
    const double along_ray = std::hypot(edge.hit.hit_x - s.input.before.player.x, edge.hit.hit_y - s.input.before.player.y);
    const double offset = column_angle_table[s.column] / 10.0 * std::numbers::pi / 180.0;
    // The column's angle is whole tenths of a degree: its cosine is good to a thousandth.
    EXPECT_NEAR(edge.distance, along_ray * std::cos(offset), 0.002 * edge.distance);
    EXPECT_GT(along_ray - edge.distance, 0.15 * edge.distance) << "the two distances hardly differ";
    for (const ViewColumn& c : columns) EXPECT_NEAR(c.height, edge.height, 1) << "the wall is not flat";
}

// So near that the height, undivided, would pass the screen: it is held at the cap.
TEST(Tour, TheCapHoldsANearWall)
{
    const TourStop& s = stop("cap");
    const ViewColumn c = view_columns(s.input.before.player)[static_cast<std::size_t>(s.column)];
    EXPECT_GT(WALL_SCALE / c.distance, MAX_WALL_HEIGHT);
    EXPECT_EQ(c.height, MAX_WALL_HEIGHT);
}

// 1.75 degrees asked, a whole degree turned, the rest carried.
TEST(Tour, TheTurnCarriesItsRemainder)
{
    const TourStop& s = stop("turn");
    const FrameSteps f = explain_frame(s.input);
    EXPECT_EQ(s.input.keys.turn_left, 1);
    EXPECT_EQ(f.turned.heading, (s.input.before.player.heading + 1) % 360);
    EXPECT_NE(f.remainder_turned, 0) << "nothing was carried";
    EXPECT_EQ(20 * (f.turned.heading - s.input.before.player.heading) - (f.remainder_turned - s.input.before.remainder), TURN_STEP);
}

// Up at a slant into a wall: the step along one axis alone; then in the corner, none.
TEST(Tour, TheSlideTakesOneAxisAndTheCornerNone)
{
    const TourStop& slide = stop("slide");
    const FrameSteps f = explain_frame(slide.input);
    ASSERT_EQ(slide.input.keys.forward, 1);
    EXPECT_EQ(f.forward.result.taken, StepTry::x_alone);
    EXPECT_NE(f.forward.to_x, f.forward.from_x);
    EXPECT_EQ(f.forward.to_y, f.forward.from_y);
    const TourStop& stuck = stop("stuck");
    const FrameSteps g = explain_frame(stuck.input);
    EXPECT_EQ(g.forward.result.taken, StepTry::none);
    EXPECT_EQ(g.after.x, stuck.input.before.player.x);
    EXPECT_EQ(g.after.y, stuck.input.before.player.y);
}

}  // namespace

// The search taken a piece at a time finds the stops it finds whole, whatever the pieces, and
// says it is done only once it has them.
TEST(TourSearch, InPiecesFindsTheStopsFoundWhole)
{
    for (const int places : {1, 2, 7, 1000}) {
        TourSearch search;
        int pieces = 1;
        while (!search.search(places)) ++pieces;
        EXPECT_TRUE(search.search(places)) << "done stays done";
        if (places == 1) {
            EXPECT_GT(pieces, 2) << "the corner's search took one piece of one place";
        }
        const std::array<TourStop, TOUR_STOPS>& found = search.stops();
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_STREQ(found[i].name, STOPS[i].name) << places;
            EXPECT_EQ(found[i].input.before, STOPS[i].input.before) << found[i].name << ", " << places << " a piece";
            EXPECT_EQ(found[i].column, STOPS[i].column) << found[i].name << ", " << places << " a piece";
        }
    }
}
