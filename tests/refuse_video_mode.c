/* Preloaded into the real program to make SDL refuse the video mode. It is linked without
 * SDL, so SDL_SetError binds to whichever SDL library the program itself loaded. */
#include <SDL.h>

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags)
{
    (void)width;
    (void)height;
    (void)bpp;
    (void)flags;
    SDL_SetError("mode refused by the test");
    return NULL;
}
