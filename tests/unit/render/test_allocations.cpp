// The program allocates nothing per frame: every allocation in this process is counted
// while frames run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/controls.h"
#include "control_flags.h"
#include "dummy_video.h"
#include "render/render.h"
#include "world/motion.h"
#include "world/world.h"

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
extern "C" void __libc_free(void*);

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void count()
{
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// The C allocator, which SDL and the C++ one both end in, and the C++ one on its own.
extern "C" void* malloc(std::size_t size)
{
    count();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t n, std::size_t size)
{
    count();
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t size)
{
    count();
    return __libc_realloc(p, size);
}
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    count();
    return __libc_memalign(alignment, size);
}
void* operator new(std::size_t size)
{
    count();
    if (void* p = __libc_malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    __libc_free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    __libc_free(p);
}

namespace {

constexpr int FRAMES = 2000;

// Every combination of the four motion flags in turn, so that the frames turn, walk, slide
// along walls and stand still.
ControlState controls_of(int frame)
{
    return motion_flags(frame / 25 % 16);
}

TEST(Allocations, NoneInMotionAndDrawing)
{
    DummyVideo video;
    player = PLAYER_START;
    turn_remainder = 0;
    // The counter itself is known to work: one allocation made while counting is seen. The
    // block goes through a volatile so that the compiler cannot leave the allocation out.
    static void* volatile probe;
    counting = true;
    probe = std::malloc(16);
    counting = false;
    std::free(probe);
    ASSERT_EQ(allocations.exchange(0), 1);

    bool moved = false;
    counting = true;
    for (int frame = 0; frame < FRAMES; ++frame) {
        move_player(controls_of(frame));
        draw_view();
        moved = moved || player.x != PLAYER_START.x;
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "allocations in " << FRAMES << " frames";
    EXPECT_TRUE(moved);
}

// The whole frame, SDL's sampling, present and clear included. SDL sets up some of its
// own state on first use, so the count starts after the first frames.
TEST(Allocations, NoneInWholeFrames)
{
    DummyVideo video;
    player = PLAYER_START;
    turn_remainder = 0;
    const auto frame = [](int number) {
        ControlState controls{};
        read_controls(controls);
        move_player(controls_of(number));
        render_view();
    };
    for (int number = 0; number < 10; ++number) frame(number);
    counting = true;
    for (int number = 0; number < FRAMES; ++number) frame(number);
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "allocations in " << FRAMES << " frames";
}

}  // namespace
