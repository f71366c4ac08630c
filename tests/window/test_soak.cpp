// A long run of the real program under random key holds and pointer motion: it stays alive,
// its memory stays flat, and it still closes cleanly.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "window_harness.h"

namespace {

using Clock = std::chrono::steady_clock;
using harness::Milliseconds;

// The first seconds fill SDL's and the X server's buffers; growth counts from then.
constexpr auto WARM_UP = std::chrono::seconds(5);
constexpr int SHORTEST_SOAK = 10;  // seconds: the warm-up and as long again to watch

// RAYMAZE_SOAK_SECONDS sets the length of the soak in whole seconds, 10 to 86400; 60 when
// it is not set. Nothing if it holds anything else.
std::optional<int> soak_seconds()
{
    const char* text = std::getenv("RAYMAZE_SOAK_SECONDS");
    if (text == nullptr) return 60;
    char* end = nullptr;
    errno = 0;
    const long seconds = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || seconds < SHORTEST_SOAK || seconds > 86400) return std::nullopt;
    return static_cast<int>(seconds);
}

TEST(Soak, RandomKeysAndPointerForAMinute)
{
    const std::optional<int> seconds = soak_seconds();
    ASSERT_TRUE(seconds.has_value()) << "RAYMAZE_SOAK_SECONDS must be a whole number of seconds from "
                                     << SHORTEST_SOAK << " to 86400, not '" << std::getenv("RAYMAZE_SOAK_SECONDS")
                                     << "'";
    harness::XServer server;
    harness::Program program(server);
    ASSERT_NE(program.wait_for_window(), 0u);

    const unsigned long arrows[] = {XK_Left, XK_Right, XK_Up, XK_Down};
    const std::uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> subset(0, 15), hold(50, 600), x(0, 319), y(0, 199);

    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(*seconds);
    long baseline = -1, highest = 0;
    while (Clock::now() < end) {
        const int keys = subset(random);
        for (int k = 0; k < 4; ++k)
            if (keys >> k & 1) program.press(arrows[k]);
        const auto release_at = Clock::now() + Milliseconds{hold(random)};
        while (Clock::now() < release_at) {
            program.move_pointer(x(random), y(random));
            std::this_thread::sleep_for(Milliseconds{2});
        }
        for (int k = 0; k < 4; ++k)
            if (keys >> k & 1) program.release(arrows[k]);
        ASSERT_TRUE(program.running()) << "the program ended during the soak";
        const long resident = program.resident_kib();
        if (baseline < 0 && Clock::now() - start > WARM_UP) baseline = resident;
        if (baseline >= 0) highest = std::max(highest, resident);
    }
    std::printf("resident memory after the first seconds %ld KiB, highest later %ld KiB (+%ld KiB)\n",
                baseline, highest, highest - baseline);
    EXPECT_GT(baseline, 0);
    EXPECT_LT(highest - baseline, 1024) << "resident memory grew by a MiB or more";

    EXPECT_TRUE(harness::closes_cleanly(program, Milliseconds{5000}));
}

}  // namespace
