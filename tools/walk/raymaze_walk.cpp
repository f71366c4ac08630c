// Plays a walk (walk/walk.h) from the start with the program's own motion and drawing, no
// window, and says what it saw. The usage below is the whole of its interface. Every output is
// checked before the walk is read; a walk that does not parse is named on standard error by
// line and column and nothing is written; every file asked for is written whole into a
// temporary file beside it and renamed into place only once all of them are, so that either
// every output is there or none is changed, and a signal that ends it leaves no temporary file.
// Its statuses are STATUSES', the comparison tools' convention, in every mode.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "view/frame_hash.h"
#include "explain/lens.h"
#include "walk/walk.h"
#include "file_in_place.h"
#include "port/port_check.h"
#include "port/port_rules.h"
#include "port/port_tables.h"
#include "view/view_columns.h"
#include "walk_pictures.h"
#include "world/limits.h"
#include "world/shown_text.h"

namespace {

// How the tool ends, in every mode: done, or every frame of a port agrees; the port differs;
// or trouble, when it could not do what was asked.
enum class Status { done = 0, differs = 1, trouble = 2 };

struct StatusMeaning {
    Status status;
    const char* meaning;
};
constexpr StatusMeaning STATUSES[] = {
    {Status::done, "done, or every frame of the port agrees"},
    {Status::differs, "the port differs (a line of theirs that is none of the forms is where it differs)"},
    {Status::trouble, "trouble: a wrong argument, an input that cannot be read, a walk that is not one, "
                      "or an output that cannot be written"},
};

// The one place a status becomes the process's.
int exit_status(Status status)
{
    return static_cast<int>(status);
}

// The statuses as --help lists them, each meaning wrapped under itself within 80 columns.
std::string statuses_text()
{
    std::string out = "Statuses:\n";
    for (const StatusMeaning& s : STATUSES) {
        std::string line = "  " + std::to_string(exit_status(s.status)) + " ";
        for (std::string_view rest = s.meaning; !rest.empty();) {
            const std::size_t space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            if (line.size() + 1 + word.size() > 80) {
                out.append(line).append("\n");
                line = "    ";
            }
            line.append(" ").append(word);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
        out.append(line).append("\n");
    }
    return out;
}

std::string usage()
{
    const bool pictures = WalkPictures::offered();
    return std::string("usage: raymaze_walk [--tables] [--hashes] [--states] [--spans]") +
           (pictures ? " [--png FILE] [--gif FILE]" : "") +
           " [WALK_FILE | -]\n"
           "       raymaze_walk --check THEIRS [WALK_FILE | -]\n"
           "       raymaze_walk --lens NAME [WALK_FILE | -]\n"
           "       raymaze_walk --rules [WALK_FILE | -]\n"
           "       raymaze_walk --help | --version\n"
           "Plays a walk of keys from the start, with the program's own motion and drawing.\n"
           "  --tables    first, a line \"NAME COUNT V0 V1 ...\" for each constant table\n"
           "              (sin_table, tan_table, column_angle_table), its entries in order;\n"
           "              alone, it reads no walk\n"
           "  --hashes    a line \"K HASH\" for each frame K from 1: the frame's CRC-32\n"
           "  --states    a line \"K X Y HEADING REMAINDER\" for each frame K from 1: the player\n"
           "              the frame is drawn from (16.16 cells, degrees, twentieths of a degree);\n"
           "              with --hashes, one line \"K HASH X Y HEADING REMAINDER\" a frame\n"
           "  --spans     after each frame's line, \"K spans\" and each column's span: its first\n"
           "              row, its last row (first + height, unclipped) and the wall code hit\n"
           "  --check THEIRS  another implementation's lines for the walk (THEIRS a file, or -\n"
           "              for standard input), in any of the forms above, the tables first,\n"
           "              compared frame by frame with this program's; a line longer than " +
           std::to_string(CHECK_LINE_BYTES) +
           " bytes is\n"
           "              where they differ (docs/ports.md)\n"
           "  --lens NAME a line \"K COLUMNS ROWS\" for each frame K: how many columns of the frame\n"
           "              differ under the lens (ray_length, float, corners or no_slide) and the\n"
           "              most rows a span moved by\n" +
           (pictures ? "  --png FILE  the walk's last frame, as a PNG picture\n"
                       "  --gif FILE  the walk as a looping animation, every third frame a still\n"
                       "              Each FILE is written whole beside it, then put in place with the\n"
                       "              other, or neither is changed; a FILE that is a symbolic link is\n"
                       "              written through, to the file it names; a FILE that is there keeps\n"
                       "              its permissions.\n"
                     : "") +
           "  --rules     a line \"RULE K\" for each rule of the program a port can get wrong,\n"
           "              K the first frame of the walk that reaches it, or - for none\n"
           "  --help      this, on standard output\n"
           "  --version   the version, on standard output\n"
           "The walk is read from WALK_FILE, or from standard input when it is \"-\" or not given.\n"
           "A walk is runs of keys separated by commas, spaces or line breaks, each run the keys\n"
           "held (U, D, L, R in either case, each at most once, or . for none) and the frames it\n"
           "holds them, 1 to " +
           std::to_string(MAX_RUN_FRAMES) + "; a walk has at most " + std::to_string(MAX_WALK_FRAMES) +
           " frames in all. A line\n"
           "whose first non-blank character is # is a comment. For instance: U60,L26,U72\n" +
           statuses_text();
}

struct Request {
    bool tables = false;
    bool rules = false;
    bool hashes = false;
    bool states = false;
    bool spans = false;
    std::string check;  // their lines' file, "-" for standard input; "" for no check
    std::optional<Lens> lens;
    bool help = false;
    bool version = false;
    std::string png, gif;  // "" for none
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
        } else if (word == "--version") {
            request.version = true;
        } else if (word == "--rules") {
            request.rules = true;
        } else if (word == "--tables") {
            request.tables = true;
        } else if (word == "--hashes") {
            request.hashes = true;
        } else if (word == "--states") {
            request.states = true;
        } else if (word == "--spans") {
            request.spans = true;
        } else if (word == "--lens") {
            const std::optional<Lens> lens = i + 1 < argc ? lens_named(argv[i + 1]) : std::nullopt;
            if (!lens) {
                say("--lens needs a lens: ray_length, float, corners or no_slide");
                return false;
            }
            if (request.lens) {
                say("--lens is given twice: a walk is played under one lens");
                return false;
            }
            ++i;
            request.lens = lens;
        } else if (word == "--check") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                say("--check needs the file of the other implementation's lines, or - for standard input");
                return false;
            }
            if (!request.check.empty()) {
                say("--check is given twice");
                return false;
            }
            request.check = argv[++i];
        } else if (word == "--png" || word == "--gif") {
            if (!WalkPictures::offered()) {
                say("this build has no pictures (it was built without libpng and giflib): " + word +
                    " cannot be written");
                return false;
            }
            if (i + 1 >= argc) {
                say(word + " needs a file name");
                return false;
            }
            const std::string name = argv[++i];
            if (name.empty()) {
                say(word + " needs a file name, not an empty one");
                return false;
            }
            std::string& kept = word == "--png" ? request.png : request.gif;
            if (!kept.empty()) {
                say(word + " is given twice: a walk has one " + (word == "--png" ? "last frame" : "animation"));
                return false;
            }
            kept = name;
        } else if ((word == "-" || word.rfind("-", 0) != 0) && !named_input) {
            request.input = word;
            named_input = true;
        } else {
            say((named_input && word.rfind("-", 0) != 0 ? "a second walk file '" : "an unknown argument '") +
                shown_text(word) + "'; see raymaze_walk --help");
            return false;
        }
    }
    if (request.help || request.version) return true;
    if (!request.rules && !request.tables && !request.hashes && !request.states && !request.spans && request.check.empty() && !request.lens &&
        request.png.empty() && request.gif.empty()) {
        say(std::string("nothing asked for: it writes the --tables, a walk's --hashes, --states, --spans") +
            (WalkPictures::offered() ? ", --png or --gif" : "") +
            ", checks a port's lines (--check) or counts a lens's differences (--lens); see raymaze_walk --help");
        return false;
    }
    if (request.rules && (request.lens || request.tables || request.hashes || request.states || request.spans ||
                          !request.check.empty() || !request.png.empty() || !request.gif.empty())) {
        say("--rules prints its own lines: it takes no other output");
        return false;
    }
    if (request.lens && (request.tables || request.hashes || request.states || request.spans || !request.check.empty() ||
                         !request.png.empty() || !request.gif.empty())) {
        say("--lens prints its own lines: it takes no other output");
        return false;
    }
    if (!request.check.empty()) {
        if (request.tables || request.hashes || request.states || request.spans || !request.png.empty() ||
            !request.gif.empty()) {
            say("--check compares lines and writes none: it takes no --tables, --hashes, --states, --spans, --png or "
                "--gif");
            return false;
        }
        if (request.check == "-" && request.input == "-") {
            say("--check - reads the other implementation's lines from standard input: name the walk's file");
            return false;
        }
    }
    return true;
}

// Where a path's file is, or would be once created: its device and inode when it exists; else
// its folder's real path and its name. Every symbolic link is followed first, a dangling one to
// the file it would create.
struct Place {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string path;
};

Place place_of(const std::string& asked)
{
    const std::string name = through_links(asked);
    Place place;
    struct stat seen {};
    if (stat(name.c_str(), &seen) == 0) {
        place.exists = true;
        place.device = seen.st_dev;
        place.inode = seen.st_ino;
        return place;
    }
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    char real[PATH_MAX];
    place.path = (realpath(folder.c_str(), real) != nullptr ? std::string(real) : folder) + "/" +
                 (slash == std::string::npos ? name : name.substr(slash + 1));
    return place;
}

bool same_place(const Place& a, const Place& b)
{
    if (a.exists != b.exists) return false;
    return a.exists ? a.device == b.device && a.inode == b.inode : a.path == b.path;
}

// The outputs name files of their own: not the walk read, not each other. False, having said
// which, for one that does not.
bool outputs_apart(const Request& request)
{
    struct Output {
        const char* option;
        const std::string* name;
    };
    std::vector<Output> outputs;
    for (const Output& output : {Output{"--png", &request.png}, Output{"--gif", &request.gif}})
        if (!output.name->empty()) outputs.push_back(output);
    Place input;
    struct stat seen {};
    if (request.input == "-" ? fstat(STDIN_FILENO, &seen) == 0 : stat(request.input.c_str(), &seen) == 0)
        input = {true, seen.st_dev, seen.st_ino, ""};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Place place = place_of(*outputs[i].name);
        if (input.exists && same_place(place, input)) {
            say(std::string(outputs[i].option) + " " + shown_text(*outputs[i].name) + " is the walk it reads from");
            return false;
        }
        for (std::size_t j = 0; j < i; ++j)
            if (same_place(place, place_of(*outputs[j].name))) {
                say(std::string(outputs[j].option) + " and " + outputs[i].option + " name the same file, " +
                    shown_text(*outputs[i].name));
                return false;
            }
    }
    return true;
}

// Descriptors 0, 1 and 2 that were closed, each opened on /dev/null so that no file this tool
// opens takes its number and so gets what was meant for it: a bit each, 1 << fd.
unsigned close_to_null()
{
    unsigned closed = 0;
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            closed |= 1u << fd;
            const int opened = open("/dev/null", O_RDWR);
            if (opened >= 0 && opened != fd) {
                dup2(opened, fd);
                close(opened);
            }
        }
    return closed;
}

// Reads the walk from a file or standard input piece by piece: false, with the reason, when it
// cannot be read, and with a parse error in parser when it is no walk (then reading stops at
// once, whatever follows).
bool read_walk(const std::string& input, WalkParser& parser, std::string& why)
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
        if (!parser.feed({buffer, static_cast<std::size_t>(got)})) break;
    }
    if (fd != STDIN_FILENO) close(fd);
    return read_all;
}

std::string input_name(const Request& request)
{
    return request.input == "-" ? "standard input" : shown_text(request.input);
}

bool wrote_standard_output()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        say(std::string("cannot write standard output: ") + std::strerror(errno));
        return false;
    }
    return true;
}

// Lines read from a descriptor through a buffer of a fixed size, none kept longer than
// CHECK_LINE_BYTES: memory stays the same for any input.
class LineReader {
public:
    enum class Got { line, too_long, end, failed };

    explicit LineReader(int fd) : fd_(fd) {}

    // The next line, without its line break, in text; too_long for one longer than
    // CHECK_LINE_BYTES (the reading stops there); failed with errno set.
    Got next(std::string& text)
    {
        text.clear();
        for (;;) {
            while (at_ < size_) {
                const char c = buffer_[at_++];
                if (c == '\n') return Got::line;
                if (text.size() == CHECK_LINE_BYTES) return Got::too_long;
                text += c;
            }
            const ssize_t got = read(fd_, buffer_, sizeof buffer_);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return Got::failed;
            if (got == 0) return text.empty() ? Got::end : Got::line;
            at_ = 0;
            size_ = static_cast<std::size_t>(got);
        }
    }

private:
    int fd_;
    char buffer_[65536];
    std::size_t at_ = 0, size_ = 0;
};

// Checks another implementation's lines against the walk, and says what it found on standard
// output: done when every frame agrees, differs at the first that does not, or trouble, said
// on standard error, when their lines cannot be read.
Status check_port(const Request& request, const Walk& walk)
{
    const std::string theirs = request.check == "-" ? "standard input" : shown_text(request.check);
    const int fd = request.check == "-" ? STDIN_FILENO : open(request.check.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        say("cannot read " + theirs + ": " + std::strerror(errno));
        return Status::trouble;
    }
    PortCheck check(walk, theirs);
    LineReader reader(fd);
    std::string text;
    LineReader::Got got;
    while ((got = reader.next(text)) == LineReader::Got::line)
        if (!check.line(text)) break;
    const int error = errno;
    if (fd != STDIN_FILENO) close(fd);
    if (got == LineReader::Got::failed) {
        say("cannot read " + theirs + ": " + std::strerror(error));
        return Status::trouble;
    }
    if (got == LineReader::Got::too_long) check.too_long(text);
    const PortVerdict verdict = check.finish();
    std::printf("%s\n", verdict.said.c_str());
    if (!wrote_standard_output()) return Status::trouble;
    return verdict.agrees ? Status::done : Status::differs;
}

// Plays the walk under the lens, a line a frame: each frame from the state before it, with its
// keys, as the lens takes a moment. False when standard output fails, which ends it at once.
bool count_lens_frames(const Walk& walk, Lens lens)
{
    LensMoment moment{PLAYER_START, 0, {}};
    long k = 0;
    for (const WalkRun& run : walk.runs)
        for (long i = 0; i < run.frames; ++i) {
            moment.keys = run.keys;
            const LensCount count = count_lens(lens, moment);
            std::printf("%ld %d %d\n", ++k, count.columns, count.rows);
            if (std::ferror(stdout)) return wrote_standard_output();
            move_player(moment.start, moment.remainder, run.keys);
        }
    return wrote_standard_output();
}

// Plays the walk, writing the lines and pictures asked for.
Status play(const Request& request, const Walk& walk, WalkPictures& pictures)
{
    pictures.frame(0, PLAYER_START);
    Player last = PLAYER_START;
    bool failed = false;
    play_walk(walk, [&](long frame, const Player& at, std::int16_t remainder) {
        if (failed) return;
        last = at;
        // With both asked for, a frame's hash and its state are its one line.
        if (request.hashes || request.states) {
            std::printf("%ld", frame);
            if (request.hashes) std::printf(" %s", hash_text(frame_hash(view_columns(at))).c_str());
            if (request.states) std::printf(" %d %d %d %d", at.x, at.y, at.heading, remainder);
            std::putchar('\n');
        }
        if (request.spans) {
            std::printf("%ld spans", frame);
            for (const ViewColumn& column : view_columns(at))
                std::printf(" %d %d %d", column.top, column.bottom, column.hit.cell);
            std::putchar('\n');
        }
        // A standard output that fails ends the walk: nothing more it writes is read.
        failed = std::ferror(stdout) != 0;
        pictures.frame(frame, at);
    });
    if (!wrote_standard_output()) return Status::trouble;
    std::string why;
    if (!pictures.finish(last, why)) {
        say(why);
        return Status::trouble;
    }
    return Status::done;
}

Status run(int argc, char** argv)
{
    const unsigned closed = close_to_null();
    Request request;
    if (!read_request(argc, argv, request)) return Status::trouble;
    if ((closed & 1u << STDOUT_FILENO) != 0 && (request.help || request.version || request.rules || request.tables || request.hashes ||
                                                request.states || request.spans || !request.check.empty() ||
                                                request.lens)) {
        say(std::string("cannot write standard output: ") + std::strerror(EBADF));
        return Status::trouble;
    }
    if (request.help || request.version) {
        std::fputs(request.help ? usage().c_str() : "raymaze_walk " RAYMAZE_VERSION "\n", stdout);
        return wrote_standard_output() ? Status::done : Status::trouble;
    }
    if (request.tables) {
        for (const PortTable& table : PORT_TABLES) std::printf("%s\n", port_table_line(table).c_str());
        const bool more = request.hashes || request.states || request.spans || !request.png.empty() ||
                          !request.gif.empty();
        if (!more) return wrote_standard_output() ? Status::done : Status::trouble;
    }
    const bool stdin_read = request.input == "-" || request.check == "-";
    if (stdin_read && (closed & 1u << STDIN_FILENO) != 0) {
        say(std::string("cannot read standard input: ") + std::strerror(EBADF));
        return Status::trouble;
    }
    // Every output is checked, and its temporary file made, before the walk is read.
    WalkPictures pictures;
    std::string why;
    if (!pictures.open(request.png, request.gif, why)) {
        say(why);
        return Status::trouble;
    }
    if (!outputs_apart(request)) return Status::trouble;
    WalkParser parser;
    if (!read_walk(request.input, parser, why)) {
        say("cannot read " + input_name(request) + ": " + why);
        return Status::trouble;
    }
    if (!parser.finish()) {
        const WalkError& error = parser.error();
        say(walk_error_text(input_name(request), error));
        return Status::trouble;
    }
    if (!request.check.empty()) return check_port(request, parser.walk());
    if (request.lens) return count_lens_frames(parser.walk(), *request.lens) ? Status::done : Status::trouble;
    if (request.rules) {
        const auto reached = rules_reached(parser.walk());
        for (std::size_t i = 0; i < PORT_RULE_COUNT; ++i) {
            if (reached[i] != 0)
                std::printf("%s %ld\n", PORT_RULES[i].name, reached[i]);
            else
                std::printf("%s -\n", PORT_RULES[i].name);
        }
        return wrote_standard_output() ? Status::done : Status::trouble;
    }
    return play(request, parser.walk(), pictures);
}

}  // namespace

int main(int argc, char** argv)
{
    return exit_status(run(argc, argv));
}
