#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The libpng work of each direction on its own, so that nothing it changes lives in the
// frame setjmp saves: a libpng error returns here with false.
bool encode(png_structp png, png_infop info, std::FILE* file, const Image& image, std::vector<png_byte>& line)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            const std::uint32_t pixel = image.at(column, row);
            png_byte* out = &line[static_cast<std::size_t>(3 * column)];
            out[0] = static_cast<png_byte>(pixel >> 16);
            out[1] = static_cast<png_byte>(pixel >> 8);
            out[2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    return true;
}

bool decode(png_structp png, png_infop info, std::FILE* file, Image& image, std::vector<png_byte>& line)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    // Whatever was stored comes out as 8-bit RGB.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    line.resize(png_get_rowbytes(png, info));
    for (int row = 0; row < image.height; ++row) {
        png_read_row(png, line.data(), nullptr);
        for (int column = 0; column < image.width; ++column) {
            const png_byte* in = &line[static_cast<std::size_t>(3 * column)];
            image.pixels[static_cast<std::size_t>(row * image.width + column)] =
                std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
        }
    }
    return true;
}

}  // namespace

bool write_png(const std::string& path, const Image& image)
{
    File file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> line(static_cast<std::size_t>(3 * image.width));
    const bool written = encode(png, info, file.get(), image, line);
    png_destroy_write_struct(&png, &info);
    return written && std::fclose(file.release()) == 0;  // the last of the data may fail only here
}

std::optional<Image> read_png(const std::string& path)
{
    const File file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    Image image;
    std::vector<png_byte> line;
    const bool read = decode(png, info, file.get(), image, line);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) return std::nullopt;
    return image;
}
