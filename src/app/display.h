// The video driver SDL starts with, chosen so that the program either opens a window someone
// can see or says why it cannot.
#pragma once

// Left to itself, SDL falls back from a display it cannot reach to a driver that shows nothing
// (offscreen, dummy) or takes over the terminal (caca, aalib, fbcon), where nobody can see or
// close the window. So unless the user has named a driver in SDL_VIDEODRIVER, this names one:
// x11 when DISPLAY is set, else wayland when WAYLAND_DISPLAY is. On X, unless the user has
// set either of SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION, it also asks SDL2 (under
// sdl12-compat) to present the surface as it is rather than through its GL renderer, which
// without a GPU costs several times what the program does; the frames are the same, and the
// classic library ignores both. Must run before SDL_Init. Returns null when SDL may start,
// else the reason there is no display to start on.
const char* choose_video_driver();
