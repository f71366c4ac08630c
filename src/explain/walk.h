// A walk: the key levels of every frame from the start, written down as a line of text that
// can be kept, linked and replayed frame for frame. A walk is runs separated by commas, spaces
// or line breaks; a run is a set of keys, the letters U, D, L and R (Up, Down, Left, Right),
// each at most once, in any order and either case, or "." for none, followed by a count, 1 to
// MAX_WALK_FRAMES frames held. In a file a line whose first non-blank character is "#" is a
// comment. A walk has 1 to MAX_WALK_FRAMES frames in all: "U60,L26,U72", "UL12 .5 d3".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/control_state.h"
#include "world/motion.h"
#include "world/world.h"

constexpr long MAX_WALK_FRAMES = 1000000;

struct WalkRun {
    ControlState keys;  // the four motion flags held; quit always clear
    long frames;        // 1..MAX_WALK_FRAMES
};

struct Walk {
    std::vector<WalkRun> runs;
    long frames = 0;  // in all, 1..MAX_WALK_FRAMES once parsed
};

// Where a walk's text is wrong, and how: line and column from 1, of the character at fault.
struct WalkError {
    int line = 0;
    int column = 0;
    std::string what;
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

constexpr bool is_key(char c)
{
    return c == 'U' || c == 'u' || c == 'D' || c == 'd' || c == 'L' || c == 'l' || c == 'R' || c == 'r';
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
    const auto advance = [&] {
        if (text[i] == '\n') {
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
            line_start = c == '\n' || (line_start && c != ',');
            advance();
            continue;
        }
        if (c == '#' && line_start) {
            while (i < text.size() && text[i] != '\n') advance();
            continue;
        }
        line_start = false;
        // The keys.
        const int run_line = line, run_column = column;
        WalkRun run{};
        if (c == '.') {
            advance();
            if (i < text.size() && (is_key(text[i]) || text[i] == '.'))
                return fail(line, column, "'.' stands for no keys and goes alone");
        } else {
            bool any = false;
            while (i < text.size() && !is_digit(text[i])) {
                const char k = text[i];
                if (is_separator(k))
                    return fail(line, column, "a run with no count: keys must be followed by the frames they are held");
                std::uint8_t* flag = nullptr;
                switch (k) {
                case 'U': case 'u': flag = &run.keys.forward; break;
                case 'D': case 'd': flag = &run.keys.backward; break;
                case 'L': case 'l': flag = &run.keys.turn_left; break;
                case 'R': case 'r': flag = &run.keys.turn_right; break;
                case '.':
                    return fail(line, column, "'.' stands for no keys and goes alone");
                default:
                    return fail(line, column, std::string("an unknown key '") + k + "': keys are U, D, L, R, or '.' for none");
                }
                if (*flag) return fail(line, column, std::string("the key '") + k + "' twice in one run");
                *flag = 1;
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
            if (count <= MAX_WALK_FRAMES) count = count * 10 + (text[i] - '0');
            advance();
        }
        if (count == 0) return fail(count_line, count_column, "a count of 0: a run holds its keys for 1 to 1000000 frames");
        if (count > MAX_WALK_FRAMES)
            return fail(count_line, count_column, "a count above 1000000: a run holds its keys for 1 to 1000000 frames");
        if (i < text.size() && !is_separator(text[i])) {
            if (is_key(text[i]) || text[i] == '.')
                return fail(line, column, "runs are separated by commas, spaces or line breaks");
            return fail(line, column, std::string("an unknown key '") + text[i] + "': keys are U, D, L, R, or '.' for none");
        }
        run.frames = count;
        if (walk.frames + count > MAX_WALK_FRAMES)
            return fail(count_line, count_column, "too many frames in all: a walk has at most 1000000");
        walk.frames += count;
        walk.runs.push_back(run);
    }
    if (walk.frames == 0) return fail(line, column, "no frames: a walk has at least one run");
    return true;
}

// A walk written down: its runs separated by commas, keys in the order U, D, L, R.
inline std::string walk_text(const std::vector<WalkRun>& runs)
{
    std::string out;
    for (const WalkRun& run : runs) {
        if (!out.empty()) out += ',';
        const ControlState& k = run.keys;
        if (k.forward) out += 'U';
        if (k.backward) out += 'D';
        if (k.turn_left) out += 'L';
        if (k.turn_right) out += 'R';
        if (!k.forward && !k.backward && !k.turn_left && !k.turn_right) out += '.';
        out += std::to_string(run.frames);
    }
    return out;
}

// Adds one frame's keys to runs, lengthening the last run when they are its keys.
inline void add_walk_frame(std::vector<WalkRun>& runs, const ControlState& keys)
{
    const auto same = [](const ControlState& a, const ControlState& b) {
        return a.forward == b.forward && a.backward == b.backward && a.turn_left == b.turn_left &&
               a.turn_right == b.turn_right;
    };
    if (!runs.empty() && same(runs.back().keys, keys) && runs.back().frames < MAX_WALK_FRAMES)
        ++runs.back().frames;
    else
        runs.push_back({{keys.turn_left, keys.turn_right, keys.forward, keys.backward, 0}, 1});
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
