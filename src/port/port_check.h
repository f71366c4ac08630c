// Another implementation of this program checked against it, frame by frame: its lines for a
// walk, as raymaze_walk prints them, read one at a time beside this program's own play of the
// walk, and the first frame where the two part said with why, at the finest level its lines
// allow. A frame is its first line of these, and a spans line may follow a line of the others
// for the same frame (blank lines are passed over):
//   K HASH                            frame K from 1, its hash (view/frame_hash.h)
//   K HASH X Y HEADING REMAINDER      with the player it is drawn from: 16.16 cells, whole
//                                     degrees 0..359, twentieths of a degree -15..15
//   K X Y HEADING REMAINDER           the player alone
//   K spans T B C ... (320 times)     each column's span, its first row T, its last row
//                                     B = T + height, unclipped, and the wall code C of the
//                                     cell its ray hit
// Before the first frame, the lines of the constant tables may come, as port_tables.h writes
// them, and are checked first. A line that is none of these, or holds a NUL byte, is where
// their lines part from this program's.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "explain/cells_text.h"
#include "explain/frame_steps.h"
#include "explain/lens.h"
#include "explain/moment.h"
#include "explain/ray_inspection.h"
#include "port/port_tables.h"
#include "view/projection.h"
#include "view/view_columns.h"
#include "view/wall_colour.h"
#include "view/frame_hash.h"
#include "walk/walk.h"
#include "world/control_state.h"
#include "world/fixed.h"
#include "world/limits.h"
#include "world/motion.h"
#include "world/shown_text.h"

// A column's span as a spans line gives it: its first row and its last, unclipped (rows,
// 0 at the top; either may lie off the screen), and the wall code of the cell its ray hit.
struct PortSpan {
    long long top, bottom, code;

    bool operator==(const PortSpan&) const = default;
};

// The frame where their lines part from this program's: its number (from 1), this program's
// spans, theirs where their lines gave them, and the columns whose spans differ (0..319, in
// order; none without their spans).
struct PortParting {
    long long frame;
    std::array<PortSpan, VIEW_COLUMNS> ours;
    std::optional<std::array<PortSpan, VIEW_COLUMNS>> theirs;
    std::vector<int> columns;
};

// How a check ended: whether every frame agrees, and the words, one paragraph, its likely
// cause on a line of its own; and where a frame differs, that frame.
struct PortVerdict {
    bool agrees;
    std::string said;
    std::optional<PortParting> parting = std::nullopt;
};

namespace port_check_detail {

inline std::string letters(const ControlState& keys)
{
    const std::string held = walk_letters(keys);
    return held.empty() ? std::string("no keys") : held;
}

// The whole decimal number a word holds, as a moment's numbers are read, or nothing.
inline std::optional<long long> number(std::string_view word)
{
    std::int64_t value = 0;
    if (!moment_detail::whole_number(word, value)) return std::nullopt;
    return value;
}

inline bool is_hash(std::string_view word)
{
    if (word.size() != 8) return false;
    for (const char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

inline std::vector<std::string_view> words_of(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The program's grid walk written plainly, one step at a time, with the tie at an exact grid
// line given: where the column walk's crossing lies exactly on a horizontal line, this program
// takes it to be in the row of the greater index, and other_tie in the row before. With this
// program's tie it is cast_ray (the tests hold it so); with the other, the ray of a port that
// ties the other way.
inline RayHit plain_walk(Fixed x, Fixed y, std::int16_t angle, bool other_tie)
{
    const RaySlopes s = ray_slopes(angle);
    const int a = angle;
    const int step_x = a < RAY_QUADRANT || a >= 3 * RAY_QUADRANT ? 1 : -1;
    const int step_y = a < 2 * RAY_QUADRANT ? -1 : 1;
    const std::int64_t first_x = step_x > 0 ? FIXED_ONE - place_in_cell(x) : place_in_cell(x);
    const std::int64_t first_y = step_y > 0 ? FIXED_ONE - place_in_cell(y) : place_in_cell(y);
    std::int64_t cross_y = y + fixed_mul_wide(s.column_slope, first_x);
    std::int64_t cross_x = x + fixed_mul_wide(s.row_slope, first_y);
    std::int64_t next_column = cell_of(x) + step_x, next_row = cell_of(y) + step_y;
    const auto cell = [](std::int64_t v) { return v >> FIXED_SHIFT; };
    const auto column_first = [&] {
        const std::int64_t row = other_tie ? cell(cross_y - 1) : cell(cross_y);
        return step_y < 0 ? row > next_row : row < next_row;
    };
    const auto row_passes = [&] { return step_x < 0 ? cell(cross_x) <= next_column : cell(cross_x) >= next_column; };
    bool column_walk = column_first();
    for (;;) {
        if (column_walk) {
            const std::uint8_t code = world_map[cell(cross_y) * MAP_SIZE + next_column];
            if (code != 0)
                return {code, static_cast<Fixed>((step_x > 0 ? next_column : next_column + 1) * FIXED_ONE),
                        static_cast<Fixed>(cross_y)};
            next_column += step_x;
            cross_y += s.column_slope;
            column_walk = column_first();
        } else {
            const std::uint8_t code = world_map[next_row * MAP_SIZE + cell(cross_x)];
            if (code != 0)
                return {code, static_cast<Fixed>(cross_x),
                        static_cast<Fixed>((step_y > 0 ? next_row : next_row + 1) * FIXED_ONE)};
            next_row += step_y;
            cross_x += s.row_slope;
            column_walk = row_passes();
        }
    }
}

}  // namespace port_check_detail

// Every table's line is one the check reads: at most 11 characters an entry with its space.
static_assert(2 + 12 * TAN_TABLE_SIZE < CHECK_LINE_BYTES && 2 + 12 * SIN_TABLE_SIZE < CHECK_LINE_BYTES);

class PortCheck {
public:
    // theirs: how their lines are named in what is said, a file's name or "standard input".
    PortCheck(const Walk& walk, std::string theirs) : walk_(walk), theirs_(std::move(theirs)) {}

    // One line of theirs, the next, without its line break; false once the answer is known.
    bool line(std::string_view text);

    // Their next line is longer than CHECK_LINE_BYTES, of which start is what was read: where
    // theirs part, unless what was read of it is no text at all.
    void too_long(std::string_view start);

    // Their lines whole, as one text: each line ends at a line feed (a last line may have
    // none), and a line longer than CHECK_LINE_BYTES ends the reading there, as a reader of a
    // stream of them ends it. The answer.
    PortVerdict check_text(std::string_view text);

    // Their lines have ended: the answer.
    PortVerdict finish();

private:
    struct Their {
        long long frame;
        std::optional<std::uint32_t> hash;
        std::optional<std::array<long long, 4>> state;
        std::optional<std::array<PortSpan, VIEW_COLUMNS>> spans;
    };

    static constexpr const char* NOT_TEXT = "it holds a NUL byte: the lines are text";
    static constexpr const char* FORMS =
        "expected \"K HASH\", \"K HASH X Y HEADING REMAINDER\", \"K X Y HEADING REMAINDER\" or \"K spans\" and the "
        "columns' spans (HASH eight hexadecimal digits)";

    // A table's line against this program's table: its first differing entry is where theirs
    // part, before any frame.
    bool check_table(const PortTable& table, const std::vector<std::string_view>& words);

    // The spans of a spans line, words, into their; false, the answer known, when malformed.
    bool read_spans(const std::vector<std::string_view>& words, Their& their);

    // The state X Y HEADING REMAINDER, words from first, into their; false, the answer known,
    // when malformed.
    bool read_state(const std::vector<std::string_view>& words, std::size_t first, Their& their);

    // This program's next frame: the state before it, its keys, and the state it is drawn from.
    void advance();

    // Frame frame_, theirs against this program's.
    bool compare();

    // A difference of frame frame_ with its likely cause on a line of its own: the rule of this
    // program's that, changed as a lens changes it, makes their frame or their move.
    bool differs_by_cause(const Their& their, const std::string& what);

    // The difference's likely cause, a line: the known rule that, changed, makes their frame
    // or their move, or that no known rule explains it.
    std::string likely_cause(const Their& their) const;

    // This frame as a port whose grid walk ties the other way draws it.
    std::array<LensSpan, VIEW_COLUMNS> other_tie_frame() const;

    // Whether their frame, by its spans and its hash as far as they are given, is the one spans
    // make.
    bool same_spans(const Their& their, const std::array<LensSpan, VIEW_COLUMNS>& spans) const;

    // This program's move of the frame with each step's product truncated in place of rounded:
    // where a port with a truncating multiply stands.
    Player truncated_move() const;

    // A lens's name, as LENSES names it.
    static const char* lens_title(Lens lens);

    // What a port does that draws a frame as the lens does, a clause.
    static const char* lens_cause(Lens lens);

    // A frame drawn from spans, each in its wall's colour, as render_view would store them.
    ViewColumns drawn_as(const std::array<LensSpan, VIEW_COLUMNS>& spans) const;

    // The table entries column c's ray, at angle (tenths of a degree), is made from, each by its
    // index and value: its angle, the two tangents its grid walk steps by, and the heading's
    // sine and cosine its distance along the view takes.
    std::string entries_used(int c, std::int16_t angle) const;

    // Why their state differs from this program's, from the state before the frame (the same
    // in both, as every frame before agreed).
    std::string state_reason(const std::array<long long, 4>& their) const;

    // A line of theirs that is none of the forms: where their lines part, by its number.
    bool malformed(const std::string& what);

    // A difference, with the frames before it that agree: by default every one before the
    // frame being compared.
    bool differs(const std::string& what, long agreeing = -1);

    const Walk& walk_;
    std::string theirs_;
    long line_number_ = 0;
    std::optional<PortVerdict> verdict_;
    std::optional<Their> pending_;
    // This program's play of the walk: frame_ made, drawn from player_.
    Player player_ = PLAYER_START;
    std::int16_t remainder_ = 0;
    Player before_ = PLAYER_START;
    std::int16_t remainder_before_ = 0;
    ControlState keys_{};
    long frame_ = 0;
    std::size_t run_ = 0;
    long into_run_ = 0;
};
