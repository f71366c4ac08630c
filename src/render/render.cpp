#include "render/render.h"

#include "render/cast_ray.h"
#include "render/projection.h"
#include "render/screen.h"
#include "render/wall_colour.h"
#include "world/tables.h"
#include "world/world.h"

namespace {

Uint32 pixel_of(const Colour& colour)
{
    return SDL_MapRGB(screen->format, colour.red, colour.green, colour.blue);
}

// draw_wall_column with the colour already mapped to the surface's pixel value.
void draw_span(int column, int top, int bottom, Uint32 pixel)
{
    if (bottom < 0 || top > SCREEN_HEIGHT - 1 || column < 0 || column > SCREEN_WIDTH - 1) return;
    const int first = top < 0 ? 0 : top;
    const int last = bottom > SCREEN_HEIGHT - 1 ? SCREEN_HEIGHT - 1 : bottom;
    const int pitch = screen->pitch;
    Uint8* row = static_cast<Uint8*>(screen->pixels) + first * pitch + 4 * column;
    for (int r = first; r <= last; ++r, row += pitch)
        *reinterpret_cast<Uint32*>(row) = pixel;
}

}  // namespace

void draw_wall_column(int column, int top, int bottom, std::uint8_t red, std::uint8_t green,
                      std::uint8_t blue)
{
    draw_span(column, top, bottom, pixel_of({red, green, blue}));
}

void draw_view()
{
    const Player eye = player;
    const Fixed s = sin_table[eye.heading];
    const Fixed c = cos_table[eye.heading];
    Colour colour{0, 0, 0};  // defined from the first column on, whatever the map holds
    // Mapped again only when the colour changes: a call into SDL per column costs about as
    // much as the column's ray.
    Uint32 pixel = pixel_of(colour);
    for (int column = 0; column < SCREEN_WIDTH; ++column) {
        const RayHit hit = cast_ray(eye.x, eye.y, column_ray_angle(column, eye.heading));
        const Colour next = wall_colour(hit.cell, colour);
        if (next != colour) pixel = pixel_of(next);
        colour = next;
        const int height = wall_height(view_distance(hit, eye.x, eye.y, s, c));
        const int top = span_top(height);
        draw_span(column, top, top + height, pixel);
    }
}

void render_view()
{
    // The window surface of the usual implementations never needs a lock; for one that
    // does, the lock covers the direct pixel stores and is released before the present.
    const bool must_lock = SDL_MUSTLOCK(screen);
    if (must_lock) SDL_LockSurface(screen);
    draw_view();
    if (must_lock) SDL_UnlockSurface(screen);
    SDL_UpdateRect(screen, 0, 0, 0, 0);
    SDL_FillRect(screen, nullptr, 0);
}
