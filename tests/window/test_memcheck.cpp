// The real program under valgrind's memcheck for a few hundred frames of walking and turning,
// then closed: no invalid access, no use of undefined values and no leak in its own code.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "window_harness.h"

namespace {

using harness::Milliseconds;

TEST(Memcheck, ShortRunIsClean)
{
    harness::XServer server;
    // Memcheck's report goes to a file of its own, so that the program's standard error is
    // the program's: a normal run leaves it empty.
    const std::filesystem::path report =
        std::filesystem::temp_directory_path() / ("raymaze-memcheck-" + std::to_string(getpid()) + ".log");
    // SDL2's GL renderer runs the window through a JIT-compiled software rasteriser, which
    // memcheck slows to seconds a frame; its plain software renderer shows the same frames.
    harness::Program program(server, {}, {{"SDL_RENDER_DRIVER", "software"}},
                             {"valgrind", "--log-file=" + report.string(), "--error-exitcode=99", "--leak-check=full",
                              "--errors-for-leak-kinds=definite,indirect", "--keep-debuginfo=yes",
                              "--num-callers=40", "--suppressions=" VALGRIND_SUPPRESSIONS});
    ASSERT_NE(program.wait_for_window(Milliseconds{60000}), 0u);
    // Under memcheck a frame takes a few tens of milliseconds: these holds walk and turn the
    // player over a few hundred frames.
    const unsigned long keys[] = {XK_Up, XK_Left, XK_Up, XK_Right, XK_Down};
    for (unsigned long key : keys) {
        program.press(key);
        std::this_thread::sleep_for(Milliseconds{1500});
        program.release(key);
    }
    const ::testing::AssertionResult closed = harness::closes_cleanly(program, Milliseconds{60000});
    std::ostringstream said;
    said << std::ifstream(report).rdbuf();
    std::filesystem::remove(report);
    EXPECT_TRUE(closed) << "memcheck's report:\n" << said.str();
}

}  // namespace
