// A port's lines, read and written in one place: the walk tool writes its own through it, and
// the check reads another implementation's through it. A frame is its first line of these, and
// a spans line may follow a line of the others for the same frame (blank lines are passed
// over; words are separated by spaces, tabs and carriage returns):
//   K HASH                            frame K from 1, its hash (view/frame_hash.h)
//   K HASH X Y HEADING REMAINDER      with the player it is drawn from: 16.16 cells, whole
//                                     degrees 0..359, twentieths of a degree -15..15
//   K X Y HEADING REMAINDER           the player alone
//   K spans T B C ... (320 times)     each column's span, its first row T, its last row
//                                     B = T + height, unclipped, and the wall code C of the
//                                     cell its ray hit
// Before the first frame, the lines of the constant tables may come (port_tables.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "port/port_tables.h"
#include "view/view_columns.h"
#include "world/player_state.h"

// A column's span as a spans line gives it: its first row and its last, unclipped (rows,
// 0 at the top; either may lie off the screen), and the wall code of the cell its ray hit.
struct PortSpan {
    long long top, bottom, code;

    bool operator==(const PortSpan&) const = default;
};

using PortSpans = std::array<PortSpan, VIEW_COLUMNS>;

// Numbers as they were written: each value, and the text of every one whose value does not
// say it as written (more digits than a value keeps, a leading zero, a sign on 0), so that
// what is quoted back is what they wrote.
struct WrittenNumbers {
    std::vector<std::pair<std::size_t, std::string>> odd;  // index, text as written

    // Number i as written, its value given.
    std::string text(std::size_t i, long long value) const;
};

// The state a frame's line gives: X Y HEADING REMAINDER.
struct PortState {
    std::array<long long, 4> values;
    WrittenNumbers written;

    // Whether it is this state, number for number.
    bool is(const PlayerState& state) const
    {
        return values == std::array<long long, 4>{state.player.x, state.player.y, state.player.heading, state.remainder};
    }
};

struct PortSpansGiven {
    PortSpans spans;
    WrittenNumbers written;  // indexed 3 * column + 0, 1, 2 for top, bottom, code
};

// One frame of theirs, as far as their lines give it.
struct PortFrame {
    long long frame;  // from 1
    std::optional<std::uint32_t> hash;
    std::optional<PortState> state;
    std::optional<PortSpansGiven> spans;
};

// What one of their lines is.
struct PortLine {
    enum class Kind : std::uint8_t { blank, table, frame, spans, malformed };
    Kind kind = Kind::blank;
    const PortTable* table = nullptr;     // table: which
    std::vector<std::string_view> words;  // table: its words, views of the line
    PortFrame frame{};                    // frame, spans: the frame's number and what the line gives
    std::string frame_written;            // frame, spans: its number as written
    std::string what;                     // malformed: what is wrong, as the check says it
};

// What the forms the check reads are, as the check says it of a line that is none of them.
inline constexpr const char* PORT_FORMS =
    "expected \"K HASH\", \"K HASH X Y HEADING REMAINDER\", \"K X Y HEADING REMAINDER\" or \"K spans\" and the "
    "columns' spans (HASH eight hexadecimal digits)";

// What the check says of a line that holds a NUL byte.
inline constexpr const char* PORT_NOT_TEXT = "it holds a NUL byte: the lines are text";

// The columns (0..319, in order) whose spans of theirs are not those of this program's frame.
std::vector<int> spans_differing(const PortSpans& theirs, const ViewColumns& ours);

// One line, without its line break.
PortLine read_port_line(std::string_view text);

// The whole decimal number a word holds, as a moment's numbers are read, or nothing.
std::optional<long long> port_number(std::string_view word);

// A frame's line as the walk tool writes it, with its hash, its state, or both; and its spans
// line. Each is appended to out with its line break.
void append_frame_line(std::string& out, long frame, std::optional<std::uint32_t> hash, const PlayerState* state);
void append_spans_line(std::string& out, long frame, const ViewColumns& columns);

// Which of a frame's lines are written: with hashes and states both, one line holds them.
struct PortLinesAsked {
    bool hashes = true;
    bool states = true;
    bool spans = true;
};

// A frame's lines as the walk tool writes them, the frame drawn from the state after it, each
// appended to out with its line break: what a port is checked against.
void append_frame_lines(std::string& out, long frame, const PlayerState& after, PortLinesAsked asked);
