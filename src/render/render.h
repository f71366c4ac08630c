// The first-person view: one ray per screen column, one wall span per ray, into screen.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "world/world.h"

// Fills rows top..bottom, both included, of one column (0..319) of a 320x200, 32-bit surface
// with one colour (each component 0..255), clipped to the surface; a span wholly off the
// surface draws nothing. The colour is mapped through the surface's format on every call
// that draws.
void draw_wall_column(SDL_Surface* surface, int column, int top, int bottom, std::uint8_t red,
                      std::uint8_t green, std::uint8_t blue);

// The same into screen.
void draw_wall_column(int column, int top, int bottom, std::uint8_t red, std::uint8_t green,
                      std::uint8_t blue);

// Draws the view from a player into a 320x200, 32-bit surface, one draw_wall_column per
// column, left to right, without presenting it: what render_view shows, for those who want to look before it is shown.
void draw_view(const Player& viewer, SDL_Surface* surface);

// The same from the run's player into screen.
void draw_view();

// Draws the view from a player into a surface, presents the whole surface, and clears it to 0
// so that the next frame starts on black.
void render_view(const Player& viewer, SDL_Surface* surface);

// The same from the run's player into screen.
void render_view();
