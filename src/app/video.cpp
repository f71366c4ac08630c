#include "app/video.h"

#include <SDL.h>

#include <cstdio>

#include "app/audio.h"
#include "app/display.h"
#include "render/screen.h"

namespace {

// What window lists and task bars show for the window.
constexpr const char* WINDOW_TITLE = "raymaze";

}  // namespace

std::uint8_t init_video()
{
    if (const char* no_display = choose_video_driver()) {
        std::printf("Unable to init SDL: %s\n", no_display);
        SDL_Quit();
        return VIDEO_FAILED;
    }
    choose_audio_driver();
    if (SDL_Init(SDL_INIT_EVERYTHING) < 0) {
        std::printf("Unable to init SDL: %s\n", SDL_GetError());
        SDL_Quit();
        return VIDEO_FAILED;
    }
    if (open_screen() == nullptr) {
        std::printf("Unable to set video: %s\n", SDL_GetError());
        SDL_Quit();
        return VIDEO_FAILED;
    }
    SDL_WM_SetCaption(WINDOW_TITLE, WINDOW_TITLE);
    // The loop takes one event a frame, and a pointer moving over the window reports far
    // more often than that. Mouse events are never read, so they are kept out of the queue
    // entirely; otherwise they fill it and SDL drops the close request behind them.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_IGNORE);
    SDL_EventState(SDL_MOUSEBUTTONUP, SDL_IGNORE);
    return VIDEO_READY;
}
