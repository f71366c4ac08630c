// The SDL calls the real program makes, in order, as a preloaded recorder sees them: start-up,
// every frame, the frame that sees the close request, and the failures of start-up.
#include <SDL.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "player_states.h"
#include "render/screen.h"
#include "view/view_columns.h"
#include "window_harness.h"

namespace {

using harness::Milliseconds;
using Lines = std::vector<std::string>;

// A log file of the test's own, removed at the end.
class CallLog {
public:
    CallLog()
        : path_(std::filesystem::temp_directory_path() /
                ("raymaze-sdl-calls-" + std::to_string(getpid()) + "-" + std::to_string(next_++)))
    {
        std::filesystem::remove(path_);
    }
    ~CallLog() { std::filesystem::remove(path_); }
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;

    // The environment that makes the program record into this log.
    harness::Environment environment() const
    {
        return {{"LD_PRELOAD", harness::sdl_recorder_path()}, {"RAYMAZE_SDL_LOG", path_.string()}};
    }
    Lines lines() const
    {
        Lines lines;
        std::ifstream file(path_);
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

private:
    static inline int next_ = 0;
    std::filesystem::path path_;
};

std::string format(const char* pattern, unsigned a, unsigned b = 0)
{
    char text[80];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

const std::string INIT = format("SDL_Init 0x%x", SDL_INIT_EVERYTHING);
const std::string SET_MODE = format("SDL_SetVideoMode 320 200 %u 0x%x", SCREEN_DEPTH, VIDEO_FLAGS);

bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The letter the recorder writes for a wall colour.
char letter_of(const Colour& colour)
{
    if (colour == Colour{255, 0, 0}) return 'R';
    if (colour == Colour{0, 255, 0}) return 'G';
    if (colour == Colour{0, 0, 255}) return 'B';
    return '?';
}

std::string map_call(char letter)
{
    switch (letter) {
    case 'R': return "SDL_MapRGB screen 255 0 0";
    case 'G': return "SDL_MapRGB screen 0 255 0";
    case 'B': return "SDL_MapRGB screen 0 0 255";
    default: return std::string("(no wall colour '") + letter + "')";
    }
}

constexpr std::size_t FRAME_CALLS = 2 + SCREEN_WIDTH + 3;  // keys, poll, a map per column, present, clear, sleep

// The frame's calls as the program makes them: sample the keys and take one event; map each
// column's colour on the screen's format, left to right, in the colours the frame then
// presents on its horizon row; present the whole screen, clear it, sleep. Returns the
// column colours, one letter each.
::testing::AssertionResult is_frame(const Lines& log, std::size_t at, bool quit, std::string& colours)
{
    const auto line = [&](std::size_t i) { return at + i < log.size() ? log[at + i] : "(the end of the log)"; };
    const auto differs = [&](std::size_t i, const std::string& expected) {
        return ::testing::AssertionFailure() << "call " << at + i << " is '" << line(i) << "', not '" << expected << "'";
    };
    const std::string poll = quit ? "SDL_PollEvent quit" : "SDL_PollEvent";
    if (line(0) != "SDL_GetKeyState") return differs(0, "SDL_GetKeyState");
    if (line(1) != poll) return differs(1, poll);
    // SDL_UpdateRect screen 0 0 0 0 HASH COLOURS
    const std::size_t present = 2 + SCREEN_WIDTH;
    const std::string update = "SDL_UpdateRect screen 0 0 0 0 ";
    if (!starts_with(line(present), update)) return differs(present, update + "...");
    const std::string rest = line(present).substr(update.size());
    const std::size_t space = rest.find(' ');
    colours = space == std::string::npos ? "" : rest.substr(space + 1);
    if (colours.size() != SCREEN_WIDTH)
        return ::testing::AssertionFailure() << "the present at call " << at + present << " shows " << colours.size()
                                             << " column colours, not " << SCREEN_WIDTH;
    for (std::size_t column = 0; column < SCREEN_WIDTH; ++column)
        if (line(2 + column) != map_call(colours[column])) return differs(2 + column, map_call(colours[column]));
    if (line(present + 1) != "SDL_FillRect screen all 0x0") return differs(present + 1, "SDL_FillRect screen all 0x0");
    if (line(present + 2) != "SDL_Delay 10") return differs(present + 2, "SDL_Delay 10");
    return ::testing::AssertionSuccess();
}

// While Left is held the window is closed: every frame makes the same calls, the one that
// sees the close request among them, and only then does SDL quit.
TEST(SdlCalls, EveryFrameThenTheClosingFrameThenQuit)
{
    harness::XServer server;
    const CallLog log;
    harness::Program program(server, {}, log.environment());
    ASSERT_NE(program.wait_for_window(), 0u);
    // Every frame of a turn shows a new view, the closing frame's too if it still moves.
    program.press(XK_Left);
    std::this_thread::sleep_for(Milliseconds{300});
    EXPECT_TRUE(harness::closes_cleanly(program));
    program.release(XK_Left);

    const Lines calls = log.lines();
    const Lines start{INIT, SET_MODE, "SDL_WM_SetCaption raymaze raymaze", format("SDL_EventState %u %u", SDL_MOUSEMOTION, SDL_IGNORE),
                      format("SDL_EventState %u %u", SDL_MOUSEBUTTONDOWN, SDL_IGNORE),
                      format("SDL_EventState %u %u", SDL_MOUSEBUTTONUP, SDL_IGNORE)};
    ASSERT_GE(calls.size(), start.size() + 1);
    EXPECT_EQ(Lines(calls.begin(), calls.begin() + static_cast<long>(start.size())), start);
    EXPECT_EQ(calls.back(), "SDL_Quit");

    const std::size_t frame_calls = calls.size() - start.size() - 1;
    ASSERT_EQ(frame_calls % FRAME_CALLS, 0u) << "calls between start-up and SDL_Quit do not make whole frames";
    const std::size_t frames = frame_calls / FRAME_CALLS;
    ASSERT_GE(frames, 10u);
    std::string first_colours;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        std::string colours;
        ASSERT_TRUE(is_frame(calls, start.size() + frame * FRAME_CALLS, frame == frames - 1, colours)) << "frame " << frame;
        if (frame == 0) first_colours = colours;
    }

    // The first frame is the start view: its colours, column by column, are the start view's.
    std::string start_colours;
    for (const ViewColumn& column : view_columns(PLAYER_START)) start_colours += letter_of(column.colour);
    EXPECT_EQ(first_colours, start_colours);

    // The closing frame still turned the player: what it presented differs from the frame
    // before.
    const std::string last = calls[calls.size() - 4], before = calls[calls.size() - 4 - FRAME_CALLS];
    EXPECT_NE(last, before) << "the closing frame showed what the frame before it showed";
}

struct FailureCase {
    const char* name;
    harness::Environment environment;
    std::string output;  // the start of what it writes to standard output
    Lines calls;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class SdlCallsOnFailure : public ::testing::TestWithParam<FailureCase> {};

// A start-up that fails reports it, quits SDL and ends with status 1, without a frame.
TEST_P(SdlCallsOnFailure, ReportQuitAndEnd)
{
    const FailureCase& c = GetParam();
    harness::XServer server;
    const CallLog log;
    harness::Environment environment = log.environment();
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    harness::Program program(server, {}, environment);
    const auto exit = program.wait_for_exit();
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->status, 1);
    EXPECT_TRUE(starts_with(exit->output, c.output)) << exit->output;
    EXPECT_EQ(log.lines(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    , SdlCallsOnFailure,
    ::testing::Values(
        FailureCase{"InitFails", {{"SDL_VIDEODRIVER", "no-such-driver"}}, "Unable to init SDL: ", {INIT, "SDL_Quit"}},
        // Without a display SDL is not started at all.
        FailureCase{"NoDisplay", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}},
                    "Unable to init SDL: no display", {"SDL_Quit"}},
        FailureCase{"ModeRefused", {{"RAYMAZE_REFUSE_VIDEO_MODE", "1"}},
                    "Unable to set video: mode refused by the test\n", {INIT, SET_MODE, "SDL_Quit"}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
