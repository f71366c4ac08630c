// Sampling the arrow keys and the close request into the frame's controls.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/controls.h"
#include "app/video.h"

namespace {

// The program's own start-up on the dummy driver, which gives no keyboard input of its own:
// the test sets SDL's key-state table by hand, and such writes survive a pump.
class ReadControls : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(init_video(), VIDEO_READY) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        release_all();
    }
    void TearDown() override { release_all(); }

    static void release_all()
    {
        int count = 0;
        Uint8* keys = SDL_GetKeyState(&count);
        for (int key = 0; key < count; ++key) keys[key] = 0;
    }
    static void hold(SDLKey key) { SDL_GetKeyState(nullptr)[key] = 1; }
    static void push(Uint8 type)
    {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError();
    }
};

struct Sample {
    const char* name;
    std::vector<SDLKey> held;
    ControlState expected;  // turn_left, turn_right, forward, backward, quit
};

void PrintTo(const Sample& s, std::ostream* out)
{
    *out << s.name;
}

class ReadControlsKeys : public ReadControls, public ::testing::WithParamInterface<Sample> {};

TEST_P(ReadControlsKeys, SetsTheFlagsOfTheKeysHeld)
{
    for (SDLKey key : GetParam().held) hold(key);
    ControlState controls{};
    read_controls(controls);
    const ControlState& e = GetParam().expected;
    EXPECT_EQ(controls.turn_left, e.turn_left);
    EXPECT_EQ(controls.turn_right, e.turn_right);
    EXPECT_EQ(controls.forward, e.forward);
    EXPECT_EQ(controls.backward, e.backward);
    EXPECT_EQ(controls.quit, e.quit);
}

INSTANTIATE_TEST_SUITE_P(
    , ReadControlsKeys,
    ::testing::Values(Sample{"None", {}, {0, 0, 0, 0, 0}},
                      Sample{"Left", {SDLK_LEFT}, {1, 0, 0, 0, 0}},
                      Sample{"Right", {SDLK_RIGHT}, {0, 1, 0, 0, 0}},
                      Sample{"Up", {SDLK_UP}, {0, 0, 1, 0, 0}},
                      Sample{"Down", {SDLK_DOWN}, {0, 0, 0, 1, 0}},
                      Sample{"LeftAndRight", {SDLK_LEFT, SDLK_RIGHT}, {1, 1, 0, 0, 0}},
                      Sample{"UpAndDown", {SDLK_UP, SDLK_DOWN}, {0, 0, 1, 1, 0}},
                      Sample{"AllFour", {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}, {1, 1, 1, 1, 0}},
                      Sample{"OtherKeys", {SDLK_ESCAPE, SDLK_q, SDLK_SPACE, SDLK_RETURN, SDLK_F4, SDLK_w},
                             {0, 0, 0, 0, 0}}),
    [](const auto& test) { return test.param.name; });

TEST_F(ReadControls, KeepsFlagsAlreadySet)
{
    ControlState controls{1, 1, 1, 1, 1};
    read_controls(controls);
    EXPECT_EQ(controls.turn_left, 1);
    EXPECT_EQ(controls.turn_right, 1);
    EXPECT_EQ(controls.forward, 1);
    EXPECT_EQ(controls.backward, 1);
    EXPECT_EQ(controls.quit, 1);
}

// One event leaves the queue per call, so a close request behind three other events is
// seen by the fourth call, and key events never count as held keys.
TEST_F(ReadControls, QuitQueuedBehindOtherEventsSetsQuitInTheCallThatReachesIt)
{
    push(SDL_KEYDOWN);
    push(SDL_KEYUP);
    push(SDL_ACTIVEEVENT);
    push(SDL_QUIT);
    for (int call = 1; call <= 5; ++call) {
        ControlState controls{};
        read_controls(controls);
        EXPECT_EQ(controls.quit, call == 4 ? 1 : 0) << "call " << call;
        EXPECT_EQ(controls.forward + controls.backward + controls.turn_left + controls.turn_right, 0);
    }
}

// The pointer is never read, so its events do not take the close request's place.
TEST_F(ReadControls, MouseEventsNeverEnterTheQueue)
{
    EXPECT_EQ(SDL_EventState(SDL_MOUSEMOTION, SDL_QUERY), SDL_IGNORE);
    EXPECT_EQ(SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_QUERY), SDL_IGNORE);
    EXPECT_EQ(SDL_EventState(SDL_MOUSEBUTTONUP, SDL_QUERY), SDL_IGNORE);
}

}  // namespace
