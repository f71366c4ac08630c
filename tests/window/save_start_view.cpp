// Writes the frame the real window shows at start-up to a PNG file:
//   save_start_view docs/start-view.png
#include <png.h>

#include <cstdio>
#include <vector>

#include "dummy_video.h"
#include "window_harness.h"

namespace {

bool write_png(const char* path, const Frame& frame)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height),
                 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> line(static_cast<std::size_t>(3 * frame.width));
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            const std::uint32_t pixel = frame.at(column, row);
            line[static_cast<std::size_t>(3 * column)] = static_cast<png_byte>(pixel >> 16);
            line[static_cast<std::size_t>(3 * column + 1)] = static_cast<png_byte>(pixel >> 8);
            line[static_cast<std::size_t>(3 * column + 2)] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_start_view FILE.png\n");
        return 2;
    }
    const Frame expected = view_frame_alone(PLAYER_START);
    harness::XServer server;
    harness::Program program(server);
    if (program.wait_for_window() == 0) {
        std::fprintf(stderr, "save_start_view: the window did not open\n");
        return 1;
    }
    // The first frames may not be shown yet; what is saved is the start view once the
    // window shows it, exactly as the renderer draws it.
    const Frame frame = harness::wait_for_frame(program, expected, harness::Milliseconds{5000});
    program.request_close();
    program.wait_for_exit();
    if (frame != expected) {
        std::fprintf(stderr, "save_start_view: the window never showed the start view\n");
        return 1;
    }
    if (!write_png(argv[1], frame)) {
        std::fprintf(stderr, "save_start_view: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
