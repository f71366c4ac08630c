// The frame the X server shows for the start view, column by column.
#include <gtest/gtest.h>

#include "dummy_video.h"
#include "start_view.h"
#include "window_harness.h"

namespace {

using harness::Milliseconds;

TEST(WindowView, ShowsTheStartView)
{
    const Frame expected = view_frame_alone(PLAYER_START);
    ASSERT_TRUE(is_start_view(expected));

    harness::XServer server;
    harness::Program program(server);
    ASSERT_NE(program.wait_for_window(), 0u);
    const Frame shown = harness::wait_for_frame(program, expected, Milliseconds{5000});
    EXPECT_TRUE(is_start_view(shown));
    EXPECT_TRUE(harness::closes_cleanly(program));
}

}  // namespace
