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
#include <vector>

#include "world/shown_text.h"
#include "world/control_state.h"
#include "world/motion.h"
#include "world/world.h"

constexpr long MAX_RUN_FRAMES = 1000000;   // frames one run holds its keys, at most
constexpr long MAX_WALK_FRAMES = 1000000;  // frames of a walk in all, at most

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

// Reads a walk; false, with where and what is wrong in error, when the text is no walk.
inline bool parse_walk(std::string_view text, Walk& walk, WalkError& error)
{
    using namespace walk_detail;
    walk = Walk{};
    int line = 1, column = 1;
    std::size_t i = 0;
    const auto fail = [&](int at_line, int at_column, std::string what) {
        error = {at_line, at_column, std::move(what)};
        walk = Walk{};
        return false;
    };
    // A line ends at "\n", at "\r\n", and at a "\r" alone.
    const auto ends_line = [&](std::size_t at) {
        return text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'));
    };
    const auto advance = [&] {
        if (ends_line(i)) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        ++i;
    };
    bool line_start = true;
    while (i < text.size()) {
        const char c = text[i];
        if (is_separator(c)) {
            line_start = c == '\n' || c == '\r' || (line_start && c != ',');
            advance();
            continue;
        }
        if (c == '#' && line_start) {
            while (i < text.size() && text[i] != '\n' && text[i] != '\r') advance();
            continue;
        }
        line_start = false;
        // The keys.
        const int run_line = line, run_column = column;
        WalkRun run{};
        if (c == NO_KEYS) {
            advance();
            if (i < text.size() && (is_key(text[i]) || text[i] == NO_KEYS))
                return fail(line, column, "'.' stands for no keys and goes alone");
        } else {
            bool any = false;
            while (i < text.size() && !is_digit(text[i])) {
                const char k = text[i];
                if (is_separator(k))
                    return fail(line, column, "a run with no count: keys must be followed by the frames they are held");
                if (k == NO_KEYS) return fail(line, column, "'.' stands for no keys and goes alone");
                const WalkKey* key = key_of(k);
                if (key == nullptr) return fail(line, column, unknown_key(k));
                std::uint8_t& flag = run.keys.*key->flag;
                if (flag) return fail(line, column, std::string("the key '") + k + "' twice in one run");
                flag = 1;
                any = true;
                advance();
            }
            if (!any) return fail(run_line, run_column, "a run with no keys: a count must follow U, D, L, R or '.'");
        }
        // The count.
        const int count_line = line, count_column = column;
        if (i >= text.size() || !is_digit(text[i]))
            return fail(count_line, count_column, "a run with no count: keys must be followed by the frames they are held");
        long count = 0;
        while (i < text.size() && is_digit(text[i])) {
            if (count <= MAX_RUN_FRAMES) count = count * 10 + (text[i] - '0');
            advance();
        }
        const std::string most = std::to_string(MAX_RUN_FRAMES);
        if (count == 0) return fail(count_line, count_column, "a count of 0: a run holds its keys for 1 to " + most + " frames");
        if (count > MAX_RUN_FRAMES)
            return fail(count_line, count_column,
                        "a count above " + most + ": a run holds its keys for 1 to " + most + " frames");
        if (i < text.size() && !is_separator(text[i])) {
            if (is_key(text[i]) || text[i] == NO_KEYS)
                return fail(line, column, "runs are separated by commas, spaces or line breaks");
            return fail(line, column, unknown_key(text[i]));
        }
        run.frames = count;
        if (walk.frames + count > MAX_WALK_FRAMES)
            return fail(count_line, count_column,
                        "too many frames in all: a walk has at most " + std::to_string(MAX_WALK_FRAMES));
        walk.frames += count;
        walk.runs.push_back(run);
    }
    if (walk.frames == 0) return fail(line, column, "no frames: a walk has at least one run");
    return true;
}

// A walk written down: its runs separated by commas, keys in the order of WALK_KEYS.
inline std::string walk_text(const std::vector<WalkRun>& runs)
{
    std::string out;
    for (const WalkRun& run : runs) {
        if (!out.empty()) out += ',';
        const std::size_t before = out.size();
        for (const WalkKey& key : WALK_KEYS)
            if (run.keys.*key.flag) out += key.letter;
        if (out.size() == before) out += NO_KEYS;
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
