/*
 * Starts a private Xvfb server, runs the program under test against it, and drives and watches
 * that program from outside through X requests, signals and /proc. An XServer comes first: a
 * Program hands the server's name to its child as DISPLAY and uses the server's one connection for
 * its own requests. Within a Program, wait_for_window finds the window and stores its id and
 * origin, which the key, pointer, grab and close calls then rely on. The child's exit status is
 * collected once, by reap, and kept for whoever asks later.
 */
#include "window_harness.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace harness {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// Reads from an explicit offset because the child inherited this descriptor across fork and shares
// its file position: a plain read would start where the child's writing stopped. The position is
// left alone, so the text can be read again.
std::string read_all(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n;
    off_t offset = 0;
    while ((n = pread(fd, buffer, sizeof buffer, offset)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
    return text;
}

// Follows the shell's convention: an exit code is passed on as it is, and death by a signal gives
// 128 plus its number, so SIGKILL (9) gives 137.
int status_of(int wait_status)
{
    if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
    return -1;
}

// The _NET_WM_PID a window carries, or -1.
long window_pid(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success && data != nullptr) {
        // Xlib hands back format 32 items as longs, even where a long has 64 bits, hence the cast.
        // A window without the property leaves count at 0 and the answer at -1.
        if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) XFree(data);
    return pid;
}

}  // namespace

XServer::XServer()
{
    // Carries the display number from the server back to this process.
    int ready[2];
    if (pipe(ready) != 0) fail("pipe");
    pid_ = fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        // A test process that dies takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string fd = std::to_string(ready[1]);
        // -displayfd makes the server choose a free display and write its number once it
        // accepts connections.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        // Leaves without running the exit handlers copied from the parent. The pipe's write end
        // closes with the process, so the parent reads an empty number.
        _exit(127);
    }
    // Must be closed before reading: while this process held a write end, a server that died early
    // would never give the read below its end of file.
    close(ready[1]);
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    // A server that writes "99" and a newline gives the name ":99".
    if (number.empty()) fail("Xvfb did not start");
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) fail("cannot open display " + name_);
    // A window that goes away while a test still speaks of it is no reason to end the test
    // process, which is what Xlib's default handler does.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) fail("no XTEST");
}

XServer::~XServer()
{
    if (display_ != nullptr) XCloseDisplay(display_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Collects the child so that no zombie stays behind.
        waitpid(pid_, nullptr, 0);
    }
}

// Asks for events about the root window's children. The XSync makes sure the server has acted on
// the request before this returns, so a window created afterwards is reported.
void XServer::watch_windows()
{
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

// Counts the creations reported since the previous call, as it empties the event queue; events of
// other types are dropped on the way. The XSync first brings in what the server has already sent.
int XServer::windows_created()
{
    XSync(display_, False);
    int created = 0;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify) ++created;
    }
    return created;
}

Program::Program(XServer& server, std::vector<std::string> arguments,
                 std::vector<std::pair<std::string, std::string>> environment,
                 std::vector<std::string> launcher)
    : server_(server)
{
    // Files in memory take the output without a reader, where a full pipe would block the child,
    // and they can still be read after it has ended.
    output_fd_ = memfd_create("stdout", 0);
    errors_fd_ = memfd_create("stderr", 0);
    if (output_fd_ < 0 || errors_fd_ < 0) fail("memfd_create");
    const std::string path = program_path();
    pid_ = fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        dup2(output_fd_, STDOUT_FILENO);
        dup2(errors_fd_, STDERR_FILENO);
        setenv("DISPLAY", server.name().c_str(), 1);
        // A test picks its own driver; by default the program must take the X server.
        unsetenv("SDL_VIDEODRIVER");
        // Set after DISPLAY and the driver, so a test's own values win over both.
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        // The launcher's words come first, then the program, then its arguments. With a launcher,
        // argv[0] is its first word and execvp runs that; without one it runs the program itself.
        std::vector<char*> argv;
        for (std::string& word : launcher) argv.push_back(word.data());
        argv.push_back(const_cast<char*>(path.c_str()));
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
}

Program::~Program()
{
    // A child already reaped must not be signalled, as its process number may belong to another
    // process by now. After SIGKILL the blocking reap waits for the end.
    if (running()) {
        kill(pid_, SIGKILL);
        reap(0);
    }
    close(output_fd_);
    close(errors_fd_);
}

// Looks through the root's direct children, where a top-level window sits when there is no window
// manager, for a viewable one carrying the child's process number. A window_ already set is kept,
// so a caller wanting a fresh search clears it first. Gives 0 at the deadline or once the program
// has ended.
Window Program::find_window(Clock::time_point deadline)
{
    Display* display = server_.display();
    while (Clock::now() < deadline) {
        Window root, parent;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && window_ == 0; ++i) {
                XWindowAttributes attributes;
                if (window_pid(display, children[i]) == pid_ &&
                    XGetWindowAttributes(display, children[i], &attributes) &&
                    attributes.map_state == IsViewable)
                    window_ = children[i];
            }
            if (children != nullptr) XFree(children);
        }
        if (window_ != 0) {
            Window child;
            // Where the window's own (0, 0) lies on the root, for move_pointer to add to its
            // coordinates.
            XTranslateCoordinates(display, window_, DefaultRootWindow(display), 0, 0, &origin_x_,
                                  &origin_y_, &child);
            return window_;
        }
        if (!running()) return 0;
        std::this_thread::sleep_for(Milliseconds{20});
    }
    return 0;
}

// A window counts as ready only once some pixel in it is not black, so a test does not start on a
// window still undrawn.
Window Program::wait_for_window(Milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        window_ = 0;
        if (find_window(deadline) == 0) return 0;
        // Twenty tries 100 ms apart give one window about two seconds before the search starts
        // over.
        for (int tries = 0; tries < 20; ++tries) {
            const Frame frame = grab();
            if (frame.pixels.empty()) break;  // replaced: look for the new one
            for (std::uint32_t pixel : frame.pixels)
                if (pixel != 0) return window_;
            std::this_thread::sleep_for(Milliseconds{100});
        }
    }
    window_ = 0;
    return 0;
}

// Takes the VmRSS line of the process's status file: "VmRSS:    5124 kB" gives 5124, as the blank
// in the pattern matches any run of blanks. Gives -1 when there is no such file or line.
long Program::resident_kib() const
{
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid_) + "/status").c_str(), "r");
    if (status == nullptr) return -1;
    long kib = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
    std::fclose(status);
    return kib;
}

int Program::window_width() const
{
    XWindowAttributes attributes;
    XGetWindowAttributes(server_.display(), window_, &attributes);
    return attributes.width;
}

int Program::window_height() const
{
    XWindowAttributes attributes;
    XGetWindowAttributes(server_.display(), window_, &attributes);
    return attributes.height;
}

// The key stays down until release is called with the same keysym. XSync returns only after the
// server has handled the event.
void Program::press(unsigned long keysym)
{
    Display* display = server_.display();
    // Without a window manager nothing gives the window the focus; keys go where it is.
    XSetInputFocus(display, window_, RevertToPointerRoot, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), True, CurrentTime);
    XSync(display, False);
}

void Program::release(unsigned long keysym)
{
    Display* display = server_.display();
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), False, CurrentTime);
    XSync(display, False);
}

void Program::move_pointer(int x, int y)
{
    // Without a window manager the window stays where it was created, so the origin found
    // with the window serves for the rest of the run, also while the window goes away.
    Display* display = server_.display();
    // With the origin at (100, 50), the window's (10, 20) is the root's (110, 70).
    XTestFakeMotionEvent(display, DefaultScreen(display), origin_x_ + x, origin_y_ + y, CurrentTime);
    XFlush(display);
}

Frame Program::grab() const
{
    Display* display = server_.display();
    Frame frame;
    frame.width = window_width();
    frame.height = window_height();
    XImage* image = XGetImage(display, window_, 0, 0, static_cast<unsigned>(frame.width),
                              static_cast<unsigned>(frame.height), AllPlanes, ZPixmap);
    // The error handler set by XServer lets a failed request return here, and an empty frame then
    // tells wait_for_window to search again.
    if (image == nullptr) return Frame{};
    frame.pixels.resize(static_cast<std::size_t>(frame.width * frame.height));
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            frame.pixels[static_cast<std::size_t>(row * frame.width + column)] =
                static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF);
    XDestroyImage(image);
    return frame;
}

// Sends the message a window manager sends for its close button. With no event mask the server
// delivers it to the client that created the window, which decides itself whether to end.
void Program::request_close()
{
    Display* display = server_.display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window_, False, NoEventMask, &event);
    XFlush(display);
}

// With options 0 this waits for the end; with WNOHANG it only looks. A child can be waited for
// once, so the stored status answers later calls.
bool Program::reap(int options)
{
    if (status_) return true;
    int wait_status;
    if (waitpid(pid_, &wait_status, options) != pid_) return false;
    status_ = status_of(wait_status);
    return true;
}

bool Program::running()
{
    return !reap(WNOHANG);
}

// Looks at the child before the clock, so a timeout of zero still notices one that has ended.
// Output is read only after the end, when it is complete.
std::optional<Exit> Program::wait_for_exit(Milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!reap(WNOHANG)) {
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(Milliseconds{5});
    }
    return Exit{*status_, read_all(output_fd_), read_all(errors_fd_)};
}

// Gives the last frame grabbed whether it matches or not, so the caller must compare it.
Frame wait_for_frame(const Program& program, const Frame& expected, Milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    Frame frame = program.grab();
    while (frame != expected && Clock::now() < deadline) {
        std::this_thread::sleep_for(Milliseconds{50});
        frame = program.grab();
    }
    return frame;
}

std::string program_path()
{
    return RAYMAZE_BINARY;
}

std::string refuse_video_library_path()
{
    return REFUSE_VIDEO_LIBRARY;
}

}  // namespace harness
