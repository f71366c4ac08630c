// Drawing on an Image: rectangles, lines, discs and digits, in pixel coordinates with y
// growing downwards. Whatever falls outside the image is left out.
#pragma once

#include <cstdint>

#include "image.h"

// Mixes colour into the pixel at (x, y), with opacity 0 (nothing) to 1 (colour alone).
void blend(Image& image, int x, int y, std::uint32_t colour, double opacity = 1.0);

// Fills the rectangle of width w and height h whose top left is (x, y).
void fill_rect(Image& image, int x, int y, int w, int h, std::uint32_t colour, double opacity = 1.0);

// The outline, one pixel wide, of that rectangle.
void frame_rect(Image& image, int x, int y, int w, int h, std::uint32_t colour);

// A line one pixel wide from (x0, y0) to (x1, y1), each pixel blended once. With a dash
// length it is drawn dash and gap alternately.
void line(Image& image, double x0, double y0, double x1, double y1, std::uint32_t colour, double opacity = 1.0,
          int dash = 0);

// A filled disc centred on (x, y).
void disc(Image& image, double x, double y, double radius, std::uint32_t colour);

// A whole number in a 3-by-5 digit font, each font pixel a square of scale pixels, its top
// left at (x, y). The width it takes.
int draw_number(Image& image, int x, int y, int number, int scale, std::uint32_t colour);

// The width draw_number takes for a number.
int number_width(int number, int scale);

// Image b to the right of image a with gap pixels between, both on background, centred
// vertically.
Image side_by_side(const Image& a, const Image& b, int gap, std::uint32_t background);
