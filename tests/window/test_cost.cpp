// What the running program costs, under three set-ups of SDL: its share of a core, its
// threads, and the frames a second the X server shows, while Left is held so that every frame
// differs from the one before. The figures are printed; no timing is judged, but which
// libraries each set-up loads is: the program's own default must not present through GL.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "dummy_video.h"
#include "suite_fixture.h"
#include "window_harness.h"

namespace {

using Clock = std::chrono::steady_clock;
using harness::Milliseconds;

constexpr auto WARM_UP = std::chrono::seconds(2);
constexpr auto MEASURED = std::chrono::seconds(8);

// CPU time the process has used, user and system, in seconds; from /proc/PID/stat, whose
// fields 14 and 15 count clock ticks.
double cpu_seconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name, field 2, is in parentheses and may hold spaces: count from after it.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number)
        if (number >= 14) ticks += std::stol(field);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Whether the process has a library of that name mapped: libSDL2-2.0, as sdl12-compat brings
// it, or libGL, as SDL2's GL renderer brings it.
bool maps_library(pid_t pid, const std::string& name)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/" + name + ".so") != std::string::npos) return true;
    return false;
}

struct Setting {
    const char* name;
    harness::Environment environment;
    bool classic;  // run against the classic library unpacked at RAYMAZE_CLASSIC_SDL_LIBDIR
    bool gl;       // presents through GL
};

void PrintTo(const Setting& s, std::ostream* out)
{
    *out << s.name;
}

class Cost : public SuiteFixture<DummyVideo>, public ::testing::WithParamInterface<Setting> {};

TEST_P(Cost, ShareOfACoreThreadsAndFrames)
{
    const Setting& setting = GetParam();
    harness::Environment environment = setting.environment;
    if (setting.classic) {
        const char* libdir = std::getenv("RAYMAZE_CLASSIC_SDL_LIBDIR");
        if (libdir == nullptr) GTEST_SKIP() << "RAYMAZE_CLASSIC_SDL_LIBDIR names no unpacked classic SDL 1.2";
        environment.emplace_back("LD_LIBRARY_PATH", libdir);
    }
    const Frame start = view_frame(PLAYER_START);

    harness::XServer server;
    harness::Program program(server, {}, environment);
    ASSERT_NE(program.wait_for_window(), 0u);
    EXPECT_EQ(harness::wait_for_frame(program, start, Milliseconds{5000}), start) << "the start view did not show";
    EXPECT_EQ(maps_library(program.pid(), "libSDL2-2.0"), !setting.classic);
    EXPECT_EQ(maps_library(program.pid(), "libGL"), setting.gl);

    program.press(XK_Left);
    std::this_thread::sleep_for(WARM_UP);
    const double cpu_before = cpu_seconds(program.pid());
    const auto began = Clock::now();
    int frames = 0;
    Frame last = program.grab();
    while (Clock::now() - began < MEASURED) {
        const Frame shown = program.grab();
        if (shown != last) ++frames;
        last = shown;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    const double share = (cpu_seconds(program.pid()) - cpu_before) / seconds;
    const std::string threads = program.status_field("Threads");
    program.release(XK_Left);

    std::printf("%-40s %5.1f %% of a core, %s threads, %.0f frames a second\n", setting.name, 100 * share,
                threads.c_str(), frames / seconds);
    EXPECT_GT(frames, 0) << "the view never changed while Left was held";
    EXPECT_TRUE(harness::closes_cleanly(program));
}

INSTANTIATE_TEST_SUITE_P(
    , Cost,
    ::testing::Values(Setting{"sdl12-compat, the program's defaults", {}, false, false},
                      Setting{"sdl12-compat, SDL_RENDER_DRIVER=opengl", {{"SDL_RENDER_DRIVER", "opengl"}}, false, true},
                      Setting{"classic SDL 1.2", {}, true, false}),
    [](const auto& info) {
        return std::string(info.index == 0 ? "Sdl12CompatDefaults" : info.index == 1 ? "Sdl12CompatOpenGl" : "Classic");
    });

}  // namespace
