// A walk: the key levels of every frame from the start, written down as a line of text that
// can be kept, linked and replayed frame for frame. A walk is runs separated by commas, spaces
// or line breaks (each of "\n", "\r\n" and "\r" alone ends a line); a run is a set of keys, the letters of WALK_KEYS (U, D, L, R for Up, Down,
// Left, Right), each at most once, in any order and either case, or NO_KEYS (".") alone for
// none, followed by a count, 1 to MAX_RUN_FRAMES frames held. In a file a line whose first
// non-blank character is "#" is a comment. A walk has 1 to MAX_WALK_FRAMES frames in all:
// "U60,L26,U72", "UL12 .5 d3".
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

// The letter of each key, in the order a walk is written down, and the flag it stands for.
struct WalkKey {
    char letter;  // upper case; the lower case reads the same
    std::uint8_t ControlState::*flag;
};
constexpr WalkKey WALK_KEYS[] = {{'U', &ControlState::forward},
                                 {'D', &ControlState::backward},
                                 {'L', &ControlState::turn_left},
                                 {'R', &ControlState::turn_right}};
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

namespace walk_detail {

constexpr bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool is_separator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}

// The walk key a letter names, either case; null for any other character.
constexpr const WalkKey* key_of(char c)
{
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (const WalkKey& key : WALK_KEYS)
        if (key.letter == upper) return &key;
    return nullptr;
}

constexpr bool is_key(char c)
{
    return key_of(c) != nullptr;
}

inline std::string unknown_key(char c)
{
    return "an unknown key '" + shown_byte(c) + "': keys are U, D, L, R, or '.' for none";
}

}  // namespace walk_detail

// Reads a walk a piece at a time, as it arrives: a byte is looked at once and never kept, so
// that what reading holds is the walk's runs alone, however long the text. feed each piece in
// turn, then finish; either answers false, with where and what is wrong in error(), at the
// first byte that makes the text no walk, and the walk read is then empty.
class WalkParser {
public:
    // Reads the next piece of the text; false once the text is no walk (the rest need not be
    // read).
    bool feed(std::string_view piece)
    {
        for (const char c : piece)
            if (!take(c)) return false;
        return !failed_;
    }

    // The text has ended: true, with the walk in walk(), when it is one.
    bool finish()
    {
        if (failed_) return false;
        switch (state_) {
        case State::between:
        case State::comment:
            if (walk_.frames == 0) return fail(line_, column_, "no frames: a walk has at least one run");
            return true;
        case State::after_dot:
        case State::keys: return fail(line_, column_, NO_COUNT);
        case State::count: return end_run() && (walk_.frames > 0 || fail(line_, column_, "no frames: a walk has at least one run"));
        }
        return false;
    }

    const Walk& walk() const { return walk_; }
    Walk& walk() { return walk_; }
    const WalkError& error() const { return error_; }

private:
    enum class State : std::uint8_t { between, comment, after_dot, keys, count };
    static constexpr const char* NO_COUNT = "a run with no count: keys must be followed by the frames they are held";
    static constexpr const char* DOT_ALONE = "'.' stands for no keys and goes alone";

    bool take(char c)
    {
        if (failed_) return false;
        if (!look(c)) return false;
        advance(c);
        return true;
    }

    // What the byte c means where it stands; false, having said why, when the text is no walk.
    bool look(char c)
    {
        using namespace walk_detail;
        switch (state_) {
        case State::comment:
            if (c == '\n' || c == '\r') return between(c);
            return true;
        case State::between: return between(c);
        case State::after_dot:
            if (is_key(c) || c == NO_KEYS) return fail(line_, column_, DOT_ALONE);
            if (!is_digit(c)) return fail(line_, column_, NO_COUNT);
            return start_count(c);
        case State::keys: {
            if (is_digit(c)) return start_count(c);
            if (is_separator(c)) return fail(line_, column_, NO_COUNT);
            if (c == NO_KEYS) return fail(line_, column_, DOT_ALONE);
            const WalkKey* key = key_of(c);
            if (key == nullptr) return fail(line_, column_, unknown_key(c));
            std::uint8_t& flag = run_.keys.*key->flag;
            if (flag) return fail(line_, column_, std::string("the key '") + c + "' twice in one run");
            flag = 1;
            return true;
        }
        case State::count:
            if (is_digit(c)) {
                if (count_ <= MAX_RUN_FRAMES) count_ = count_ * 10 + (c - '0');
                return true;
            }
            if (!check_count()) return false;
            if (!is_separator(c)) {
                if (is_key(c) || c == NO_KEYS) return fail(line_, column_, "runs are separated by commas, spaces or line breaks");
                return fail(line_, column_, unknown_key(c));
            }
            return end_run() && between(c);
        }
        return false;
    }

    // Between runs: a separator, a comment's start, or a run's first byte.
    bool between(char c)
    {
        using namespace walk_detail;
        state_ = State::between;
        if (is_separator(c)) {
            line_start_ = c == '\n' || c == '\r' || (line_start_ && c != ',');
            return true;
        }
        if (c == '#' && line_start_) {
            state_ = State::comment;
            return true;
        }
        line_start_ = false;
        run_ = WalkRun{};
        run_line_ = line_;
        run_column_ = column_;
        if (c == NO_KEYS) {
            state_ = State::after_dot;
            return true;
        }
        if (is_digit(c)) return fail(run_line_, run_column_, "a run with no keys: a count must follow U, D, L, R or '.'");
        state_ = State::keys;
        return look(c);
    }

    bool start_count(char c)
    {
        state_ = State::count;
        count_line_ = line_;
        count_column_ = column_;
        count_ = c - '0';
        return true;
    }

    // The count read is one a run may hold.
    bool check_count()
    {
        const std::string most = std::to_string(MAX_RUN_FRAMES);
        if (count_ == 0) return fail(count_line_, count_column_, "a count of 0: a run holds its keys for 1 to " + most + " frames");
        if (count_ > MAX_RUN_FRAMES)
            return fail(count_line_, count_column_,
                        "a count above " + most + ": a run holds its keys for 1 to " + most + " frames");
        return true;
    }

    // The run read is the walk's next, when the walk may hold it.
    bool end_run()
    {
        if (!check_count()) return false;
        if (walk_.frames + count_ > MAX_WALK_FRAMES)
            return fail(count_line_, count_column_,
                        "too many frames in all: a walk has at most " + std::to_string(MAX_WALK_FRAMES));
        run_.frames = count_;
        walk_.frames += count_;
        walk_.runs.push_back(run_);
        state_ = State::between;
        return true;
    }

    // Past the byte c: a line ends at "\n", at "\r", and at "\r\n" once.
    void advance(char c)
    {
        if (c == '\n' && after_cr_) {
            after_cr_ = false;
            return;
        }
        after_cr_ = c == '\r';
        if (c == '\n' || c == '\r') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
    }

    bool fail(int at_line, int at_column, std::string what)
    {
        error_ = {at_line, at_column, std::move(what)};
        walk_ = Walk{};
        failed_ = true;
        return false;
    }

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
inline bool parse_walk(std::string_view text, Walk& walk, WalkError& error)
{
    WalkParser parser;
    const bool read = parser.feed(text) && parser.finish();
    walk = std::move(parser.walk());
    if (!read) error = parser.error();
    return read;
}

// The letters of the keys held, in the order of WALK_KEYS; "" for none.
inline std::string walk_letters(const ControlState& keys)
{
    std::string out;
    for (const WalkKey& key : WALK_KEYS)
        if (keys.*key.flag) out += key.letter;
    return out;
}

// A walk written down: its runs separated by commas, keys in the order of WALK_KEYS.
inline std::string walk_text(const std::vector<WalkRun>& runs)
{
    std::string out;
    for (const WalkRun& run : runs) {
        if (!out.empty()) out += ',';
        const std::string letters = walk_letters(run.keys);
        out += letters.empty() ? std::string(1, NO_KEYS) : letters;
        out += std::to_string(run.frames);
    }
    return out;
}

// Plays a walk from the start, as the frame loop would with its keys: each(k, player,
// remainder) after frame k's move (k from 1), the player the frame is drawn from.
template <typename Each>
void play_walk(const Walk& walk, Each each)
{
    Player player = PLAYER_START;
    std::int16_t remainder = 0;
    long frame = 0;
    for (const WalkRun& run : walk.runs)
        for (long i = 0; i < run.frames; ++i) {
            move_player(player, remainder, run.keys);
            each(++frame, player, remainder);
        }
}
