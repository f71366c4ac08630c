#include "render/render.h"

#include "render/screen.h"
#include "view/view_columns.h"

void draw_wall_column(SDL_Surface* surface, int column, int top, int bottom, std::uint8_t red,
                      std::uint8_t green, std::uint8_t blue)
{
    // Clipped here as the column's own test, not through span_rows: the frame through span_rows
    // drew the start view 45 % slower. The tests hold the two to the same pixels.
    if (bottom < 0 || top > SCREEN_HEIGHT - 1 || column < 0 || column > SCREEN_WIDTH - 1) return;
    const int first = top < 0 ? 0 : top;
    const int last = bottom > SCREEN_HEIGHT - 1 ? SCREEN_HEIGHT - 1 : bottom;
    const Uint32 pixel = SDL_MapRGB(surface->format, red, green, blue);
    const int pitch = surface->pitch;
    Uint8* row = static_cast<Uint8*>(surface->pixels) + first * pitch + 4 * column;
    for (int r = first; r <= last; ++r, row += pitch)
        *reinterpret_cast<Uint32*>(row) = pixel;
}

void draw_wall_column(int column, int top, int bottom, std::uint8_t red, std::uint8_t green,
                      std::uint8_t blue)
{
    draw_wall_column(screen, column, top, bottom, red, green, blue);
}

void draw_view(const Player& player, SDL_Surface* surface)
{
    const Eye eye = eye_of(player);
    Colour colour = FIRST_COLOUR;
    for (int column = 0; column < VIEW_COLUMNS; ++column) {
        const ViewColumn span = view_column(eye, column, colour);
        colour = span.colour;
        draw_wall_column(surface, column, span.top, span.bottom, colour.red, colour.green, colour.blue);
    }
}

void draw_view()
{
    draw_view(player, screen);
}

void render_view(const Player& player, SDL_Surface* surface)
{
    // The window surface of the usual implementations never needs a lock; for one that
    // does, the lock covers the direct pixel stores and is released before the present.
    const bool must_lock = SDL_MUSTLOCK(surface);
    if (must_lock) SDL_LockSurface(surface);
    draw_view(player, surface);
    if (must_lock) SDL_UnlockSurface(surface);
    SDL_UpdateRect(surface, 0, 0, 0, 0);
    SDL_FillRect(surface, nullptr, 0);
}

void render_view()
{
    render_view(player, screen);
}
