// SDL 1.2's calls as raymaze uses them, on a web page: the screen is memory of the module's
// own that each present copies to the page's canvas, the key table is set by the page from
// the browser's key events (through page_hooks.h, which the page's exports set), and a
// delay yields to the browser.
#include "SDL.h"
#include "page_hooks.h"

#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

char error[128] = "";
Uint8 keys[SDLK_LAST] = {};
// The page's: how many times a frame's delay sleeps its own time.
int (*pace_hook)() = nullptr;
// The page's: while it answers true the program waits in its frame's delay, between two frames.
bool (*delay_hook)() = nullptr;
void (*sample_hook)(Uint8*) = nullptr;
// The page's: what the frame is drawn from, as a count, and the count of the frame presented
// last (none before the first).
long (*source_hook)() = nullptr;
long presented_source = 0;
bool presented_any = false;
Uint32 delay_asked = 0;

// Bytes in memory R, G, B, A: what a canvas's image data holds, so a present copies the
// surface as it is.
SDL_PixelFormat format{32, 4, 0, 8, 16, 24, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
SDL_Surface surface{SDL_SWSURFACE, &format, 0, 0, 0, nullptr};
std::vector<Uint32> pixels;
// The last frame presented, opaque, as the page puts it on its canvas when the display next
// refreshes: the surface itself is cleared as soon as it is presented.
std::vector<Uint32> presented;

void set_error(const char* text)
{
    std::snprintf(error, sizeof error, "%s", text);
}

}  // namespace

// The page's side: it sizes its canvas, and draws a surface on it.
EM_JS(void, raymaze_page_open, (int width, int height), { Module.raymazeOpen(width, height); });
EM_JS(void, raymaze_page_present, (const void* pixels, int width, int height, int changed),
      { Module.raymazePresent(pixels, width, height, changed); });

void set_page_key(int key, bool down)
{
    if (key >= 0 && key < SDLK_LAST) keys[key] = down ? 1 : 0;
}

void on_pace(int (*ticks)())
{
    pace_hook = ticks;
}

void on_delay(bool (*holds)())
{
    delay_hook = holds;
}

void on_frame_source(long (*count)())
{
    source_hook = count;
}

void on_key_sample(void (*hook)(std::uint8_t* keys))
{
    sample_hook = hook;
}

std::uint32_t last_delay_ms()
{
    return delay_asked;
}

int SDL_Init(Uint32)
{
    return 0;
}

void SDL_Quit()
{
}

char* SDL_GetError()
{
    return error;
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32)
{
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || bpp != 32) {
        set_error("only 32-bit modes up to 4096 pixels a side are offered");
        return nullptr;
    }
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    presented.assign(pixels.size(), 0);
    surface.w = width;
    surface.h = height;
    surface.pitch = static_cast<Uint16>(4 * width);
    surface.pixels = pixels.data();
    raymaze_page_open(width, height);
    return &surface;
}

// Pointer events never reach the program on the page, whatever is asked.
Uint8 SDL_EventState(Uint8, int)
{
    return SDL_IGNORE;
}

Uint8* SDL_GetKeyState(int* count)
{
    if (count != nullptr) *count = SDLK_LAST;
    if (sample_hook != nullptr) sample_hook(keys);
    return keys;
}

// No event arrives: a page that is closed or left just stops, and the program keeps nothing
// that a close would have to save.
int SDL_PollEvent(SDL_Event* event)
{
    if (event != nullptr) event->type = 0;
    return 0;
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* f, Uint8 red, Uint8 green, Uint8 blue)
{
    return Uint32{red} << f->Rshift | Uint32{green} << f->Gshift | Uint32{blue} << f->Bshift | f->Amask;
}

// The page has a title of its own.
void SDL_WM_SetCaption(const char*, const char*)
{
}

int SDL_LockSurface(SDL_Surface*)
{
    return 0;
}

void SDL_UnlockSurface(SDL_Surface*)
{
}

// Keeps the surface as the page will show it, each pixel opaque (the clear leaves alpha 0),
// and tells the page whether it differs from the frame presented before. A frame drawn from
// what the one before was drawn from is that frame: it is known unchanged without a look at its
// pixels, which standing still is most of the work of a present.
void SDL_UpdateRect(SDL_Surface* s, Sint32, Sint32, Uint32, Uint32)
{
    if (source_hook != nullptr) {
        const long source = source_hook();
        if (presented_any && source == presented_source) {
            raymaze_page_present(presented.data(), s->w, s->h, 0);
            return;
        }
        presented_source = source;
        presented_any = true;
    }
    bool changed = false;
    for (int row = 0; row < s->h; ++row) {
        const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + row * s->pitch);
        Uint32* kept = presented.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(s->w);
        for (int column = 0; column < s->w; ++column) {
            const Uint32 opaque = line[column] | format.Amask;
            changed = changed || kept[column] != opaque;
            kept[column] = opaque;
        }
    }
    raymaze_page_present(presented.data(), s->w, s->h, changed ? 1 : 0);
}

// Sets the pixels of the rectangle, clipped to the surface, or of the whole surface.
int SDL_FillRect(SDL_Surface* s, SDL_Rect* rect, Uint32 colour)
{
    int x0 = 0, y0 = 0, x1 = s->w, y1 = s->h;
    if (rect != nullptr) {
        x0 = rect->x < 0 ? 0 : rect->x;
        y0 = rect->y < 0 ? 0 : rect->y;
        x1 = rect->x + rect->w > s->w ? s->w : rect->x + rect->w;
        y1 = rect->y + rect->h > s->h ? s->h : rect->y + rect->h;
    }
    for (int row = y0; row < y1; ++row) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + row * s->pitch);
        for (int column = x0; column < x1; ++column) line[column] = colour;
    }
    return 0;
}

// The delay's own time, as often as the page's pace says (a walk played faster sleeps after
// some frames only); then a page holding the program keeps it here, at the end of a frame,
// yielding to the browser a display refresh at a time.
void SDL_Delay(Uint32 ms)
{
    delay_asked = ms;
    const int ticks = pace_hook != nullptr ? pace_hook() : 1;
    for (int tick = 0; tick < ticks; ++tick) emscripten_sleep(ms);
    while (delay_hook != nullptr && delay_hook()) emscripten_sleep(16);
}
