/*
 * Converts between images holding one 0xRRGGBB integer per pixel and the packed bytes libpng takes
 * and gives. Both directions share one layout, pixel i at bytes 3i to 3i + 2, red first, rows from
 * the top without padding.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

// libpng's simplified interface: one call each way, its errors reported in the result rather
// than through a jump.

bool write_png(const std::string& path, const Image& image)
{
    std::vector<png_byte> rgb(static_cast<std::size_t>(3 * image.width * image.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // The casts keep the low 8 bits, so 0x123456 becomes 0x12, 0x34, 0x56.
        rgb[3 * i] = static_cast<png_byte>(image.pixels[i] >> 16);
        rgb[3 * i + 1] = static_cast<png_byte>(image.pixels[i] >> 8);
        rgb[3 * i + 2] = static_cast<png_byte>(image.pixels[i]);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // The first 0 asks for no conversion to 8 bits, the samples being so already; the second, a
    // row stride, means tightly packed rows.
    const bool written = png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return written;
}

std::optional<Image> read_png(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return std::nullopt;
    // Whatever was stored comes out as 8-bit RGB, any alpha composed over black.
    png.format = PNG_FORMAT_RGB;
    // The size follows from the format as well as the dimensions, so the format has to be set
    // before this.
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    const png_color black{0, 0, 0};
    if (png_image_finish_read(&png, &black, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return std::nullopt;
    }
    Image image(static_cast<int>(png.width), static_cast<int>(png.height), BLACK);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    return image;
}
