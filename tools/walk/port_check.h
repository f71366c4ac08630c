// Another implementation of this program checked against it, frame by frame: its lines for a
// walk, as raymaze_walk prints them, read one at a time beside this program's own play of the
// walk, and the first frame where the two part said with why, at the finest level its lines
// allow. A frame is its first line of these, and a spans line may follow a line of the others
// for the same frame (blank lines are passed over):
//   K HASH                            frame K from 1, its hash (walk/frame_hash.h)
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

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "explain/cells_text.h"
#include "port_tables.h"
#include "walk/frame_hash.h"
#include "explain/frame_steps.h"
#include "explain/lens.h"
#include "explain/moment.h"
#include "explain/ray_inspection.h"
#include "walk/walk.h"
#include "render/projection.h"
#include "render/view_columns.h"
#include "render/wall_colour.h"
#include "world/control_state.h"
#include "world/fixed.h"
#include "world/limits.h"
#include "world/motion.h"
#include "world/shown_text.h"

// How a check ended: whether every frame agrees, and the words, one paragraph.
struct PortVerdict {
    bool agrees;
    std::string said;
};

namespace port_check_detail {

constexpr const char* TRY_WORDS[] = {"the full step", "the step along x alone", "the step along y alone", "no step"};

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
    bool line(std::string_view text)
    {
        using namespace port_check_detail;
        ++line_number_;
        if (verdict_) return false;
        if (text.find('\0') != std::string_view::npos) return malformed(NOT_TEXT);
        const std::vector<std::string_view> words = words_of(text);
        if (words.empty()) return true;
        for (const PortTable& table : PORT_TABLES)
            if (words[0] == table.name) return check_table(table, words);
        const std::optional<long long> k = number(words[0]);
        const bool spans_line = words.size() >= 2 && words[1] == "spans";
        if (!k) return malformed(FORMS);
        if (spans_line && pending_ && *k == pending_->frame && !pending_->spans) return read_spans(words, *pending_);
        Their their{*k, std::nullopt, std::nullopt, std::nullopt};
        if (spans_line) {
            if (!read_spans(words, their)) return false;
        } else if ((words.size() == 2 || words.size() == 6) && is_hash(words[1])) {
            their.hash = static_cast<std::uint32_t>(std::stoul(std::string(words[1]), nullptr, 16));
            if (words.size() == 6 && !read_state(words, 2, their)) return false;
        } else if (words.size() == 5) {
            if (!read_state(words, 1, their)) return false;
        } else {
            return malformed(FORMS);
        }
        if (pending_ && !compare()) return false;
        if (*k != frame_ + 1)
            return malformed("frame " + shown_text(words[0], QUOTED_NUMBER_CHARS) + " where frame " +
                             std::to_string(frame_ + 1) + " comes");
        if (frame_ == walk_.frames)
            return differs("yours has a frame " + std::to_string(*k) + "; the walk has " + std::to_string(walk_.frames),
                           frame_);
        pending_ = their;
        advance();
        return true;
    }

    // Their next line is longer than CHECK_LINE_BYTES, of which start is what was read: where
    // theirs part, unless what was read of it is no text at all.
    void too_long(std::string_view start)
    {
        ++line_number_;
        if (verdict_) return;
        if (start.find('\0') != std::string_view::npos) {
            malformed(NOT_TEXT);
            return;
        }
        verdict_ = PortVerdict{false, theirs_ + ", line " + std::to_string(line_number_) + " is longer than " +
                                          std::to_string(CHECK_LINE_BYTES) +
                                          " bytes, more than any line of the forms it reads"};
    }

    // Their lines have ended: the answer.
    PortVerdict finish()
    {
        if (!verdict_ && pending_) compare();
        if (!verdict_) {
            if (frame_ < walk_.frames)
                differs("yours ends after frame " + std::to_string(frame_) + "; the walk has " +
                            std::to_string(walk_.frames) + (walk_.frames == 1 ? " frame" : " frames"),
                        frame_);
            else
                verdict_ = PortVerdict{true, walk_.frames == 1 ? std::string("frame 1 agrees")
                                                               : "all " + std::to_string(walk_.frames) + " frames agree"};
        }
        return *verdict_;
    }

private:
    struct Span {
        long long top, bottom, code;
    };
    struct Their {
        long long frame;
        std::optional<std::uint32_t> hash;
        std::optional<std::array<long long, 4>> state;
        std::optional<std::array<Span, VIEW_COLUMNS>> spans;
    };

    static constexpr const char* NOT_TEXT = "it holds a NUL byte: the lines are text";
    static constexpr const char* FORMS =
        "expected \"K HASH\", \"K HASH X Y HEADING REMAINDER\", \"K X Y HEADING REMAINDER\" or \"K spans\" and the "
        "columns' spans (HASH eight hexadecimal digits)";

    // A table's line against this program's table: its first differing entry is where theirs
    // part, before any frame.
    bool check_table(const PortTable& table, const std::vector<std::string_view>& words)
    {
        using namespace port_check_detail;
        if (frame_ > 0 || pending_) return malformed("the tables' lines come before the first frame's");
        const std::size_t size = static_cast<std::size_t>(table.size);
        if (words.size() != 2 + size || number(words[1]) != static_cast<long long>(size))
            return malformed(std::string("a ") + table.name + " line holds its name, " + std::to_string(size) +
                             " and its " + std::to_string(size) + " entries");
        for (int i = 0; i < table.size; ++i) {
            const std::optional<long long> value = number(words[2 + static_cast<std::size_t>(i)]);
            if (!value) return malformed(std::string(table.name) + "'s entry " + std::to_string(i) + " is not a whole number");
            if (*value != table.entry(i))
                return differs(std::string("your ") + table.name + " differs first at entry " + std::to_string(i) + " (" +
                                   table.what(i) + "): yours " + shown_text(words[2 + static_cast<std::size_t>(i)],
                                                                            QUOTED_NUMBER_CHARS) +
                                   ", this program's " + std::to_string(table.entry(i)) +
                                   "; the tables are checked before any frame",
                               0);
        }
        return true;
    }

    // The spans of a spans line, words, into their; false, the answer known, when malformed.
    bool read_spans(const std::vector<std::string_view>& words, Their& their)
    {
        using namespace port_check_detail;
        if (words.size() != 2 + 3 * VIEW_COLUMNS)
            return malformed("a spans line holds K, \"spans\" and " + std::to_string(3 * VIEW_COLUMNS) +
                             " numbers, a first row, a last row and a wall code for each column");
        std::array<Span, VIEW_COLUMNS> spans{};
        for (int c = 0; c < VIEW_COLUMNS; ++c) {
            const auto top = number(words[static_cast<std::size_t>(2 + 3 * c)]);
            const auto bottom = number(words[static_cast<std::size_t>(3 + 3 * c)]);
            const auto code = number(words[static_cast<std::size_t>(4 + 3 * c)]);
            if (!top || !bottom || !code) return malformed("column " + std::to_string(c) + "'s span is not three whole numbers");
            spans[static_cast<std::size_t>(c)] = {*top, *bottom, *code};
        }
        their.spans = spans;
        return true;
    }

    // The state X Y HEADING REMAINDER, words from first, into their; false, the answer known,
    // when malformed.
    bool read_state(const std::vector<std::string_view>& words, std::size_t first, Their& their)
    {
        std::array<long long, 4> state{};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto value = port_check_detail::number(words[first + i]);
            if (!value) return malformed("the state is not four whole numbers, X Y HEADING REMAINDER");
            state[i] = *value;
        }
        their.state = state;
        return true;
    }

    // This program's next frame: the state before it, its keys, and the state it is drawn from.
    void advance()
    {
        before_ = player_;
        remainder_before_ = remainder_;
        keys_ = walk_.runs[run_].keys;
        move_player(player_, remainder_, keys_);
        ++frame_;
        if (++into_run_ == walk_.runs[run_].frames) {
            ++run_;
            into_run_ = 0;
        }
    }

    // Frame frame_, theirs against this program's.
    bool compare()
    {
        using namespace port_check_detail;
        const Their their = *pending_;
        pending_.reset();
        const std::array<long long, 4> ours{player_.x, player_.y, player_.heading, remainder_};
        const std::string where = "frame " + std::to_string(their.frame) + " (keys " + letters(keys_) + ")";
        if (their.state && *their.state != ours) return differs_by_cause(their, where + ": the state differs. " + state_reason(*their.state));
        const ViewColumns columns = view_columns(player_);
        const auto span_agrees = [&](int c) {
            const ViewColumn& v = columns[static_cast<std::size_t>(c)];
            const Span& s = (*their.spans)[static_cast<std::size_t>(c)];
            return s.top == v.top && s.bottom == v.bottom && s.code == v.hit.cell;
        };
        bool spans_agree = true;
        for (int c = 0; their.spans && spans_agree && c < VIEW_COLUMNS; ++c) spans_agree = span_agrees(c);
        const bool hash_agrees = !their.hash || *their.hash == frame_hash(columns);
        if (hash_agrees && spans_agree) return true;
        if (!their.spans) {
            if (their.state) return differs_by_cause(their, where + ": the pixels differ with the state right: print spans to see which column");
            return differs_by_cause(their, where + ": the pixels differ: print the state (K HASH X Y HEADING REMAINDER) to see whether "
                                   "the motion or the drawing parts from this program's");
        }
        for (int c = 0; c < VIEW_COLUMNS; ++c) {
            if (span_agrees(c)) continue;
            const ViewColumn& v = columns[static_cast<std::size_t>(c)];
            const Span& s = (*their.spans)[static_cast<std::size_t>(c)];
            const RayInspection ray = inspect_ray(player_, c);
            const ExaminedCell& hit = ray.cells[static_cast<std::size_t>(ray.examined - 1)];
            std::string walked;
            for (int i = 0; i < ray.examined; ++i) {
                const ExaminedCell& e = ray.cells[static_cast<std::size_t>(i)];
                walked += (i == 0 ? "" : ", ") + std::string("row ") + std::to_string(e.row) + " column " +
                          std::to_string(e.column) + (e.crossing.vertical ? " (column walk)" : " (row walk)");
            }
            return differs_by_cause(their, where + ": " + (their.state ? "with the state right, " : "") + "column " + std::to_string(c) +
                           " differs first. This program's ray, at " + std::to_string(v.angle) +
                           " tenths of a degree, hits wall " + std::to_string(v.hit.cell) + " in row " +
                           std::to_string(hit.row) + ", column " + std::to_string(hit.column) + " at (" +
                           std::to_string(v.hit.hit_x) + ", " + std::to_string(v.hit.hit_y) + "), distance " +
                           std::to_string(v.distance) + " (" + cells_text(in_cells(v.distance)) + " cells), height " +
                           std::to_string(v.height) + ", span " + std::to_string(v.top) + " to " +
                           std::to_string(v.bottom) + "; yours is a span " + std::to_string(s.top) + " to " +
                           std::to_string(s.bottom) + " of wall " + std::to_string(s.code) +
                           ". Its grid walk examines " + walked + ". " + entries_used(c, v.angle) +
                           (their.state ? ""
                                        : " With no state in your lines the player may be what differs: print it "
                                          "(K HASH X Y HEADING REMAINDER) to tell the motion from the drawing."));
        }
        return differs_by_cause(their, where + ": every column's span agrees but the hash differs: the hash is the CRC-32 of the "
                               "frame's 320 x 200 pixels, rows from the top, three bytes R G B each");
    }

    // A difference of frame frame_ with its likely cause on a line of its own: the rule of this
    // program's that, changed as a lens changes it, makes their frame or their move.
    bool differs_by_cause(const Their& their, const std::string& what)
    {
        return differs(what + "\n" + likely_cause(their));
    }

    std::string likely_cause(const Their& their) const
    {
        const LensMoment moment{before_, remainder_before_, keys_};
        const std::array<long long, 4> ours{player_.x, player_.y, player_.heading, remainder_};
        if (their.state && *their.state != ours) {
            const auto state_of = [](const LensMoment& m) {
                return std::array<long long, 4>{m.start.x, m.start.y, m.start.heading, m.remainder};
            };
            if (*their.state == state_of(no_slide_move(moment)))
                return "Likely cause: your move is what the no-slide lens makes: you try the full step alone, where "
                       "this program, the full step blocked, tries the step along x alone, then along y alone.";
            if (*their.state == state_of(program_move({before_, 0, keys_})))
                return "Likely cause: you start each frame's turn from a remainder of 0, where this program carries "
                       "the turn's remainder on from frame to frame.";
            const Player truncated = truncated_move();
            if ((*their.state)[0] == truncated.x && (*their.state)[1] == truncated.y)
                return "Likely cause: your 16.16 multiply truncates, where this program's rounds to the nearest, "
                       "halves up: the step's lengths along x and y come out a little short.";
            const FrameSteps f = explain_frame(before_, remainder_before_, keys_);
            for (const StepRecord* step : {&f.forward, &f.backward}) {
                if (step->result.taken != StepTry::x_alone && step->result.taken != StepTry::y_alone) continue;
                const bool x_taken = step->result.taken == StepTry::x_alone;
                const Fixed other_x = x_taken ? step->from_x : step->result.target_x;
                const Fixed other_y = x_taken ? step->result.target_y : step->from_y;
                if ((*their.state)[0] == other_x && (*their.state)[1] == other_y && position_is_free(other_x, other_y))
                    return "Likely cause: you try the two single-axis steps in the other order; this program tries "
                           "the step along x before the step along y.";
            }
            return "No known rule explains it.";
        }
        // Without the state the player may be what differs, and another place's frame may match
        // a lens's by chance: no cause is named.
        if (!their.state) return "No known rule explains it; with the state in your lines more could be said.";
        for (const Lens lens : {Lens::ray_length, Lens::floating_point, Lens::corners}) {
            const LensComparison lensed = compare_lens(lens, moment);
            if (!lensed.differences.empty() && same_spans(their, lensed.lens))
                return std::string("Likely cause: your frame is what the ") + lens_title(lens) + " lens draws: " +
                       lens_cause(lens);
        }
        if (same_spans(their, other_tie_frame()))
            return "Likely cause: your grid walk ties the other way: a crossing exactly on a horizontal grid line is, "
                   "for this program's column walk, in the row of the greater index, and for yours in the row before.";
        return "No known rule explains it.";
    }

    // This frame as a port whose grid walk ties the other way draws it.
    std::array<LensSpan, VIEW_COLUMNS> other_tie_frame() const
    {
        std::array<LensSpan, VIEW_COLUMNS> out{};
        const Eye eye = eye_of(player_);
        for (int c = 0; c < VIEW_COLUMNS; ++c) {
            const RayHit hit = port_check_detail::plain_walk(eye.x, eye.y, column_ray_angle(c, eye.heading), true);
            const Fixed distance = view_distance(hit, eye.x, eye.y, eye.sine, eye.cosine);
            const int height = wall_height(distance);
            const int top = span_top(height);
            out[static_cast<std::size_t>(c)] = {hit.cell, in_cells(distance), height, top, top + height};
        }
        return out;
    }

    // Whether their frame, by its spans and its hash as far as they are given, is the one spans
    // make.
    bool same_spans(const Their& their, const std::array<LensSpan, VIEW_COLUMNS>& spans) const
    {
        bool same = true;
        if (their.spans)
            for (int c = 0; c < VIEW_COLUMNS && same; ++c) {
                const LensSpan& l = spans[static_cast<std::size_t>(c)];
                const Span& s = (*their.spans)[static_cast<std::size_t>(c)];
                same = s.top == l.top && s.bottom == l.bottom && s.code == l.code;
            }
        return same && (!their.hash || *their.hash == frame_hash(drawn_as(spans)));
    }

    // This program's move of the frame with each step's product truncated in place of rounded:
    // where a port with a truncating multiply stands.
    Player truncated_move() const
    {
        Player at = program_move({before_, remainder_before_, {.turn_left = keys_.turn_left,
                                                               .turn_right = keys_.turn_right}}).start;
        for (const auto& [held, angle] : {std::pair{keys_.forward != 0, int{at.heading}},
                                          std::pair{keys_.backward != 0, opposite_heading(at.heading)}}) {
            if (!held) continue;
            const auto truncated = [](Fixed a, Fixed b) { return static_cast<Fixed>((std::int64_t{a} * b) >> FIXED_SHIFT); };
            const Fixed tx = at.x + truncated(cos_table[angle], MOVE_STEP);
            const Fixed ty = at.y - truncated(sin_table[angle], MOVE_STEP);
            if (position_is_free(tx, ty)) {
                at.x = tx;
                at.y = ty;
            } else if (position_is_free(tx, at.y)) {
                at.x = tx;
            } else if (position_is_free(at.x, ty)) {
                at.y = ty;
            }
        }
        return at;
    }

    static const char* lens_title(Lens lens)
    {
        for (const LensName& l : LENSES)
            if (l.lens == lens) return l.name;
        return "";
    }

    static const char* lens_cause(Lens lens)
    {
        switch (lens) {
        case Lens::ray_length:
            return "your distance to a wall is the length along the ray, where this program takes the distance "
                   "along the view direction (the ray's length times the cosine of its angle off the heading).";
        case Lens::floating_point:
            return "your distances come out as floating point gives them, not as this program's 16.16 does: rays "
                   "walked or measured in floating point, or a 16.16 multiply that truncates where this program's "
                   "rounds.";
        case Lens::corners:
            return "where a ray crosses a grid corner exactly, your walk enters the cell beyond the corner, where "
                   "this program's tie rule examines a cell beside it.";
        case Lens::no_slide: break;
        }
        return "";
    }

    // A frame drawn from spans, each in its wall's colour, as render_view would store them.
    ViewColumns drawn_as(const std::array<LensSpan, VIEW_COLUMNS>& spans) const
    {
        ViewColumns columns = view_columns(player_);
        Colour colour = FIRST_COLOUR;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            ViewColumn& v = columns[c];
            v.hit.cell = static_cast<std::uint8_t>(spans[c].code);
            v.height = static_cast<std::uint16_t>(spans[c].height);
            v.top = spans[c].top;
            v.bottom = spans[c].bottom;
            v.colour = colour = wall_colour(v.hit.cell, colour);
        }
        return columns;
    }

    // The table entries column c's ray, at angle (tenths of a degree), is made from, each by its
    // index and value: its angle, the two tangents its grid walk steps by, and the heading's
    // sine and cosine its distance along the view takes.
    std::string entries_used(int c, std::int16_t angle) const
    {
        const RaySlopes slopes = ray_slopes(angle);
        const auto entry = [](const char* table, long long index, long long value) {
            return std::string(table) + "[" + std::to_string(index) + "] = " + std::to_string(value);
        };
        const int h = player_.heading;
        return "The entries it is made from: " + entry("column_angle_table", c, column_angle_table[c]) +
               ", so its angle is " + std::to_string(angle) + "; " +
               entry("tan_table", static_cast<long long>(slopes.column_entry), tan_table[slopes.column_entry]) +
               " across a column and " +
               entry("tan_table", static_cast<long long>(slopes.row_entry), tan_table[slopes.row_entry]) +
               " across a row; " + entry("sin_table", h, sin_table[h]) + " and " +
               entry("sin_table", h + 90, cos_table[h]) + " (the cosine) for the distance along the view.";
    }

    // Why their state differs from this program's, from the state before the frame (the same
    // in both, as every frame before agreed).
    std::string state_reason(const std::array<long long, 4>& their) const
    {
        using namespace port_check_detail;
        const FrameSteps f = explain_frame(before_, remainder_before_, keys_);
        const auto numbers = [](long long x, long long y, long long h, long long r) {
            return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(h) + " " + std::to_string(r);
        };
        std::string out = "This program's X Y HEADING REMAINDER are " +
                          numbers(player_.x, player_.y, player_.heading, remainder_) + ", yours " +
                          numbers(their[0], their[1], their[2], their[3]) + ". ";
        if (their[2] != f.turned.heading || their[3] != f.remainder_turned) {
            out += "The turn: from heading " + std::to_string(f.before.heading) + ", remainder " +
                   std::to_string(f.remainder_before) + ", with " +
                   (keys_.turn_left || keys_.turn_right ? letters({.turn_left = keys_.turn_left, .turn_right = keys_.turn_right})
                                                        : std::string("no turn key")) +
                   ", this program turns to heading " + std::to_string(f.turned.heading) + ", remainder " +
                   std::to_string(f.remainder_turned) + ".";
            return out;
        }
        // The steps: every try of each held step, from where it starts, against their place.
        struct Tried {
            StepTry forward, backward;
            Fixed x, y;
        };
        std::vector<Tried> places;
        const auto tries = [](bool asked, Fixed x, Fixed y, int angle) {
            std::vector<std::pair<StepTry, std::pair<Fixed, Fixed>>> out;
            if (!asked) return std::vector<std::pair<StepTry, std::pair<Fixed, Fixed>>>{{StepTry::none, {x, y}}};
            Player probe{x, y, 0};
            const StepResult r = step_player(probe, angle);
            out.push_back({StepTry::full, {r.target_x, r.target_y}});
            out.push_back({StepTry::x_alone, {r.target_x, y}});
            out.push_back({StepTry::y_alone, {x, r.target_y}});
            out.push_back({StepTry::none, {x, y}});
            return out;
        };
        for (const auto& [forward, at] : tries(keys_.forward != 0, f.turned.x, f.turned.y, f.forward.angle))
            for (const auto& [backward, to] : tries(keys_.backward != 0, at.first, at.second, f.backward.angle))
                places.push_back({forward, backward, to.first, to.second});
        const auto try_word = [](StepTry t) { return std::string(TRY_WORDS[static_cast<int>(t)]); };
        for (const Tried& place : places) {
            if (place.x != their[0] || place.y != their[1]) continue;
            if (keys_.forward && place.forward != f.forward.result.taken)
                return out + "The step forward: this program took " + try_word(f.forward.result.taken) +
                       " (the full step lands at " + std::to_string(f.forward.result.target_x) + ", " +
                       std::to_string(f.forward.result.target_y) + "); yours took " + try_word(place.forward) + ".";
            if (keys_.backward && place.backward != f.backward.result.taken)
                return out + "The step back: this program took " + try_word(f.backward.result.taken) +
                       " (the full step lands at " + std::to_string(f.backward.result.target_x) + ", " +
                       std::to_string(f.backward.result.target_y) + "); yours took " + try_word(place.backward) + ".";
        }
        if (!keys_.forward && !keys_.backward)
            return out + "No step key was held: the place should be as the frame found it.";
        // The steps tried, each from where the one before left the player.
        std::string full_steps;
        for (const auto& [held, step, name] : {std::tuple{keys_.forward != 0, &f.forward, "forward"},
                                               std::tuple{keys_.backward != 0, &f.backward, "back"}})
            if (held)
                full_steps += std::string(full_steps.empty() ? "" : "; ") + "the full step " + name + " lands at " +
                              std::to_string(step->result.target_x) + ", " + std::to_string(step->result.target_y);
        return out + "No try of this program's steps lands where yours is: x differs by " +
               std::to_string(their[0] - player_.x) + " and y by " + std::to_string(their[1] - player_.y) +
               " (16.16 cells); " + full_steps + ".";
    }

    bool malformed(const std::string& what)
    {
        verdict_ = PortVerdict{false, theirs_ + ", line " + std::to_string(line_number_) + ": " + what};
        return false;
    }

    // A difference, with the frames before it that agree: by default every one before the
    // frame being compared.
    bool differs(const std::string& what, long agreeing = -1)
    {
        if (agreeing < 0) agreeing = frame_ - 1;
        const std::string before = agreeing == 1  ? "frame 1 agrees; "
                                   : agreeing > 1 ? "frames 1 to " + std::to_string(agreeing) + " agree; "
                                                  : "";
        verdict_ = PortVerdict{false, before + what};
        return false;
    }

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
