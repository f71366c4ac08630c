// Walking and turning driven by real key presses, judged by the frames shown.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <thread>

#include "dummy_video.h"
#include "suite_fixture.h"
#include "window_harness.h"
#include "player_states.h"

namespace {

using harness::Milliseconds;

// SDL's dummy video draws the expected views; the program runs on the test's own X server.
class WindowMotion : public SuiteFixture<DummyVideo> {
protected:
    void SetUp() override { ASSERT_NE(program_.wait_for_window(), 0u); }
    void TearDown() override { EXPECT_TRUE(harness::closes_cleanly(program_)); }

    // Holds a key until the shown frame is the expected one, then a while longer to see
    // that the player has stopped there.
    ::testing::AssertionResult hold_until(unsigned long key, const Frame& expected)
    {
        program_.press(key);
        const Frame reached = harness::wait_for_frame(program_, expected, Milliseconds{10000});
        std::this_thread::sleep_for(Milliseconds{500});
        const Frame later = program_.grab();
        program_.release(key);
        if (reached != expected) return ::testing::AssertionFailure() << "the expected frame never showed";
        if (later != expected) return ::testing::AssertionFailure() << "the player did not stop there";
        return ::testing::AssertionSuccess();
    }

    // The heading in first..last whose view from the start position is the frame shown.
    int heading_shown(int first, int last)
    {
        const Frame shown = program_.grab();
        for (int heading = first; heading <= last; ++heading)
            if (view_frame({PLAYER_START.x, PLAYER_START.y, static_cast<std::int16_t>(heading)}) == shown) return heading;
        return -1;
    }

    harness::XServer server_;
    harness::Program program_{server_};
};


// Up walks through the northern opening to the outer wall; Down then walks back through
// both openings of the inner ring to the southern wall.
TEST_F(WindowMotion, UpThenDownWalkToTheWallsAndStop)
{
    EXPECT_TRUE(hold_until(XK_Up, view_frame(AT_NORTH_WALL)));
    EXPECT_TRUE(hold_until(XK_Down, view_frame(AT_SOUTH_WALL)));
}

TEST_F(WindowMotion, LeftAndRightTurnToTheirSides)
{
    program_.press(XK_Left);
    std::this_thread::sleep_for(Milliseconds{300});
    program_.release(XK_Left);
    std::this_thread::sleep_for(Milliseconds{200});
    const int left = heading_shown(91, 180);
    EXPECT_GT(left, 90) << "Left did not turn the view towards greater headings";

    program_.press(XK_Right);
    std::this_thread::sleep_for(Milliseconds{600});
    program_.release(XK_Right);
    std::this_thread::sleep_for(Milliseconds{200});
    const int right = heading_shown(0, left - 1);
    EXPECT_GE(right, 0) << "Right did not turn the view back towards smaller headings";
}

}  // namespace
