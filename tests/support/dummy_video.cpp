/*
 * Draws views onto an SDL surface that needs no window and copies them out as pictures. A
 * DummyVideo must be alive around screen_frame and view_frame, since both go through the shared
 * screen pointer; view_frame_alone makes its own.
 */
#include "dummy_video.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "render/render.h"
#include "render/screen.h"
#include "view/wall_colour.h"

DummyVideo::DummyVideo()
{
    // Set before SDL_Init, which picks the driver from it; the 1 overrides a value already in the
    // environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    if (open_screen() == nullptr) throw std::runtime_error(std::string("SDL_SetVideoMode: ") + SDL_GetError());
}

DummyVideo::~DummyVideo()
{
    SDL_Quit();
    // SDL_Quit frees the video surface, so the pointer would dangle.
    screen = nullptr;
}

Frame screen_frame()
{
    Frame frame(screen->w, screen->h, BLACK);
    for (int row = 0; row < frame.height; ++row) {
        // The pitch counts bytes and may exceed the visible width, so the row is found before the
        // cast, which takes pixels as 32-bit.
        const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen->pixels) + row * screen->pitch);
        for (int column = 0; column < frame.width; ++column) {
            Uint8 red, green, blue;
            SDL_GetRGB(line[column], screen->format, &red, &green, &blue);
            frame.pixels[static_cast<std::size_t>(row * frame.width + column)] = rgb_of({red, green, blue});
        }
    }
    return frame;
}

Frame view_frame(const Player& viewer)
{
    // The program draws its first frame onto the surface as SDL delivered it, which the
    // classic library's dummy driver does not clear.
    SDL_FillRect(screen, nullptr, 0);
    draw_view(viewer, screen);
    Frame frame = screen_frame();
    SDL_FillRect(screen, nullptr, 0);
    return frame;
}

Frame view_frame_alone(const Player& viewer)
{
    DummyVideo video;
    // The returned frame owns its pixels and is complete before video shuts SDL down.
    return view_frame(viewer);
}
