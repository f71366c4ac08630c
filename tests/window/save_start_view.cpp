// Writes the frame the real window shows at start-up to a PNG file:
//   save_start_view docs/start-view.png
#include <cstdio>

#include "dummy_video.h"
#include "png_file.h"
#include "window_harness.h"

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
