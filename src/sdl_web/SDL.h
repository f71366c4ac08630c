// The part of the SDL 1.2 API raymaze uses, for its build as a web page: the same names,
// types and values as SDL 1.2, implemented by sdl.cpp on the page's canvas and keys.
#pragma once

#include <cstdint>

using Uint8 = std::uint8_t;
using Uint16 = std::uint16_t;
using Uint32 = std::uint32_t;
using Sint16 = std::int16_t;
using Sint32 = std::int32_t;

constexpr Uint32 SDL_INIT_EVERYTHING = 0x0000FFFF;
constexpr Uint32 SDL_SWSURFACE = 0x00000000;
constexpr Uint32 SDL_HWSURFACE = 0x00000001;
constexpr Uint32 SDL_HWPALETTE = 0x20000000;

// Event types and states, as SDL 1.2 numbers them.
constexpr Uint8 SDL_MOUSEMOTION = 4;
constexpr Uint8 SDL_MOUSEBUTTONDOWN = 5;
constexpr Uint8 SDL_MOUSEBUTTONUP = 6;
constexpr Uint8 SDL_QUIT = 12;
constexpr int SDL_QUERY = -1;
constexpr int SDL_IGNORE = 0;
constexpr int SDL_ENABLE = 1;

// Key symbols, as SDL 1.2 numbers them: the index into SDL_GetKeyState's table.
enum SDLKey : int {
    SDLK_UP = 273,
    SDLK_DOWN = 274,
    SDLK_RIGHT = 275,
    SDLK_LEFT = 276,
    SDLK_LAST = 323,
};

struct SDL_Rect {
    Sint16 x, y;
    Uint16 w, h;
};

struct SDL_PixelFormat {
    Uint8 BitsPerPixel;
    Uint8 BytesPerPixel;
    Uint8 Rshift, Gshift, Bshift, Ashift;
    Uint32 Rmask, Gmask, Bmask, Amask;
};

struct SDL_Surface {
    Uint32 flags;
    SDL_PixelFormat* format;
    int w, h;
    Uint16 pitch;  // bytes from one row to the next
    void* pixels;
};

// The web surface lives in memory the program writes directly; it never needs a lock.
#define SDL_MUSTLOCK(surface) (((surface)->flags & SDL_HWSURFACE) != 0)

union SDL_Event {
    Uint8 type;
    Uint8 padding[24];
};

int SDL_Init(Uint32 flags);
void SDL_Quit();
char* SDL_GetError();
SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);
Uint8 SDL_EventState(Uint8 type, int state);
Uint8* SDL_GetKeyState(int* count);
int SDL_PollEvent(SDL_Event* event);
Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 red, Uint8 green, Uint8 blue);
void SDL_WM_SetCaption(const char* title, const char* icon);
int SDL_LockSurface(SDL_Surface* surface);
void SDL_UnlockSurface(SDL_Surface* surface);
void SDL_UpdateRect(SDL_Surface* surface, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
int SDL_FillRect(SDL_Surface* surface, SDL_Rect* rect, Uint32 colour);
void SDL_Delay(Uint32 ms);
