#include "app/display.h"

#include <cstdlib>
#include <cstring>

namespace {

// Set and not empty: SDL takes an empty variable for an unset one.
bool is_set(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

const char* choose_video_driver()
{
    if (!is_set("SDL_VIDEODRIVER")) {
        if (is_set("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "x11", 1);
        else if (is_set("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "wayland", 1);
        else
            return "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    // Only on X are the two known to keep the window: elsewhere SDL's defaults stand.
    if (std::strcmp(std::getenv("SDL_VIDEODRIVER"), "x11") == 0 && !is_set("SDL_RENDER_DRIVER") &&
        !is_set("SDL_FRAMEBUFFER_ACCELERATION")) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    return nullptr;
}
