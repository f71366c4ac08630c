// Images to and from PNG files: 8-bit RGB, no transparency.
#pragma once

#include <optional>
#include <string>

#include "image.h"

// False when the file cannot be written, whatever was written left at path for the caller.
bool write_png(const std::string& path, const Image& image);

// The picture a PNG file holds, decoded to 0xRRGGBB whatever its colour type; nothing when
// the file cannot be read as a PNG.
std::optional<Image> read_png(const std::string& path);
