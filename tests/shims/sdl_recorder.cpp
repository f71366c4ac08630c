// Preloaded into the real program: writes one line for each call the program makes to the
// SDL functions below to the file named by RAYMAZE_SDL_LOG, then passes the call on. With
// RAYMAZE_REFUSE_VIDEO_MODE set it refuses the video mode instead of passing that call on.
//
// A present is logged with a hash of the surface's pixels, so that a test can tell frames
// apart, and with the colour of each column on the horizon row, which every span covers, as
// one letter a column: R, G or B for the walls, K for black, ? for anything else. A call on
// the window's surface, or on its pixel format, names it "screen"; on any other, "other". It is linked without SDL: the calls it passes on, and its SDL_SetError, bind to
// whichever SDL library the program itself loaded.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// How deep this thread's calls being passed on are. SDL's functions may call each other
// (setting a mode may clear and present the new surface); only the program's own calls, made
// at depth 0, are recorded.
thread_local int depth = 0;

// The program calls SDL from its main thread, the one that loads this library. SDL's own
// threads (the classic library's audio, for one) call some of these functions too, and are
// not recorded.
const pthread_t program_thread = pthread_self();

[[gnu::format(printf, 1, 2)]] void record(const char* format, ...)
{
    static int log_fd = -2;
    if (depth > 0 || !pthread_equal(pthread_self(), program_thread)) return;
    if (log_fd == -2) {
        const char* path = std::getenv("RAYMAZE_SDL_LOG");
        log_fd = path != nullptr ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (log_fd < 0) return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line - 1, format, arguments);
    va_end(arguments);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof line - 1) return;
    line[length] = '\n';
    if (write(log_fd, line, static_cast<std::size_t>(length) + 1) < 0) return;
}

// The next definition of a function, in the SDL library the program loaded:
// NEXT(SDL_Delay)(ms).
#define NEXT(name) reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name))

// The surface SDL_SetVideoMode gave the program.
SDL_Surface* screen_surface = nullptr;

const char* which(const SDL_Surface* surface)
{
    return surface != nullptr && surface == screen_surface ? "screen" : "other";
}

// The letter of a 32-bit pixel's colour, read through the surface's own masks.
char colour_letter(const SDL_PixelFormat* f, Uint32 pixel)
{
    const auto part = [&](Uint32 mask, Uint8 shift) { return (pixel & mask) >> shift; };
    const Uint32 r = part(f->Rmask, f->Rshift), g = part(f->Gmask, f->Gshift), b = part(f->Bmask, f->Bshift);
    if (r == 255 && g == 0 && b == 0) return 'R';
    if (r == 0 && g == 255 && b == 0) return 'G';
    if (r == 0 && g == 0 && b == 255) return 'B';
    if (r == 0 && g == 0 && b == 0) return 'K';
    return '?';
}

constexpr int HORIZON = 100;  // the row every span covers

}  // namespace

extern "C" {

int SDL_Init(Uint32 flags)
{
    record("SDL_Init 0x%x", static_cast<unsigned>(flags));
    ++depth;
    const int status = NEXT(SDL_Init)(flags);
    --depth;
    return status;
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags)
{
    record("SDL_SetVideoMode %d %d %d 0x%x", width, height, bpp, static_cast<unsigned>(flags));
    if (std::getenv("RAYMAZE_REFUSE_VIDEO_MODE") != nullptr) {
        SDL_SetError("mode refused by the test");
        return nullptr;
    }
    ++depth;
    SDL_Surface* surface = NEXT(SDL_SetVideoMode)(width, height, bpp, flags);
    --depth;
    screen_surface = surface;
    return surface;
}

void SDL_WM_SetCaption(const char* title, const char* icon)
{
    record("SDL_WM_SetCaption %s %s", title != nullptr ? title : "(null)", icon != nullptr ? icon : "(null)");
    ++depth;
    NEXT(SDL_WM_SetCaption)(title, icon);
    --depth;
}

Uint8 SDL_EventState(Uint8 type, int state)
{
    record("SDL_EventState %d %d", type, state);
    ++depth;
    const Uint8 before = NEXT(SDL_EventState)(type, state);
    --depth;
    return before;
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 red, Uint8 green, Uint8 blue)
{
    const bool of_screen = screen_surface != nullptr && format == screen_surface->format;
    record("SDL_MapRGB %s %u %u %u", of_screen ? "screen" : "other", red, green, blue);
    ++depth;
    const Uint32 pixel = NEXT(SDL_MapRGB)(format, red, green, blue);
    --depth;
    return pixel;
}

Uint8* SDL_GetKeyState(int* count)
{
    record("SDL_GetKeyState");
    ++depth;
    Uint8* keys = NEXT(SDL_GetKeyState)(count);
    --depth;
    return keys;
}

int SDL_PollEvent(SDL_Event* event)
{
    ++depth;
    const int taken = NEXT(SDL_PollEvent)(event);
    --depth;
    record("SDL_PollEvent%s", taken && event != nullptr && event->type == SDL_QUIT ? " quit" : "");
    return taken;
}

void SDL_UpdateRect(SDL_Surface* surface, Sint32 x, Sint32 y, Uint32 w, Uint32 h)
{
    if (depth == 0 && pthread_equal(pthread_self(), program_thread)) {
        // FNV-1a over the rows of the surface as it is presented.
        unsigned long long hash = 14695981039346656037ull;
        const int row_bytes = surface->w * surface->format->BytesPerPixel;
        for (int row = 0; row < surface->h; ++row) {
            const Uint8* bytes = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
            for (int i = 0; i < row_bytes; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
        char horizon[400] = "";
        const int columns = surface->w < 399 ? surface->w : 399;
        if (surface->format->BytesPerPixel == 4 && surface->h > HORIZON) {
            const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                                HORIZON * surface->pitch);
            for (int column = 0; column < columns; ++column) horizon[column] = colour_letter(surface->format, line[column]);
            horizon[columns] = '\0';
        }
        record("SDL_UpdateRect %s %d %d %u %u %016llx %s", which(surface), static_cast<int>(x), static_cast<int>(y),
               static_cast<unsigned>(w), static_cast<unsigned>(h), hash, horizon);
    }
    ++depth;
    NEXT(SDL_UpdateRect)(surface, x, y, w, h);
    --depth;
}

int SDL_FillRect(SDL_Surface* surface, SDL_Rect* rect, Uint32 colour)
{
    record("SDL_FillRect %s %s 0x%x", which(surface), rect == nullptr ? "all" : "part", static_cast<unsigned>(colour));
    ++depth;
    const int status = NEXT(SDL_FillRect)(surface, rect, colour);
    --depth;
    return status;
}

void SDL_Delay(Uint32 ms)
{
    record("SDL_Delay %u", static_cast<unsigned>(ms));
    ++depth;
    NEXT(SDL_Delay)(ms);
    --depth;
}

void SDL_Quit(void)
{
    record("SDL_Quit");
    ++depth;
    NEXT(SDL_Quit)();
    --depth;
}

}  // extern "C"
