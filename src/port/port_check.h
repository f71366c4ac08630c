// Another implementation of this program checked against it, frame by frame: its lines for a
// walk, in the forms of port_lines.h, read one at a time beside this program's own play of the
// walk, and the first frame where the two part said with why, at the finest level its lines
// allow, and with its likely cause (port_causes.h). The constant tables' lines, before the
// first frame, are checked first. A line that is none of the forms, or holds a NUL byte, is
// where their lines part from this program's, unless a frame before it already has.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "port/port_causes.h"
#include "port/port_lines.h"
#include "port/port_tables.h"
#include "view/view_columns.h"
#include "walks/walk.h"
#include "walks/walk_replay.h"
#include "world/limits.h"
#include "world/player_state.h"

// The frame where their lines part from this program's: its number (from 1), this program's
// spans, theirs where their lines gave them, and the columns whose spans differ (0..319, in
// order; none without their spans).
struct PortParting {
    long long frame;
    std::array<PortSpan, VIEW_COLUMNS> ours;
    std::optional<std::array<PortSpan, VIEW_COLUMNS>> theirs;
    std::vector<std::pair<std::size_t, std::string>> theirs_written;  // WrittenNumbers' odd ones
    std::vector<int> columns;
};

// How a check ended: whether every frame agrees, and the words, one paragraph, its likely
// cause on a line of its own; and where a frame differs, that frame.
struct PortVerdict {
    bool agrees;
    std::string said;
    std::optional<PortParting> parting = std::nullopt;
};

// Every table's line is one the check reads: at most 11 characters an entry with its space.
static_assert(2 + 12 * TAN_TABLE_SIZE < CHECK_LINE_BYTES && 2 + 12 * SIN_TABLE_SIZE < CHECK_LINE_BYTES);

class PortCheck {
public:
    // theirs: how their lines are named in what is said, a file's name or "standard input".
    PortCheck(const Walk& walk, std::string theirs) : walk_(walk), theirs_(std::move(theirs)) {}

    // Their bytes, the next piece of them, in any pieces: each line ends at a line feed, and a
    // line longer than CHECK_LINE_BYTES ends the reading there. False once no more of them is
    // needed for the answer.
    bool feed(std::string_view piece);

    // One line of theirs, the next, without its line break; false once no more is needed.
    bool line(std::string_view text);

    // Their next line is longer than CHECK_LINE_BYTES, of which start is what was read: where
    // theirs part, unless what was read of it is no text at all.
    void too_long(std::string_view start);

    // Their lines whole, as one text, fed and finished. The answer.
    PortVerdict check_text(std::string_view text);

    // Their lines have ended (a last line without a line feed is one): the answer.
    PortVerdict finish();

    // Frames of theirs read so far, for a reader that shows how far the check has come.
    long frames_read() const { return frames_read_; }

private:
    // A table's line against this program's table: its first differing entry is where theirs
    // part, before any frame.
    bool check_table(const PortTable& table, const std::vector<std::string_view>& words);

    // The frame pending, whole now: compared with this program's, or, once theirs have parted,
    // held to the causes still searched. False once no more is needed.
    bool settle();

    // Frame frame_, theirs against this program's.
    bool compare(const PortFrame& their);

    // A difference of frame frame_: said, its frame kept, and the search for its cause begun.
    bool differs_at(const PortFrame& their, const std::string& what);

    // The words for a column of theirs that differs first: this program's ray and its walk,
    // and their span.
    std::string column_words(const PortFrame& their, int c, const ViewColumn& v) const;

    // The table entries column c's ray, at angle (tenths of a degree), is made from, each by its
    // index and value: its angle, the two tangents its grid walk steps by, and the heading's
    // sine and cosine its distance along the view takes.
    std::string entries_used(int c, std::int16_t angle) const;

    // Why their state differs from this program's, from the frame's input (the state before
    // the frame the same in both, as every frame before agreed).
    std::string state_reason(const PortState& their) const;

    // A line of theirs that is none of the forms: where their lines part, by its number.
    bool malformed(const std::string& what);

    // A difference, with the frames before it that agree: by default every one before the
    // frame being compared.
    bool differs(const std::string& what, long agreeing = -1);

    // The search ends where their lines stop being frames that follow on.
    bool stop_search();

    const Walk& walk_;
    std::string theirs_;
    long line_number_ = 0;
    std::string partial_;       // the line being fed, not yet ended
    std::optional<PortVerdict> verdict_;
    bool done_ = false;         // nothing more of theirs is needed
    std::optional<PortFrame> pending_;
    // This program's play of the walk: frame_ made from input_, leaving state_.
    WalkReplay replay_ = WalkReplay::borrowing(walk_);
    FrameInput input_{START_STATE, {}};
    PlayerState state_ = START_STATE;
    long frame_ = 0;
    long frames_read_ = 0;
    unsigned tables_agreed_ = 0;  // a bit for each of PORT_TABLES whose line of theirs agrees
    FormsSeen forms_;
    std::unique_ptr<PortCauses> causes_;  // once theirs have parted by a frame
};
