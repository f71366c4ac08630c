// A walk: the key levels of every frame from the start, written down as a line of text that
// can be kept, linked and replayed frame for frame. A walk is runs separated by commas, spaces,
// tabs or line breaks (each of "\n", "\r\n" and "\r" alone ends a line); a run is a set of
// keys, the letters of CONTROLS (U, D, L, R for Up, Down, Left, Right), each at most once, in
// any order and either case, or NO_KEYS (".") alone for none, followed by a count, 1 to
// MAX_RUN_FRAMES frames held. In a file a line whose first non-blank character is "#" is a
// comment. A walk has 1 to MAX_WALK_FRAMES frames in all: "U60,L26,U72", "UL12 .5 d3".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/shown_text.h"
#include "world/control_state.h"
#include "world/limits.h"
#include "world/motion.h"
#include "world/world.h"

constexpr char NO_KEYS = '.';  // a run of no keys held

struct WalkRun {
    ControlState keys;  // the four motion flags held; quit always clear
    long frames;        // 1..MAX_RUN_FRAMES
};

struct Walk {
    std::vector<WalkRun> runs;
    long frames = 0;  // in all, 1..MAX_WALK_FRAMES once parsed
};

// Where a walk's text is wrong, and how: line and column from 1, of the character at fault.
struct WalkError {
    int line = 0;
    int column = 0;
    std::string what;  // bytes of the text in it are shown as shown_byte shows them
};

// Where a walk's text is wrong, as it is said: "NAME, line L, column C: what", NAME the text's
// name (a file's, or what the caller calls it).
std::string walk_error_text(std::string_view name, const WalkError& error);

// Reads a walk a piece at a time, as it arrives: a byte is looked at once and never kept, so
// that what reading holds is the walk's runs alone, however long the text. feed each piece in
// turn, then finish; either answers false, with where and what is wrong in error(), at the
// first byte that makes the text no walk, and the walk read is then empty.
class WalkParser {
public:
    // Reads the next piece of the text; false once the text is no walk (the rest need not be
    // read).
    bool feed(std::string_view piece);

    // The text has ended: true, with the walk in walk(), when it is one.
    bool finish();

    const Walk& walk() const { return walk_; }
    Walk& walk() { return walk_; }
    const WalkError& error() const { return error_; }

private:
    enum class State : std::uint8_t { between, comment, after_dot, keys, count };
    static constexpr const char* NO_COUNT = "a run with no count: keys must be followed by the frames they are held";
    static constexpr const char* DOT_ALONE = "'.' stands for no keys and goes alone";

    bool take(char c);

    // What the byte c means where it stands; false, having said why, when the text is no walk.
    bool look(char c);

    // Between runs: a separator, a comment's start, or a run's first byte.
    bool between(char c);

    bool start_count(char c);

    // The count read is one a run may hold.
    bool check_count();

    // The run read is the walk's next, when the walk may hold it.
    bool end_run();

    // Past the byte c: a line ends at "\n", at "\r", and at "\r\n" once.
    void advance(char c);

    bool fail(int at_line, int at_column, std::string what);

    Walk walk_;
    WalkError error_;
    State state_ = State::between;
    bool failed_ = false;
    bool line_start_ = true;
    bool after_cr_ = false;
    int line_ = 1, column_ = 1;
    WalkRun run_{};
    int run_line_ = 0, run_column_ = 0;
    long count_ = 0;
    int count_line_ = 0, count_column_ = 0;
};

// Reads a walk; false, with where and what is wrong in error, when the text is no walk.
bool parse_walk(std::string_view text, Walk& walk, WalkError& error);

// The letters of the keys held, in the order of CONTROLS; "" for none.
std::string walk_letters(const ControlState& keys);

// A walk written down: its runs separated by commas, keys in the order of CONTROLS.
std::string walk_text(const std::vector<WalkRun>& runs);
