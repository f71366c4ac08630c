// The real program in a real window: start-up, its failures to start, its two questions, and
// closing.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <signal.h>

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
    EXPECT_EQ(program.window_title(), "raymaze");
    std::this_thread::sleep_for(Milliseconds{1500});
    EXPECT_TRUE(program.running());
    EXPECT_TRUE(harness::closes_cleanly(program));
}

struct StartCase {
    const char* name;
    harness::Environment environment;
    std::string output;  // the start of its one line on standard output
};

void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowAppCannotStart : public WindowApp, public ::testing::WithParamInterface<StartCase> {};

// Where SDL cannot open a window the program says so in one line and ends with status 1; it
// neither runs where nobody sees it nor takes over the terminal.
TEST_P(WindowAppCannotStart, SaysWhyAndEnds)
{
    server().watch_windows();
    harness::Environment environment{{"WAYLAND_DISPLAY", std::nullopt}};
    environment.insert(environment.end(), GetParam().environment.begin(), GetParam().environment.end());
    Program program(server(), {}, environment);
    const auto exit = program.wait_for_exit();
    ASSERT_TRUE(exit.has_value()) << "still running with nothing to show";
    EXPECT_EQ(exit->status, 1);
    const std::string& prefix = GetParam().output;
    ASSERT_EQ(exit->output.rfind(prefix, 0), 0u) << exit->output << exit->errors;
    // One line, and a reason in it.
    EXPECT_EQ(exit->output.find('\n'), exit->output.size() - 1) << exit->output;
    EXPECT_GT(exit->output.size(), prefix.size() + 1) << exit->output;
    EXPECT_EQ(server().windows_created(), 0);
}

// No X server listens on this display: the harness's servers take the lowest free numbers.
const std::string NO_SERVER = ":4093";
const std::string NO_DISPLAY = "Unable to init SDL: no display";
const std::string INIT_FAILED = "Unable to init SDL: ";

INSTANTIATE_TEST_SUITE_P(
    , WindowAppCannotStart,
    ::testing::Values(
        StartCase{"NoSuchDriver", {{"SDL_VIDEODRIVER", "no-such-driver"}}, INIT_FAILED},
        StartCase{"NoDisplayWithTerm", {{"DISPLAY", std::nullopt}, {"TERM", "xterm"}}, NO_DISPLAY},
        StartCase{"NoDisplayNoTerm", {{"DISPLAY", std::nullopt}, {"TERM", std::nullopt}}, NO_DISPLAY},
        StartCase{"EmptyDisplay", {{"DISPLAY", ""}, {"TERM", "xterm"}}, NO_DISPLAY},
        StartCase{"NoServerWithTerm", {{"DISPLAY", NO_SERVER}, {"TERM", "xterm"}}, INIT_FAILED},
        StartCase{"NoServerNoTerm", {{"DISPLAY", NO_SERVER}, {"TERM", std::nullopt}}, INIT_FAILED}),
    [](const auto& info) { return info.param.name; });

// A driver the user names is the user's choice, even one that shows nothing.
TEST_F(WindowApp, RunsOnADriverTheUserNames)
{
    Program program(server(), {}, {{"DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "dummy"}});
    std::this_thread::sleep_for(Milliseconds{1000});
    EXPECT_TRUE(program.running());
    kill(program.pid(), SIGTERM);
    const auto exit = program.wait_for_exit();
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->output, "");
}

struct QuestionCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string output;  // the start of standard output
    std::string errors;  // the start of standard error
};

void PrintTo(const QuestionCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowAppAnswers : public WindowApp, public ::testing::WithParamInterface<QuestionCase> {};

// --help and --version are answered without a window; anything else on the command line is
// refused in one line that points to --help, its bytes shown escaped, also without one.
TEST_P(WindowAppAnswers, WithoutAWindow)
{
    const QuestionCase& c = GetParam();
    server().watch_windows();
    Program program(server(), c.arguments);
    const auto exit = program.wait_for_exit();
    ASSERT_TRUE(exit.has_value()) << "still running";
    EXPECT_EQ(exit->status, c.status);
    EXPECT_EQ(exit->output.rfind(c.output, 0), 0u) << exit->output;
    EXPECT_EQ(exit->output.empty(), c.output.empty()) << exit->output;
    EXPECT_EQ(exit->errors, c.errors);
    EXPECT_EQ(server().windows_created(), 0);
}

const std::string USAGE = "Usage: raymaze [--help | --version]\n";

INSTANTIATE_TEST_SUITE_P(
    , WindowAppAnswers,
    ::testing::Values(QuestionCase{"Help", {"--help"}, 0, USAGE, ""},
                      QuestionCase{"Version", {"--version"}, 0, "raymaze " RAYMAZE_VERSION "\n", ""},
                      QuestionCase{"ShortOption", {"-v"}, 2, "", "raymaze: unknown argument '-v'; see raymaze --help\n"},
                      QuestionCase{"Word", {"map.txt"}, 2, "", "raymaze: unknown argument 'map.txt'; see raymaze --help\n"},
                      QuestionCase{"Empty", {""}, 2, "", "raymaze: unknown argument ''; see raymaze --help\n"},
                      QuestionCase{"Unprintable", {"--\x1b[2J\xff"}, 2, "",
                                   "raymaze: unknown argument '--\\x1b[2J\\xff'; see raymaze --help\n"},
                      QuestionCase{"TwoQuestions", {"--help", "--version"}, 2, "",
                                   "raymaze: takes at most one argument, not 2; see raymaze --help\n"}),
    [](const auto& info) { return info.param.name; });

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
    std::vector<unsigned long> keys;  // tapped one after another, each held a while
};

void PrintTo(const KeysCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowAppIgnores : public WindowApp, public ::testing::WithParamInterface<KeysCase> {};

// No key ends the run, and a run left alone keeps showing the start view.
TEST_P(WindowAppIgnores, Keys)
{
    Program reference(server());
    ASSERT_NE(reference.wait_for_window(), 0u);
    std::this_thread::sleep_for(Milliseconds{300});
    const harness::Frame expected = reference.grab();
    ASSERT_TRUE(harness::closes_cleanly(reference));

    Program program(server());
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
    ::testing::Values(KeysCase{"NoKeys", {}},
                      KeysCase{"EscapeAndLetters", {XK_Escape, XK_q, XK_Q, XK_x}},
                      KeysCase{"OtherKeys", {XK_Return, XK_space, XK_F4, XK_Control_L, XK_w}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
