// The drivers the program asks SDL for, by the environment it starts in: which video driver,
// how SDL2 presents, and the sound driver, with whatever the user set kept as set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/audio.h"
#include "app/display.h"

namespace {

using Value = std::optional<std::string>;  // nothing: unset

// The variables the choice reads or writes.
const char* const VARIABLES[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER",
                                 "SDL_FRAMEBUFFER_ACCELERATION", "SDL_AUDIODRIVER"};

Value get(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? Value{value} : std::nullopt;
}

void put(const char* name, const Value& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// Each test starts with all of them unset and leaves the environment as it found it.
class Drivers : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : VARIABLES) {
            saved_.emplace_back(name, get(name));
            unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved_) put(name, value);
    }

private:
    std::vector<std::pair<const char*, Value>> saved_;
};

struct DriverCase {
    const char* name;
    Value display, wayland, video, render, acceleration;  // as the user set them
    bool starts;                                          // whether SDL may start
    Value chosen_video, chosen_render, chosen_acceleration;  // as SDL then finds them
};

void PrintTo(const DriverCase& c, std::ostream* out)
{
    *out << c.name;
}

class VideoDriver : public Drivers, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(VideoDriver, IsChosenByTheDisplayAndKeepsWhatTheUserSet)
{
    const DriverCase& c = GetParam();
    put("DISPLAY", c.display);
    put("WAYLAND_DISPLAY", c.wayland);
    put("SDL_VIDEODRIVER", c.video);
    put("SDL_RENDER_DRIVER", c.render);
    put("SDL_FRAMEBUFFER_ACCELERATION", c.acceleration);
    const char* reason = choose_video_driver();
    EXPECT_EQ(reason == nullptr, c.starts) << (reason != nullptr ? reason : "no reason");
    EXPECT_EQ(get("SDL_VIDEODRIVER"), c.chosen_video);
    EXPECT_EQ(get("SDL_RENDER_DRIVER"), c.chosen_render);
    EXPECT_EQ(get("SDL_FRAMEBUFFER_ACCELERATION"), c.chosen_acceleration);
    // The displays are read, never written.
    EXPECT_EQ(get("DISPLAY"), c.display);
    EXPECT_EQ(get("WAYLAND_DISPLAY"), c.wayland);
}

const Value none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    , VideoDriver,
    ::testing::Values(
        //        name              DISPLAY WAYLAND  VIDEO  RENDER  ACCEL  starts  video      render      accel
        DriverCase{"XOnly", ":1", none, none, none, none, true, "x11", "software", "0"},
        DriverCase{"WaylandOnly", none, "wayland-0", none, none, none, true, "wayland", none, none},
        DriverCase{"Both", ":1", "wayland-0", none, none, none, true, "x11", "software", "0"},
        DriverCase{"Neither", none, none, none, none, none, false, none, none, none},
        // SDL takes an empty variable for an unset one.
        DriverCase{"EmptyDisplayAndWayland", "", "wayland-0", none, none, none, true, "wayland", none, none},
        DriverCase{"BothEmpty", "", "", none, none, none, false, none, none, none},
        DriverCase{"EmptyDriverOnX", ":1", none, "", none, none, true, "x11", "software", "0"},
        // A driver the user named is used as named, with or without a display.
        DriverCase{"NamedDummyWithoutADisplay", none, none, "dummy", none, none, true, "dummy", none, none},
        DriverCase{"NamedWaylandBesideX", ":1", "wayland-0", "wayland", none, none, true, "wayland", none, none},
        DriverCase{"NamedX11", ":1", none, "x11", none, none, true, "x11", "software", "0"},
        // Either present setting the user made stands alone, the other left unset.
        DriverCase{"UserRenderDriver", ":1", none, none, "opengl", none, true, "x11", "opengl", none},
        DriverCase{"UserAccelerationAlone", ":1", none, none, none, "1", true, "x11", none, "1"},
        DriverCase{"UserAccelerationZero", ":1", none, none, none, "0", true, "x11", none, "0"},
        DriverCase{"UserBoth", ":1", none, none, "opengles2", "1", true, "x11", "opengles2", "1"}),
    [](const auto& info) { return info.param.name; });

struct AudioCase {
    const char* name;
    Value set, chosen;
};

void PrintTo(const AudioCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioDriver : public Drivers, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(AudioDriver, IsDummyUnlessTheUserNamedOne)
{
    put("SDL_AUDIODRIVER", GetParam().set);
    choose_audio_driver();
    EXPECT_EQ(get("SDL_AUDIODRIVER"), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(, AudioDriver,
                         ::testing::Values(AudioCase{"Unset", none, "dummy"}, AudioCase{"Empty", "", "dummy"},
                                           AudioCase{"Named", "pulseaudio", "pulseaudio"},
                                           AudioCase{"NamedAlsa", "alsa", "alsa"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
