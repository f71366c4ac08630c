// The desktop's frames for the web tests, as raw 8-bit RGB rows on standard output:
//   frame_tool view X Y HEADING   the view the desktop renderer draws from that player state
//   frame_tool png FILE           the picture a PNG file holds
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "dummy_video.h"
#include "png_file.h"

int main(int argc, char** argv)
{
    std::optional<Frame> frame;
    if (argc == 5 && std::strcmp(argv[1], "view") == 0) {
        const Player eye{static_cast<Fixed>(std::atol(argv[2])), static_cast<Fixed>(std::atol(argv[3])),
                         static_cast<std::int16_t>(std::atoi(argv[4]))};
        if (eye.heading < 0 || eye.heading > 359) {
            std::fprintf(stderr, "frame_tool: the heading must be 0..359\n");
            return 2;
        }
        frame = view_frame_alone(eye);
    } else if (argc == 3 && std::strcmp(argv[1], "png") == 0) {
        frame = read_png(argv[2]);
        if (!frame) {
            std::fprintf(stderr, "frame_tool: cannot read %s\n", argv[2]);
            return 1;
        }
    } else {
        std::fprintf(stderr, "usage: frame_tool view X Y HEADING | frame_tool png FILE\n");
        return 2;
    }
    std::printf("%d %d\n", frame->width, frame->height);
    for (const std::uint32_t pixel : frame->pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, stdout);
    }
    return 0;
}
