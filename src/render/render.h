// The first-person view: one ray per screen column, one wall span per ray, into screen.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "world/world.h"

// Fills rows top..bottom, both included, of one column of screen with one colour, clipped
// to the surface; a span wholly off the surface draws nothing.
void draw_wall_column(int column, int top, int bottom, std::uint8_t red, std::uint8_t green,
                      std::uint8_t blue);

// Draws the view from a player into a 320x200, 32-bit surface, one span per column, without
// presenting it: what render_view shows, for those who want to look before it is shown.
void draw_view(const Player& eye, SDL_Surface* surface);

// The same from the run's player into screen.
void draw_view();

// Draws the view from a player into a surface, presents the whole surface, and clears it to 0
// so that the next frame starts on black.
void render_view(const Player& eye, SDL_Surface* surface);

// The same from the run's player into screen.
void render_view();
