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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <tuple>

extern char** environ;

namespace harness {

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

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

// The file execve is to run for a command word: the word itself when it names a path,
// else the first executable of that name on PATH.
std::string find_in_path(const std::string& word)
{
    if (word.find('/') != std::string::npos) return word;
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + word;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    fail("not found on PATH: " + word);
}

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
        if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) XFree(data);
    return pid;
}

}  // namespace

XServer::XServer()
{
    // Everything the child needs is made before the fork: between fork and exec it may only
    // make system calls.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) fail("pipe");
    const std::string fd = std::to_string(ready[1]);
    pid_ = fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        // A test process that dies takes its server with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // The one descriptor the server keeps across exec: dup2 to itself would keep the
        // close-on-exec flag, so the flag is cleared instead.
        fcntl(ready[1], F_SETFD, 0);
        // -displayfd makes the server choose a free display and write its number once it
        // accepts connections.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    // A server that started must not outlive a constructor that fails.
    const auto abandon = [this](const std::string& what) {
        if (display_ != nullptr) XCloseDisplay(display_);
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        fail(what);
    };
    if (number.empty()) abandon("Xvfb did not start");
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) abandon("cannot open display " + name_);
    // A window that goes away while a test still speaks of it is no reason to end the test
    // process, which is what Xlib's default handler does.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) abandon("no XTEST");
}

XServer::~XServer()
{
    if (display_ != nullptr) XCloseDisplay(display_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

void XServer::watch_windows()
{
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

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

Program::Program(XServer& server, std::vector<std::string> arguments, Environment environment,
                 std::vector<std::string> launcher)
    : server_(server)
{
    output_fd_ = memfd_create("stdout", MFD_CLOEXEC);
    errors_fd_ = memfd_create("stderr", MFD_CLOEXEC);
    if (output_fd_ < 0 || errors_fd_ < 0) fail("memfd_create");

    // The command and its environment are made before the fork: between fork and exec the
    // child may only make system calls.
    std::vector<std::string> words = std::move(launcher);
    words.push_back(program_path());
    for (std::string& argument : arguments) words.push_back(std::move(argument));
    const std::string file = find_in_path(words.front());
    // A test picks its own drivers and may name another display or none; by default the
    // program must take the X server and choose its own sound driver.
    const auto named = [&](const std::string& name) {
        return std::any_of(environment.begin(), environment.end(), [&](const auto& pair) { return pair.first == name; });
    };
    if (!named("DISPLAY")) environment.emplace_back("DISPLAY", server.name());
    std::vector<std::string> variables;
    for (const auto& [name, value] : environment)
        if (value) variables.push_back(name + "=" + *value);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        if (name != "SDL_VIDEODRIVER" && name != "SDL_AUDIODRIVER" && !named(name)) variables.push_back(variable);
    }
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
        dup2(output_fd_, STDOUT_FILENO);  // the copies do not carry close-on-exec
        dup2(errors_fd_, STDERR_FILENO);
        execve(file.c_str(), argv.data(), envp.data());
        _exit(127);
    }
}

Program::~Program()
{
    if (running()) {
        kill(pid_, SIGKILL);
        reap(0);
    }
    close(output_fd_);
    close(errors_fd_);
}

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
            XTranslateCoordinates(display, window_, DefaultRootWindow(display), 0, 0, &origin_x_,
                                  &origin_y_, &child);
            return window_;
        }
        if (!running()) return 0;
        std::this_thread::sleep_for(Milliseconds{20});
    }
    return 0;
}

Window Program::wait_for_window(Milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        window_ = 0;
        if (find_window(deadline) == 0) return 0;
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

std::string Program::status_field(const std::string& name) const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) return line.substr(line.find_first_not_of(" \t", name.size() + 1));
    return "";
}

long Program::resident_kib() const
{
    const std::string resident = status_field("VmRSS");  // "1234 kB"
    return resident.empty() ? -1 : std::stol(resident);
}

std::pair<int, int> Program::window_size() const
{
    XWindowAttributes attributes;
    if (window_ == 0 || XGetWindowAttributes(server_.display(), window_, &attributes) == 0) return {0, 0};
    return {attributes.width, attributes.height};
}

int Program::window_width() const
{
    return window_size().first;
}

int Program::window_height() const
{
    return window_size().second;
}

std::string Program::window_title() const
{
    char* name = nullptr;
    if (window_ == 0 || XFetchName(server_.display(), window_, &name) == 0 || name == nullptr) return "";
    std::string title = name;
    XFree(name);
    return title;
}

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
    XTestFakeMotionEvent(display, DefaultScreen(display), origin_x_ + x, origin_y_ + y, CurrentTime);
    XFlush(display);
}

Frame Program::grab() const
{
    Display* display = server_.display();
    Frame frame;
    std::tie(frame.width, frame.height) = window_size();
    if (frame.width == 0 || frame.height == 0) return Frame{};
    XImage* image = XGetImage(display, window_, 0, 0, static_cast<unsigned>(frame.width),
                              static_cast<unsigned>(frame.height), AllPlanes, ZPixmap);
    if (image == nullptr) return Frame{};
    frame.pixels.resize(static_cast<std::size_t>(frame.width * frame.height));
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            frame.pixels[static_cast<std::size_t>(row * frame.width + column)] =
                static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF);
    XDestroyImage(image);
    return frame;
}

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

std::optional<Exit> Program::wait_for_exit(Milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!reap(WNOHANG)) {
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(Milliseconds{5});
    }
    return Exit{*status_, read_all(output_fd_), read_all(errors_fd_)};
}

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
    const char* chosen = std::getenv("RAYMAZE_PROGRAM");
    return chosen != nullptr && *chosen != '\0' ? chosen : RAYMAZE_BINARY;
}

std::string sdl_recorder_path()
{
    return SDL_RECORDER_LIBRARY;
}

::testing::AssertionResult closes_cleanly(Program& program, Milliseconds timeout)
{
    program.request_close();
    const std::optional<Exit> exit = program.wait_for_exit(timeout);
    if (!exit) return ::testing::AssertionFailure() << "still running " << timeout.count() << " ms after the close request";
    if (exit->status != 0)
        return ::testing::AssertionFailure() << "ended with status " << exit->status << "; standard error:\n"
                                             << exit->errors;
    if (!exit->output.empty()) return ::testing::AssertionFailure() << "wrote to standard output: " << exit->output;
    // A normal run is quiet: nothing of SDL's either, such as the sound system's complaints
    // on a machine without a sound card.
    if (!exit->errors.empty()) return ::testing::AssertionFailure() << "wrote to standard error: " << exit->errors;
    return ::testing::AssertionSuccess();
}

}  // namespace harness
