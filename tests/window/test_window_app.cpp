// The real program in a real window: start-up, its failure to start SDL, and closing.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <thread>

#include "suite_fixture.h"
#include "window_harness.h"

namespace {

using harness::Milliseconds;
using harness::Program;
using harness::XServer;

class WindowApp : public SuiteFixture<XServer> {
protected:
    static XServer& server() { return suite(); }
};

TEST_F(WindowApp, OpensA320By200WindowThatStaysOpenAndClosesCleanly)
{
    Program program(server());
    ASSERT_NE(program.wait_for_window(), 0u);
    EXPECT_EQ(program.window_width(), 320);
    EXPECT_EQ(program.window_height(), 200);
    std::this_thread::sleep_for(Milliseconds{1500});
    EXPECT_TRUE(program.running());
    EXPECT_TRUE(harness::closes_cleanly(program));
}

TEST_F(WindowApp, ReportsAnSdlInitFailureWithoutOpeningAWindow)
{
    server().watch_windows();
    Program program(server(), {}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
    const auto exit = program.wait_for_exit();
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->status, 1);
    const std::string prefix = "Unable to init SDL: ";
    ASSERT_EQ(exit->output.rfind(prefix, 0), 0u) << exit->output;
    // One line, and SDL's reason in it.
    EXPECT_EQ(exit->output.find('\n'), exit->output.size() - 1) << exit->output;
    EXPECT_GT(exit->output.size(), prefix.size() + 1) << exit->output;
    EXPECT_EQ(server().windows_created(), 0);
}

// A pointer moving over the window reports far more often than the program takes events;
// the close request must still arrive at once, with the pointer still moving.
TEST_F(WindowApp, CloseArrivesThroughAFloodOfPointerMotion)
{
    Program program(server());
    ASSERT_NE(program.wait_for_window(), 0u);
    using Clock = std::chrono::steady_clock;
    int step = 0;
    const auto move = [&] {
        program.move_pointer(10 + step % 300, 10 + (step * 7) % 180);
        ++step;
        std::this_thread::sleep_for(Milliseconds{1});
    };
    for (const auto start = Clock::now(); Clock::now() - start < Milliseconds{1000};) move();
    program.request_close();
    const auto closed = Clock::now();
    while (program.running() && Clock::now() - closed < Milliseconds{1000}) move();
    const auto exit = program.wait_for_exit(Milliseconds{0});
    ASSERT_TRUE(exit.has_value()) << "the close request was not acted on within a second";
    EXPECT_EQ(exit->status, 0);
}

struct KeysCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<unsigned long> keys;  // tapped one after another, each held a while
};

void PrintTo(const KeysCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowAppIgnores : public WindowApp, public ::testing::WithParamInterface<KeysCase> {};

// Neither arguments nor keys other than the close request end the run, and arguments
// change nothing of what is shown.
TEST_P(WindowAppIgnores, ArgumentsAndKeys)
{
    Program reference(server());
    ASSERT_NE(reference.wait_for_window(), 0u);
    std::this_thread::sleep_for(Milliseconds{300});
    const harness::Frame expected = reference.grab();
    ASSERT_TRUE(harness::closes_cleanly(reference));

    Program program(server(), GetParam().arguments);
    ASSERT_NE(program.wait_for_window(), 0u);
    for (unsigned long key : GetParam().keys) {
        program.press(key);
        std::this_thread::sleep_for(Milliseconds{100});
        program.release(key);
        std::this_thread::sleep_for(Milliseconds{100});
    }
    std::this_thread::sleep_for(Milliseconds{300});
    EXPECT_TRUE(program.running());
    if (GetParam().keys.empty()) {
        EXPECT_TRUE(program.grab() == expected);
    }
    EXPECT_TRUE(harness::closes_cleanly(program));
}

INSTANTIATE_TEST_SUITE_P(
    , WindowAppIgnores,
    ::testing::Values(KeysCase{"Options", {"--help", "-v", "--quit"}, {}},
                      KeysCase{"Words", {"map.txt", "", "two words"}, {}},
                      KeysCase{"EscapeAndLetters", {}, {XK_Escape, XK_q, XK_Q, XK_x}},
                      KeysCase{"OtherKeys", {}, {XK_Return, XK_space, XK_F4, XK_Control_L, XK_w}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
