// Process entry and the frame loop.
#include <SDL.h>

#include "app/controls.h"
#include "app/frame_loop.h"
#include "app/options.h"
#include "app/video.h"
#include "render/render.h"
#include "world/motion.h"

namespace {

// Samples, moves, draws and presents, sleeps, until a frame's sample finds the close
// request; that frame still completes, so at least one frame is always shown.
void run_frame_loop(ControlState& controls)
{
    while (!controls.quit) {
        controls = ControlState{};
        read_controls(controls);
        move_player(controls);
        render_view();
        SDL_Delay(FRAME_DELAY_MS);
    }
}

}  // namespace

// With no arguments the program runs; --help and --version are answered without a window.
int main(int argc, char** argv)
{
    const Request request = read_request(argc, argv);
    if (request != Request::run) return answer_request(request, argc, argv);
    ControlState controls{};
    if (init_video() == VIDEO_FAILED) return 1;
    run_frame_loop(controls);
    SDL_Quit();
    return 0;
}
