// Another implementation's lines checked against this program's, frame by frame.
#include "port/port_check.h"

#include <tuple>

#include "explain/cells_text.h"
#include "explain/frame_steps.h"
#include "explain/ray_inspection.h"
#include "view/frame_hash.h"
#include "view/projection.h"
#include "world/shown_text.h"
#include "world/tables.h"

namespace {

// The keys a frame held, as the words name them.
std::string held_words(const ControlState& keys)
{
    // An empty string from walk_letters means that no key was down, and it gets words of its own
    // so that the sentence it goes into never shows empty brackets.
    const std::string held = walk_letters(keys);
    return held.empty() ? std::string("no key held") : "keys " + held;
}

}  // namespace

// Cuts the bytes into lines wherever the pieces happen to break: a line split over several pieces
// gathers in partial_ until its line feed comes, and a line that lies whole inside one piece goes
// to line() without a copy.
bool PortCheck::feed(std::string_view piece)
{
    std::size_t at = 0;
    while (at < piece.size()) {
        // Tested for each line, since the line just handled may have settled the answer while
        // bytes of this piece remain.
        if (done_) return false;
        const std::size_t end = piece.find('\n', at);
        const std::size_t stop = end == std::string_view::npos ? piece.size() : end;
        // partial_ is never let grow past CHECK_LINE_BYTES, so this subtraction cannot wrap. A
        // line of exactly that many bytes, its line feed not counted, still passes; one byte more
        // does not.
        const std::size_t room = CHECK_LINE_BYTES - partial_.size();
        if (stop - at > room) {
            partial_.append(piece.substr(at, room));
            too_long(partial_);
            partial_.clear();
            // Set whatever too_long() decided, because the rest of the overlong line would
            // otherwise be read as a line of its own.
            done_ = true;
            return false;
        }
        if (end == std::string_view::npos) {
            // No line feed yet: the tail waits for the next piece, or for finish() if none comes.
            partial_.append(piece.substr(at));
            return true;
        }
        bool more;
        if (partial_.empty()) {
            more = line(piece.substr(at, end - at));
        } else {
            partial_.append(piece.substr(at, end - at));
            // line() gets a view into partial_, so partial_ may be cleared only after it returns.
            // What outlives the call, the pending frame, owns its numbers and texts and holds no
            // view.
            more = line(partial_);
            partial_.clear();
        }
        at = end + 1;
        if (!more) return false;
    }
    return !done_;
}

// A frame is not compared when its line is read but when the next line that isn't blank arrives,
// since a spans line for the same frame may follow and belongs to it. That is why the frame waits
// in pending_ and why finish() must settle the last one.
bool PortCheck::line(std::string_view text)
{
    ++line_number_;
    if (done_) return false;
    PortLine read = read_port_line(text);
    if (read.kind == PortLine::Kind::blank) return true;
    // Spans join only a frame that came first and has none yet. With the spans line of frame 7
    // first and its hash line second, the hash line settles frame 7 and is then refused, as frame
    // 8 is due.
    if (read.kind == PortLine::Kind::spans && pending_ && read.frame.frame == pending_->frame && !pending_->spans) {
        pending_->spans = std::move(read.frame.spans);
        return true;
    }
    // Any other line ends the frame pending, which is compared first: a frame that differs is
    // what is said, whatever line follows it.
    if (pending_ && !settle()) return false;
    const bool a_frame = read.kind == PortLine::Kind::frame || read.kind == PortLine::Kind::spans;
    // This is tested after settle(), which may have just set verdict_ and still returned true. The
    // line that revealed the parting is then taken at once as the first frame after it.
    if (verdict_) {
        // Theirs have parted: their frames are held to the causes searched, while they follow on.
        if (!a_frame || read.frame.frame != frame_ + 1 || frame_ == walk_.frames) return stop_search();
        pending_ = std::move(read.frame);
        // Only the count moves on here. input_ and state_ stay at the parting frame, as the causes
        // play the walk themselves.
        ++frame_;
        ++frames_read_;
        return true;
    }
    if (read.kind == PortLine::Kind::malformed) return malformed(read.what);
    if (read.kind == PortLine::Kind::table) return check_table(*read.table, read.words);
    // The pending frame has been settled by now, so all frame_ frames agree; that count is passed
    // on instead of the default, which would leave the last one out.
    if (frame_ == walk_.frames)
        return differs("yours has a frame " + std::to_string(frame_ + 1) + "; the walk has " + std::to_string(walk_.frames),
                       frame_);
    if (read.frame.frame != frame_ + 1)
        return malformed("frame " + shown_text(read.frame_written, QUOTED_NUMBER_CHARS) + " where frame " +
                         std::to_string(frame_ + 1) + " comes");
    pending_ = std::move(read.frame);
    // input_ takes the state before the frame and must be filled before state_ is overwritten, as
    // state_reason() explains the frame from it. The walk still has a frame here, because frame_
    // == walk_.frames returned above.
    input_ = {state_, *replay_.next()};
    state_ = after_frame(input_);
    ++frame_;
    ++frames_read_;
    return true;
}

// Keeps the order line() keeps: the line is counted, the pending frame is settled first, and a
// difference found there outranks the overlong line. If that settling began a search for causes,
// the search ends here, since this line is no frame that follows on.
void PortCheck::too_long(std::string_view start)
{
    ++line_number_;
    if (done_) return;
    if (pending_ && !settle()) return;
    if (verdict_) {
        stop_search();
        return;
    }
    if (start.find('\0') != std::string_view::npos) {
        malformed(PORT_NOT_TEXT);
        return;
    }
    verdict_ = PortVerdict{false, theirs_ + ", line " + std::to_string(line_number_) + " is longer than " +
                                      std::to_string(CHECK_LINE_BYTES) +
                                      " bytes, more than any line of the forms it reads"};
    done_ = true;
}

// What feed() returns can be ignored: finish() gives the answer whether the reading stopped early
// or ran to the end.
PortVerdict PortCheck::check_text(std::string_view text)
{
    feed(text);
    return finish();
}

// Settles what is still open in the order it was read: the unended line, then the pending frame,
// then the verdict. A second call gives the same verdict, because causes_ is dropped once its
// words are added.
PortVerdict PortCheck::finish()
{
    if (!done_ && !partial_.empty()) {
        const std::string last = std::move(partial_);
        partial_.clear();
        line(last);
    }
    if (!done_ && pending_) settle();
    // With n tables the mask is n ones, so three tables would need tables_agreed_ to be 7. One
    // table missing, and lines without a frame are reported as ending after frame 0 instead.
    if (!verdict_ && frame_ == 0 && tables_agreed_ == (1u << std::size(PORT_TABLES)) - 1) {
        // The tables alone, as a porter checks them before any frame is written.
        verdict_ = PortVerdict{true, "all " + std::to_string(std::size(PORT_TABLES)) +
                                         " tables agree; your lines give no frame, so no frame is checked"};
    }
    if (!verdict_) {
        if (frame_ < walk_.frames)
            differs("yours ends after frame " + std::to_string(frame_) + "; the walk has " +
                        std::to_string(walk_.frames) + (walk_.frames == 1 ? " frame" : " frames"),
                    frame_);
        else
            verdict_ = PortVerdict{true, walk_.frames == 1 ? std::string("frame 1 agrees")
                                                           : "all " + std::to_string(walk_.frames) + " frames agree"};
    }
    // causes_ exists only after differs_at() has set verdict_, so there is a sentence to add to.
    // The words wait until now because each later frame can still rule out a change.
    if (causes_) {
        verdict_->said += "\n" + causes_->words();
        causes_.reset();
    }
    done_ = true;
    return *verdict_;
}

// Ends the reading but leaves verdict_ and causes_ as they are, so finish() can still tell what
// the search found. The false it returns lets callers pass it straight on.
bool PortCheck::stop_search()
{
    done_ = true;
    return false;
}

// The line must hold the name, the size and then the entries, so a table of 3 entries takes 5
// words. Entries are compared by value, and the first that differs ends the whole check without a
// search for causes.
bool PortCheck::check_table(const PortTable& table, const std::vector<std::string_view>& words)
{
    if (frame_ > 0 || pending_) return malformed("the tables' lines come before the first frame's");
    const std::size_t size = static_cast<std::size_t>(table.size);
    // The count is tested first, so words[1] is there to read. A size that is no number gives an
    // empty optional, which is unequal to the size and is refused too.
    if (words.size() != 2 + size || port_number(words[1]) != static_cast<long long>(size))
        return malformed(std::string("a ") + table.name + " line holds its name, " + std::to_string(size) +
                         " and its " + std::to_string(size) + " entries");
    for (int i = 0; i < table.size; ++i) {
        const std::string_view word = words[2 + static_cast<std::size_t>(i)];
        const std::optional<long long> value = port_number(word);
        if (!value) return malformed(std::string(table.name) + "'s entry " + std::to_string(i) + " is not a whole number");
        if (*value != table.entry(i))
            return differs(std::string("your ") + table.name + " differs first at entry " + std::to_string(i) + " (" +
                               table.what(i) + "): yours " + shown_text(word, QUOTED_NUMBER_CHARS) +
                               ", this program's " + std::to_string(table.entry(i)) +
                               "; the tables are checked before any frame",
                           0);
    }
    // The table's place in PORT_TABLES gives its bit, so table must be an element of that array
    // and not a copy. A table given twice sets the same bit again.
    tables_agreed_ |= 1u << static_cast<unsigned>(&table - PORT_TABLES);
    return true;
}

// pending_ is emptied before the frame is judged, so no frame is judged twice. Until a frame parts
// it goes to compare(); from then on it is held to the candidate causes, and the reading stops
// when none agrees any more.
bool PortCheck::settle()
{
    const PortFrame their = std::move(*pending_);
    pending_.reset();
    if (causes_) return causes_->next(their) || stop_search();
    return compare(their);
}

// Tests the state before the pixels, because a wrong state would make the drawing differ as well
// and the motion is then the thing to explain. Forms their lines don't give count as agreeing.
bool PortCheck::compare(const PortFrame& their)
{
    const std::string where = "frame " + std::to_string(their.frame) + " (" + held_words(input_.keys) + ")";
    if (their.state && !their.state->is(state_))
        return differs_at(their, where + ": the state differs. " + state_reason(*their.state));
    const ViewColumns columns = view_columns(state_.player);
    const std::vector<int> differing = their.spans ? spans_differing(their.spans->spans, columns) : std::vector<int>{};
    const int first = differing.empty() ? -1 : differing.front();
    const bool hash_agrees = !their.hash || *their.hash == frame_hash(columns);
    if (hash_agrees && first < 0) {
        // Kept for a later parting: the search must know which forms each agreeing frame gave.
        forms_.add(FormsSeen::of(their));
        return true;
    }
    // Without their spans, first is -1, so only a differing hash leads here and no column can be
    // named.
    if (!their.spans) {
        if (their.state) return differs_at(their, where + ": the pixels differ with the state right: print spans to see which column");
        return differs_at(their, where + ": the pixels differ: print the state (K HASH X Y HEADING REMAINDER) to see whether "
                                 "the motion or the drawing parts from this program's");
    }
    // A differing column is named whether or not the hash agrees. If their hash was given and
    // agrees, the words add that the pixels are right and only the printed spans are off.
    if (first >= 0) {
        const std::string printed = their.hash ? " Your hash is this program's: the frame's pixels agree, and what differs "
                                                 "is the spans you print."
                                               : "";
        return differs_at(their, where + ": " + (their.state ? "with the state right, " : "") +
                                     column_words(their, first, columns[static_cast<std::size_t>(first)]) +
                                     (hash_agrees ? printed : ""));
    }
    return differs_at(their, where + ": every column's span agrees but the hash differs: the hash is the CRC-32 of the "
                             "frame's 320 x 200 pixels, rows from the top, three bytes R G B each");
}

// differs() closes the check and this opens it again: done_ goes back to false so that later
// frames can narrow the causes, while verdict_ stays set and sends line() down its search branch.
// It returns true although the frames differ, and false only when no candidate survives the
// parting frame.
bool PortCheck::differs_at(const PortFrame& their, const std::string& what)
{
    differs(what);
    PortParting parting{their.frame, {}, std::nullopt, {}, {}};
    const ViewColumns columns = view_columns(state_.player);
    // Spans are kept as top, bottom and wall code, the same three numbers in the same order as a
    // spans line.
    for (std::size_t c = 0; c < columns.size(); ++c) parting.ours[c] = {columns[c].top, columns[c].bottom, columns[c].hit.cell};
    if (their.spans) {
        parting.theirs = their.spans->spans;
        parting.theirs_written = their.spans->written.odd;
        parting.columns = spans_differing(their.spans->spans, columns);
    }
    verdict_->parting = std::move(parting);
    causes_ = std::make_unique<PortCauses>(walk_, forms_, their);
    if (!causes_->alive()) return stop_search();
    done_ = false;
    return true;
}

// Needs their spans, which it reads without a test; compare() calls it only when a column of
// theirs differs. The ray is walked again from state_, the player after the frame, which is also
// the one the compared columns were drawn from.
std::string PortCheck::column_words(const PortFrame& their, int c, const ViewColumn& v) const
{
    const RayInspection ray = inspect_ray(state_.player, c);
    // The last cell examined is the one the ray hit, so the walk must have examined at least one.
    const ExaminedCell& hit = ray.cells[static_cast<std::size_t>(ray.examined - 1)];
    std::string walked;
    for (int i = 0; i < ray.examined; ++i) {
        const ExaminedCell& e = ray.cells[static_cast<std::size_t>(i)];
        walked += (i == 0 ? "" : ", ") + std::string("row ") + std::to_string(e.row) + " column " +
                  std::to_string(e.column) + (e.crossing.vertical ? " (column walk)" : " (row walk)");
    }
    const auto& given = *their.spans;
    // The odd texts are numbered through the whole line, three to a column: column 10 has its top
    // at 30, its bottom at 31 and its wall code at 32.
    const std::size_t at = 3 * static_cast<std::size_t>(c);
    const PortSpan& s = given.spans[static_cast<std::size_t>(c)];
    const auto written = [&](std::size_t i, long long value) {
        return shown_text(given.written.text(at + i, value), QUOTED_NUMBER_CHARS);
    };
    return "column " + std::to_string(c) + " differs first. This program's ray, at " + std::to_string(v.angle) +
           " tenths of a degree, hits wall " + std::to_string(v.hit.cell) + " in row " + std::to_string(hit.row) +
           ", column " + std::to_string(hit.column) + " at (" + std::to_string(v.hit.hit_x) + ", " +
           std::to_string(v.hit.hit_y) + "), distance " + std::to_string(v.distance) + " (" +
           cells_text(in_cells(v.distance)) + " cells), height " + std::to_string(v.height) + ", span " +
           std::to_string(v.top) + " to " + std::to_string(v.bottom) + "; yours is a span " + written(0, s.top) +
           " to " + written(1, s.bottom) + " of wall " + written(2, s.code) + ". Its grid walk examines " + walked +
           ". " + entries_used(c, v.angle) +
           (their.state ? ""
                        : " With no state in your lines the player may be what differs: print it "
                          "(K HASH X Y HEADING REMAINDER) to tell the motion from the drawing.");
}

// Names each entry by its index so that a porter can look up the same one in their own tables.
std::string PortCheck::entries_used(int c, std::int16_t angle) const
{
    const RaySlopes slopes = ray_slopes(angle);
    const auto entry = [](const char* table, long long index, long long value) {
        return std::string(table) + "[" + std::to_string(index) + "] = " + std::to_string(value);
    };
    const int h = state_.player.heading;
    return "The entries it is made from: " + entry("column_angle_table", c, column_angle_table[c]) +
           ", so its angle is " + std::to_string(angle) + "; " +
           entry("tan_table", static_cast<long long>(slopes.column_entry), tan_table[slopes.column_entry]) +
           " across a column and " +
           entry("tan_table", static_cast<long long>(slopes.row_entry), tan_table[slopes.row_entry]) +
           " across a row; " + entry("sin_table", h, sin_table[h]) + " and " +
           entry("sin_table", h + 90, cos_table[h]) + " (the cosine) for the distance along the view.";
}

// Looks for the earliest step of the frame that explains the difference: first the turn, then
// which try of each step was taken, and last how far the place is off when no try fits.
std::string PortCheck::state_reason(const PortState& their) const
{
    const FrameSteps f = explain_frame(input_);
    const ControlState& keys = input_.keys;
    const std::array<long long, 4>& v = their.values;
    std::string out = "This program's X Y HEADING REMAINDER are " + std::to_string(state_.player.x) + " " +
                      std::to_string(state_.player.y) + " " + std::to_string(state_.player.heading) + " " +
                      std::to_string(state_.remainder) + ", yours";
    for (std::size_t i = 0; i < v.size(); ++i) out += " " + shown_text(their.written.text(i, v[i]), QUOTED_NUMBER_CHARS);
    out += ". ";
    // The turn comes before the steps and sets their direction, so with a wrong heading or
    // remainder the place would tell nothing more.
    if (v[2] != f.turned.heading || v[3] != f.remainder_turned) {
        out += "The turn: from heading " + std::to_string(f.before.heading) + ", remainder " +
               std::to_string(f.remainder_before) + ", with " +
               (keys.turn_left || keys.turn_right ? walk_letters({.turn_left = keys.turn_left, .turn_right = keys.turn_right})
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
    // Every place the steps could end at: 4 tries for one held key, 4 x 4 = 16 when forward and
    // backward are both held, and just the starting place when neither is.
    std::vector<Tried> places;
    const auto tries = [](bool asked, Fixed x, Fixed y, int angle) {
        std::vector<std::pair<StepTry, std::pair<Fixed, Fixed>>> out;
        if (!asked) return std::vector<std::pair<StepTry, std::pair<Fixed, Fixed>>>{{StepTry::none, {x, y}}};
        // The step is made on a throwaway player, so only its target is used and the program's own
        // state stays as it was.
        Player probe{x, y, 0};
        const StepResult r = step_player(probe, angle);
        out.push_back({StepTry::full, {r.target_x, r.target_y}});
        out.push_back({StepTry::x_alone, {r.target_x, y}});
        out.push_back({StepTry::y_alone, {x, r.target_y}});
        out.push_back({StepTry::none, {x, y}});
        return out;
    };
    // The backward tries start from where each forward try ended, as the two steps follow one
    // another within a frame.
    for (const auto& [forward, at] : tries(keys.forward != 0, f.turned.x, f.turned.y, f.forward.angle))
        for (const auto& [backward, to] : tries(keys.backward != 0, at.first, at.second, f.backward.angle))
            places.push_back({forward, backward, to.first, to.second});
    // The enumerator's value is the index, so STEP_TRIES must list its rows in StepTry's order.
    const auto try_word = [](StepTry t) { return std::string(STEP_TRIES[static_cast<std::size_t>(t)].words); };
    for (const Tried& place : places) {
        // Their place must match exactly in both x and y. Where two tries land on the same spot,
        // as the full step and x alone do when y doesn't move, the one listed earlier is looked at
        // first.
        if (place.x != v[0] || place.y != v[1]) continue;
        if (keys.forward && place.forward != f.forward.result.taken)
            return out + "The step forward: this program took " + try_word(f.forward.result.taken) +
                   " (the full step lands at " + std::to_string(f.forward.result.target_x) + ", " +
                   std::to_string(f.forward.result.target_y) + "); yours took " + try_word(place.forward) + ".";
        if (keys.backward && place.backward != f.backward.result.taken)
            return out + "The step back: this program took " + try_word(f.backward.result.taken) +
                   " (the full step lands at " + std::to_string(f.backward.result.target_x) + ", " +
                   std::to_string(f.backward.result.target_y) + "); yours took " + try_word(place.backward) + ".";
    }
    if (!keys.forward && !keys.backward)
        return out + "No step key was held: the place should be as the frame found it.";
    // The steps tried, each from where the one before left the player.
    std::string full_steps;
    for (const auto& [held, step, name] : {std::tuple{keys.forward != 0, &f.forward, "forward"},
                                           std::tuple{keys.backward != 0, &f.backward, "back"}})
        if (held)
            full_steps += std::string(full_steps.empty() ? "" : "; ") + "the full step " + name + " lands at " +
                          std::to_string(step->result.target_x) + ", " + std::to_string(step->result.target_y);
    // The differences are theirs minus this program's in 16.16 fixed point, where 65536 is one
    // cell, so 32768 means half a cell too far.
    return out + "No try of this program's steps lands where yours is: x differs by " +
           std::to_string(v[0] - state_.player.x) + " and y by " + std::to_string(v[1] - state_.player.y) +
           " (16.16 cells); " + full_steps + ".";
}

// Ends the check with no search for causes, as a line that can't be read gives no frame to hold a
// change of rule to.
bool PortCheck::malformed(const std::string& what)
{
    verdict_ = PortVerdict{false, theirs_ + ", line " + std::to_string(line_number_) + ": " + what};
    done_ = true;
    return false;
}

bool PortCheck::differs(const std::string& what, long agreeing)
{
    // frame_ already counts the frame being compared, so one less agree: at frame 8 the words
    // begin with frames 1 to 7, at frame 2 with frame 1 alone, and at frame 1 with nothing.
    if (agreeing < 0) agreeing = frame_ - 1;
    const std::string before = agreeing == 1  ? "frame 1 agrees; "
                               : agreeing > 1 ? "frames 1 to " + std::to_string(agreeing) + " agree; "
                                              : "";
    verdict_ = PortVerdict{false, before + what};
    done_ = true;
    return false;
}
