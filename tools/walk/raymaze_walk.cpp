// Plays a walk (walks/walk.h) from the start with the program's own motion and drawing, no
// window, and says what it saw. The usage below is the whole of its interface. Every output is
// checked before the walk is read; a walk that does not parse is named on standard error by
// line and column and nothing is written; every file asked for is written whole into a
// temporary file beside it and renamed into place only once all of them are, so that either
// every output is there or none is changed, and a signal that ends it leaves no temporary file.
// Its statuses are STATUSES', the comparison tools' convention, in every mode.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "explain/lens.h"
#include "port/port_check.h"
#include "port/port_lines.h"
#include "port/port_rules.h"
#include "port/port_tables.h"
#include "view/frame_hash.h"
#include "view/view_columns.h"
#include "walks/walk.h"
#include "walks/walk_replay.h"
#include "walk_outputs.h"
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
           "              differ under the lens (" + lens_names() + ") and the\n"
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
           "A walk is runs of keys separated by commas, spaces, tabs or line breaks, each run the\n"
           "keys held (U, D, L, R in either case, each at most once, or . for none) and the frames\n"
           "it holds them, 1 to " +
           std::to_string(MAX_RUN_FRAMES) + "; a walk has at most " + std::to_string(MAX_WALK_FRAMES) +
           " frames in all. A line\n"
           "whose first non-blank character is # is a comment. For instance: U60,L26,U72\n" +
           statuses_text();
}

// What the tool is asked to do: one mode, and in play the lines and pictures it writes.
enum class Mode { play, check, lens, rules, help, version };

struct Request {
    Mode mode = Mode::play;
    bool tables = false;
    bool hashes = false;
    bool states = false;
    bool spans = false;
    std::string png, gif;  // "" for none
    std::string check;     // check: their lines' file, "-" for standard input
    Lens lens{};           // lens: which
    std::string input = "-";

    // The lines and pictures play writes, any of them.
    bool plays_outputs() const { return tables || hashes || states || spans || !png.empty() || !gif.empty(); }
    // Whether it writes on standard output: every mode but play, and play's lines.
    bool writes_output() const { return mode != Mode::play || tables || hashes || states || spans; }
    // Whether it reads a walk: every mode but help, version and the tables alone.
    bool reads_walk() const
    {
        if (mode == Mode::help || mode == Mode::version) return false;
        return !(mode == Mode::play && tables && !hashes && !states && !spans && png.empty() && gif.empty());
    }
};

void say(const std::string& text)
{
    std::fprintf(stderr, "raymaze_walk: %s\n", text.c_str());
}

// Reads the arguments; false, having said why, for a wrong one.
bool read_request(int argc, char** argv, Request& request)
{
    bool named_input = false, help = false, version = false, rules = false, lens = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help") {
            help = true;
        } else if (word == "--version") {
            version = true;
        } else if (word == "--rules") {
            rules = true;
        } else if (word == "--tables") {
            request.tables = true;
        } else if (word == "--hashes") {
            request.hashes = true;
        } else if (word == "--states") {
            request.states = true;
        } else if (word == "--spans") {
            request.spans = true;
        } else if (word == "--lens") {
            const std::optional<Lens> named = i + 1 < argc ? lens_named(argv[i + 1]) : std::nullopt;
            if (!named) {
                say("--lens needs a lens: " + lens_names());
                return false;
            }
            if (lens) {
                say("--lens is given twice: a walk is played under one lens");
                return false;
            }
            ++i;
            lens = true;
            request.lens = *named;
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
    if (help || version) {
        request.mode = help ? Mode::help : Mode::version;
        return true;
    }
    const bool checks = !request.check.empty(), outputs = request.plays_outputs();
    if (rules && (lens || outputs || checks)) {
        say("--rules prints its own lines: it takes no other output");
        return false;
    }
    if (lens && (outputs || checks)) {
        say("--lens prints its own lines: it takes no other output");
        return false;
    }
    if (checks && outputs) {
        say("--check compares lines and writes none: it takes no --tables, --hashes, --states, --spans, --png or "
            "--gif");
        return false;
    }
    request.mode = rules ? Mode::rules : lens ? Mode::lens : checks ? Mode::check : Mode::play;
    if (request.mode == Mode::play && !outputs) {
        say(std::string("nothing asked for: it writes the --tables, a walk's --hashes, --states, --spans") +
            (WalkPictures::offered() ? ", --png or --gif" : "") +
            ", checks a port's lines (--check) or counts a lens's differences (--lens); see raymaze_walk --help");
        return false;
    }
    if (checks && request.check == "-" && request.input == "-") {
        say("--check - reads the other implementation's lines from standard input: name the walk's file");
        return false;
    }
    return true;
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
    const bool read = read_pieces(fd, [&](std::string_view piece) { return parser.feed(piece); }, why);
    if (fd != STDIN_FILENO) close(fd);
    return read;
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

// Checks another implementation's lines against the walk, and says what it found on standard
// output: done when every frame agrees, differs at the first that does not, or trouble, said
// on standard error, when their lines cannot be read. Their lines are read in pieces, no more
// of them kept than a line of the longest the check reads.
Status check_port(const Request& request, const Walk& walk)
{
    const std::string theirs = request.check == "-" ? "standard input" : shown_text(request.check);
    const int fd = request.check == "-" ? STDIN_FILENO : open(request.check.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        say("cannot read " + theirs + ": " + std::strerror(errno));
        return Status::trouble;
    }
    PortCheck check(walk, theirs);
    std::string why;
    const bool read = read_pieces(fd, [&](std::string_view piece) { return check.feed(piece); }, why);
    if (fd != STDIN_FILENO) close(fd);
    if (!read) {
        say("cannot read " + theirs + ": " + why);
        return Status::trouble;
    }
    const PortVerdict verdict = check.finish();
    std::printf("%s\n", verdict.said.c_str());
    if (!wrote_standard_output()) return Status::trouble;
    return verdict.agrees ? Status::done : Status::differs;
}

// Plays the walk under the lens, a line a frame: each frame from the state before it, with its
// keys, as the lens takes a frame's input. False when standard output fails, which ends it at
// once.
bool count_lens_frames(const Walk& walk, Lens lens)
{
    play_walk(walk, [&](long k, const FrameInput& input, const PlayerState&) {
        const LensCount count = count_lens(lens, input);
        std::printf("%ld %d %d\n", k, count.columns, count.rows);
        return !std::ferror(stdout);
    });
    return wrote_standard_output();
}

void print_tables()
{
    for (const PortTable& table : PORT_TABLES) std::printf("%s\n", port_table_line(table).c_str());
}

// Plays the walk, writing the lines and pictures asked for, the tables first.
Status play(const Request& request, const Walk& walk, WalkPictures& pictures)
{
    if (request.tables) print_tables();
    pictures.frame(0, PLAYER_START);
    Player last = PLAYER_START;
    std::string lines;
    play_walk(walk, [&](long frame, const FrameInput&, const PlayerState& after) {
        last = after.player;
        if (request.hashes || request.states || request.spans) {
            lines.clear();
            append_frame_lines(lines, frame, after, {request.hashes, request.states, request.spans});
            std::fwrite(lines.data(), 1, lines.size(), stdout);
        }
        pictures.frame(frame, after.player);
        // A standard output that fails ends the walk: nothing more it writes is read.
        return !std::ferror(stdout);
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
    if ((closed & 1u << STDOUT_FILENO) != 0 && request.writes_output()) {
        say(std::string("cannot write standard output: ") + std::strerror(EBADF));
        return Status::trouble;
    }
    if (request.mode == Mode::help || request.mode == Mode::version) {
        std::fputs(request.mode == Mode::help ? usage().c_str() : "raymaze_walk " RAYMAZE_VERSION "\n", stdout);
        return wrote_standard_output() ? Status::done : Status::trouble;
    }
    if (!request.reads_walk()) {
        print_tables();
        return wrote_standard_output() ? Status::done : Status::trouble;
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
    std::vector<NamedOutput> outputs;
    if (!request.png.empty()) outputs.push_back({"--png", request.png});
    if (!request.gif.empty()) outputs.push_back({"--gif", request.gif});
    if (const std::string clash = outputs_clash(outputs, request.input); !clash.empty()) {
        say(clash);
        return Status::trouble;
    }
    WalkParser parser;
    if (!read_walk(request.input, parser, why)) {
        say("cannot read " + input_name(request) + ": " + why);
        return Status::trouble;
    }
    if (!parser.finish()) {
        say(walk_error_text(input_name(request), parser.error()));
        return Status::trouble;
    }
    const Walk& walk = parser.walk();
    switch (request.mode) {
    case Mode::check: return check_port(request, walk);
    case Mode::lens: return count_lens_frames(walk, request.lens) ? Status::done : Status::trouble;
    case Mode::rules: {
        const auto reached = rules_reached(walk);
        for (std::size_t i = 0; i < PORT_RULE_COUNT; ++i) {
            if (reached[i] != 0)
                std::printf("%s %ld\n", PORT_RULES[i].name, reached[i]);
            else
                std::printf("%s -\n", PORT_RULES[i].name);
        }
        return wrote_standard_output() ? Status::done : Status::trouble;
    }
    case Mode::play: return play(request, walk, pictures);
    case Mode::help:
    case Mode::version: break;
    }
    return Status::trouble;
}

}  // namespace

int main(int argc, char** argv)
{
    return exit_status(run(argc, argv));
}
