/*
 * Sorts the command line into a request, and answers each request other than a run with text and
 * an exit status. read_request only classifies and prints nothing; main goes on to the window for
 * a run and otherwise returns what answer_request gives. A request does not carry the argument
 * that was wrong, so answer_request takes argc and argv again to word its error.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "world/shown_text.h"

namespace {

// The controls and the environment as the manual page gives them.
constexpr const char* USAGE =
    "Usage: raymaze [--help | --version]\n"
    "Shows a first-person view of a small walled maze in a 320x200 window.\n"
    "\n"
    "Keys, which act while held and can be combined:\n"
    "  Up       walk forward, 0.08 cell a frame\n"
    "  Down     walk backward, the same step\n"
    "  Left     turn left, 1.75 degrees a frame\n"
    "  Right    turn right, 1.75 degrees a frame\n"
    "Closing the window ends the program; no key does.\n"
    "\n"
    "Environment:\n"
    "  DISPLAY, WAYLAND_DISPLAY\n"
    "                       the display the window opens on; with neither set the\n"
    "                       program says so and ends\n"
    "  SDL_VIDEODRIVER      the video driver; when unset, x11 if DISPLAY is set,\n"
    "                       else wayland\n"
    "  SDL_RENDER_DRIVER, SDL_FRAMEBUFFER_ACCELERATION\n"
    "                       how SDL2 presents the view; when both are unset, on X,\n"
    "                       software and 0, which need no GPU\n"
    "  SDL_AUDIODRIVER      the sound driver; when unset, dummy: the program makes\n"
    "                       no sound\n"
    "  SDL12COMPAT_WINDOW_SCALING\n"
    "                       enlarges the window: 3 gives 960x600\n"
    "  SDL12COMPAT_SCALE_METHOD\n"
    "                       nearest keeps each pixel of it a sharp block\n";

}  // namespace

Request read_request(int argc, const char* const* argv)
{
    // An argc of 0 counts as a run too, so argv[1] is read below only when it exists.
    if (argc <= 1) return Request::run;
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return Request::help;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return Request::version;
    // Two valid options together also end here: "--help --version" makes argc 3, and the error
    // then reports 3 - 1 = 2 arguments.
    return Request::unknown;
}

// Not to be called with run: that would take the unknown-argument path, where argv[1] is null when
// argc is 1.
int answer_request(Request request, int argc, const char* const* argv)
{
    // Output to stdout may sit in its buffer, so a failed write can first show at the flush;
    // ferror also catches one that failed earlier.
    if (request == Request::help || request == Request::version) {
        if (request == Request::help)
            std::fputs(USAGE, stdout);
        else
            std::printf("raymaze %s\n", RAYMAZE_VERSION);
        // An answer that did not reach standard output (closed, or a full disk) is no answer.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "raymaze: cannot write standard output: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }
    // One line, and where the usage is: the whole of it buries what was wrong.
    if (argc > 2)
        std::fprintf(stderr, "raymaze: takes at most one argument, not %d; see raymaze --help\n", argc - 1);
    else
        std::fprintf(stderr, "raymaze: unknown argument '%s'; see raymaze --help\n", shown_text(argv[1]).c_str());
    return 2;
}
