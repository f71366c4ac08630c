// Plays a walk (explain/walk.h) from the start with the program's own motion and drawing, no
// window, and says what it saw. USAGE below is the whole of its interface. A walk that does
// not parse is named on standard error by line and column and nothing is written; every file
// asked for is written whole into a temporary file beside it and renamed into place only once
// all of them are, so that either every output is there or none is changed. Statuses: 0 done,
// 1 a file could not be read or written, 2 a wrong argument or a walk that does not parse.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "explain/frame_hash.h"
#include "world/shown_text.h"
#include "explain/walk.h"
#include "render/view_columns.h"
#include "render/wall_colour.h"
#ifdef RAYMAZE_WALK_PICTURES
#include "file_in_place.h"
#include "gif_file.h"
#include "pictures.h"
#include "png_file.h"
#endif

namespace {

constexpr const char* USAGE =
    "usage: raymaze_walk [--hashes] [--states] [--png FILE] [--gif FILE] [WALK_FILE | -]\n"
    "Plays a walk of keys from the start, with the program's own motion and drawing.\n"
    "  --hashes    a line \"K HASH\" for each frame K from 1: the frame's CRC-32\n"
    "  --states    a line \"K X Y HEADING REMAINDER\" for each frame K from 1: the player\n"
    "              the frame is drawn from (16.16 cells, degrees, twentieths of a degree);\n"
    "              with --hashes, one line \"K HASH X Y HEADING REMAINDER\" a frame\n"
    "  --png FILE  the walk's last frame, as a PNG picture\n"
    "  --gif FILE  the walk as a looping animation, every third frame a still\n"
    "  --help      this, on standard output\n"
    "The walk is read from WALK_FILE, or from standard input when it is \"-\" or not given.\n";

struct Request {
    bool hashes = false;
    bool states = false;
    bool help = false;
    std::string png, gif;
    bool want_png = false, want_gif = false;
    std::string input = "-";
};

void say(const std::string& text)
{
    std::fprintf(stderr, "raymaze_walk: %s\n", text.c_str());
}

// Reads the arguments; false, having said why, for a wrong one.
bool read_request(int argc, char** argv, Request& request)
{
    bool named_input = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help") {
            request.help = true;
        } else if (word == "--hashes") {
            request.hashes = true;
        } else if (word == "--states") {
            request.states = true;
        } else if (word == "--png" || word == "--gif") {
            if (i + 1 >= argc) {
                say(word + " needs a file name");
                return false;
            }
            const std::string name = argv[++i];
            if (name.empty()) {
                say(word + " needs a file name, not an empty one");
                return false;
            }
            (word == "--png" ? request.png : request.gif) = name;
            (word == "--png" ? request.want_png : request.want_gif) = true;
        } else if ((word == "-" || word.rfind("-", 0) != 0) && !named_input) {
            request.input = word;
            named_input = true;
        } else {
            say((named_input && word.rfind("-", 0) != 0 ? "a second walk file '" : "an unknown argument '") +
                shown_text(word) + "'; see raymaze_walk --help");
            return false;
        }
    }
    return true;
}

// The whole of a file, or of standard input; false, with the reason, when it cannot be read.
bool read_text(const std::string& input, std::string& text, std::string& why)
{
    const int fd = input == "-" ? STDIN_FILENO : open(input.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    char buffer[65536];
    bool read_all = true;
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            read_all = false;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // No walk is longer than this; a text that is only garbage is not held whole.
        if (text.size() > std::size_t{64} << 20) {
            why = "longer than any walk (64 MB)";
            read_all = false;
            break;
        }
    }
    if (fd != STDIN_FILENO) close(fd);
    return read_all;
}

std::string input_name(const Request& request)
{
    return request.input == "-" ? "standard input" : shown_text(request.input);
}

}  // namespace

int main(int argc, char** argv)
{
    Request request;
    if (!read_request(argc, argv, request)) return 2;
    if (request.help) {
        std::fputs(USAGE, stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
#ifdef RAYMAZE_WALK_PICTURES
    // Every target is checked, and its temporary file made, before the walk is played.
    std::unique_ptr<FileInPlace> png, gif;
    for (auto [wanted, name, file] : {std::tuple{request.want_png, &request.png, &png},
                                      std::tuple{request.want_gif, &request.gif, &gif}}) {
        if (!wanted) continue;
        *file = std::make_unique<FileInPlace>(*name);
        if (!(*file)->ok()) {
            say("cannot write " + shown_text(*name) + ": " + (*file)->error());
            return 1;
        }
    }
#else
    if (request.want_png || request.want_gif) {
        say("this build has no pictures (it was built without libpng and giflib): --png and --gif cannot be written");
        return 2;
    }
#endif
    std::string text, why;
    if (!read_text(request.input, text, why)) {
        say("cannot read " + input_name(request) + ": " + why);
        return 1;
    }
    Walk walk;
    WalkError error;
    if (!parse_walk(text, walk, error)) {
        say(input_name(request) + ", line " + std::to_string(error.line) + ", column " + std::to_string(error.column) +
            ": " + error.what);
        return 2;
    }
#ifdef RAYMAZE_WALK_PICTURES
    std::unique_ptr<GifStream> animation;
    if (gif) {
        std::vector<std::uint32_t> palette = {rgb_of(FIRST_COLOUR)};
        for (std::uint8_t code = 1; code <= 3; ++code) palette.push_back(rgb_of(wall_colour(code, FIRST_COLOUR)));
        animation = std::make_unique<GifStream>(gif->temporary(), VIEW_COLUMNS, FRAME_ROWS, palette);
    }
    // The stills go out as they are made, each one once the next is known, the last held longest.
    std::optional<Image> waiting;
    const auto still = [&](const Player& at) {
        if (!animation) return;
        if (waiting) animation->add({*waiting, WALK_STILL_DELAY});
        waiting = view_from(at);
    };
    still(PLAYER_START);
#endif
    Player last = PLAYER_START;
    play_walk(walk, [&](long frame, const Player& at, std::int16_t remainder) {
        last = at;
        // With both asked for, a frame's hash and its state are its one line.
        if (request.hashes || request.states) {
            std::printf("%ld", frame);
            if (request.hashes) std::printf(" %s", hash_text(frame_hash(view_columns(at))).c_str());
            if (request.states) std::printf(" %d %d %d %d", at.x, at.y, at.heading, remainder);
            std::putchar('\n');
        }
#ifdef RAYMAZE_WALK_PICTURES
        if (frame % WALK_FRAMES_PER_STILL == 0) still(at);
#endif
    });
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        say(std::string("cannot write standard output: ") + std::strerror(errno));
        return 1;
    }
#ifdef RAYMAZE_WALK_PICTURES
    if (animation) {
        const bool written = animation->add({*waiting, WALK_LAST_DELAY}) && animation->close();
        if (!written) gif->failed(std::string("giflib could not write it (") + std::strerror(errno) + ")");
    }
    if (png && !write_png(png->temporary(), view_from(last)))
        png->failed(std::string("libpng could not write it (") + std::strerror(errno) + ")");
    for (const std::unique_ptr<FileInPlace>* file : {&png, &gif})
        if (*file && !(**file).ok()) {
            say("cannot write " + shown_text((**file).target()) + ": " + (**file).error());
            return 1;
        }
    for (const std::unique_ptr<FileInPlace>* file : {&png, &gif})
        if (*file && !(**file).commit()) {
            say("cannot put " + shown_text((**file).target()) + " in place: " + (**file).error());
            return 1;
        }
#endif
    return 0;
}
