// Drives the real program in a real window: an Xvfb server of the test's own, key presses
// through XTEST, the shown frame read back from the server, and the window closed the way
// a window manager would close it.
#pragma once

// Before Xlib, whose macros (None among them) would break its declarations.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame.h"

namespace harness {

using ::Frame;
using Milliseconds = std::chrono::milliseconds;

// Variables set for the program on top of the test's own environment; one without a value is
// removed from it.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// An Xvfb server on a display number it picks itself, for the life of the object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& name() const { return name_; }  // ":N", for DISPLAY
    Display* display() const { return display_; }

    // Counts the top-level windows created from the call to watch_windows() on.
    void watch_windows();
    int windows_created();

private:
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

struct Exit {
    int status;          // the exit status, or 128 + signal when it was killed
    std::string output;  // all it wrote to standard output
    std::string errors;  // all it wrote to standard error
};

// The real raymaze binary, started on the server (DISPLAY names it, SDL_VIDEODRIVER and
// SDL_AUDIODRIVER are removed) with the given arguments and environment, and under a
// launcher such as valgrind when one is given. It is killed if the test leaves it running.
class Program {
public:
    Program(XServer& server, std::vector<std::string> arguments = {}, Environment environment = {},
            std::vector<std::string> launcher = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return pid_; }

    // A field of /proc/PID/status, such as "Threads", without its name; empty once the
    // process is gone.
    std::string status_field(const std::string& name) const;

    // Resident memory of the process, in KiB, from /proc; -1 once it is gone.
    long resident_kib() const;

    // The program's window once it shows a drawn frame. SDL may open a window and replace it
    // before the first frame, so windows that go away or stay black are passed over. 0 if
    // none showed a frame in time.
    Window wait_for_window(Milliseconds timeout = Milliseconds{10000});

    // The window's size in pixels; 0 once it is gone.
    int window_width() const;
    int window_height() const;
    std::string window_title() const;  // WM_NAME; empty when it has none

    void press(unsigned long keysym);
    void release(unsigned long keysym);
    void move_pointer(int x, int y);  // in window coordinates
    Frame grab() const;  // an empty frame if the window is gone

    // Sends WM_DELETE_WINDOW, as a window manager does when the user closes the window.
    void request_close();

    // Waits for the process to end; nothing if it is still running at the timeout.
    std::optional<Exit> wait_for_exit(Milliseconds timeout = Milliseconds{5000});
    bool running();

private:
    using Clock = std::chrono::steady_clock;
    std::pair<int, int> window_size() const;  // width, height; 0, 0 once the window is gone
    Window find_window(Clock::time_point deadline);  // the first mapped window of the process
    bool reap(int options);  // true once the process has ended and its status is kept

    XServer& server_;
    pid_t pid_ = -1;
    int output_fd_ = -1;
    int errors_fd_ = -1;
    Window window_ = 0;
    int origin_x_ = 0;  // the window's top left on the root window
    int origin_y_ = 0;
    std::optional<int> status_;
};

// Polls grab() until it equals expected or the timeout passes; returns the last frame.
Frame wait_for_frame(const Program& program, const Frame& expected, Milliseconds timeout);

// Sends the close request and waits up to timeout for the program to end with status 0,
// having written nothing to standard output or standard error.
::testing::AssertionResult closes_cleanly(Program& program, Milliseconds timeout = Milliseconds{2000});

// Path of the raymaze binary the tests run: RAYMAZE_PROGRAM when it is set (an installed
// copy, say), else the one built beside the tests; and of the library that, preloaded into
// it, records its SDL calls to the file named by RAYMAZE_SDL_LOG (and refuses the video mode
// when RAYMAZE_REFUSE_VIDEO_MODE is set).
std::string program_path();
std::string sdl_recorder_path();

}  // namespace harness
