// Another implementation's lines checked against this program's, frame by frame.
#include "port/port_check.h"

bool PortCheck::line(std::string_view text)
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

void PortCheck::too_long(std::string_view start)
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

PortVerdict PortCheck::check_text(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (end - at > CHECK_LINE_BYTES) {
            too_long(text.substr(at, CHECK_LINE_BYTES));
            break;
        }
        if (!line(text.substr(at, end - at))) break;
        at = end + 1;
    }
    return finish();
}

PortVerdict PortCheck::finish()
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

bool PortCheck::check_table(const PortTable& table, const std::vector<std::string_view>& words)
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

bool PortCheck::read_spans(const std::vector<std::string_view>& words, Their& their)
{
    using namespace port_check_detail;
    if (words.size() != 2 + 3 * VIEW_COLUMNS)
        return malformed("a spans line holds K, \"spans\" and " + std::to_string(3 * VIEW_COLUMNS) +
                         " numbers, a first row, a last row and a wall code for each column");
    std::array<PortSpan, VIEW_COLUMNS> spans{};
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

bool PortCheck::read_state(const std::vector<std::string_view>& words, std::size_t first, Their& their)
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

void PortCheck::advance()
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

bool PortCheck::compare()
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
        const PortSpan& s = (*their.spans)[static_cast<std::size_t>(c)];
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
        const PortSpan& s = (*their.spans)[static_cast<std::size_t>(c)];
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

bool PortCheck::differs_by_cause(const Their& their, const std::string& what)
{
    differs(what + "\n" + likely_cause(their));
    PortParting parting{their.frame, {}, their.spans, {}};
    const ViewColumns columns = view_columns(player_);
    for (int c = 0; c < VIEW_COLUMNS; ++c) {
        const ViewColumn& v = columns[static_cast<std::size_t>(c)];
        parting.ours[static_cast<std::size_t>(c)] = {v.top, v.bottom, v.hit.cell};
        if (their.spans && (*their.spans)[static_cast<std::size_t>(c)] != parting.ours[static_cast<std::size_t>(c)])
            parting.columns.push_back(c);
    }
    verdict_->parting = std::move(parting);
    return false;
}

std::string PortCheck::likely_cause(const Their& their) const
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
    // Every lens that draws their frame is named: one port's fault may be two lenses' rule at
    // once, as floating point is corners as geometry.
    std::string named;
    for (const Lens lens : {Lens::ray_length, Lens::floating_point, Lens::corners}) {
        const LensComparison lensed = compare_lens(lens, moment);
        if (lensed.differences.empty() || !same_spans(their, lensed.lens)) continue;
        named += (named.empty() ? "Likely cause: your frame is what the " : " It is also what the ") +
                 std::string(lens_title(lens)) + " lens draws: " + lens_cause(lens);
    }
    if (!named.empty()) return named;
    if (same_spans(their, other_tie_frame()))
        return "Likely cause: your grid walk ties the other way: a crossing exactly on a horizontal grid line is, "
               "for this program's column walk, in the row of the greater index, and for yours in the row before.";
    return "No known rule explains it.";
}

std::array<LensSpan, VIEW_COLUMNS> PortCheck::other_tie_frame() const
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

bool PortCheck::same_spans(const Their& their, const std::array<LensSpan, VIEW_COLUMNS>& spans) const
{
    bool same = true;
    if (their.spans)
        for (int c = 0; c < VIEW_COLUMNS && same; ++c) {
            const LensSpan& l = spans[static_cast<std::size_t>(c)];
            const PortSpan& s = (*their.spans)[static_cast<std::size_t>(c)];
            same = s.top == l.top && s.bottom == l.bottom && s.code == l.code;
        }
    return same && (!their.hash || *their.hash == frame_hash(drawn_as(spans)));
}

Player PortCheck::truncated_move() const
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

const char* PortCheck::lens_title(Lens lens)
{
    for (const LensName& l : LENSES)
        if (l.lens == lens) return l.name;
    return "";
}

const char* PortCheck::lens_cause(Lens lens)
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

ViewColumns PortCheck::drawn_as(const std::array<LensSpan, VIEW_COLUMNS>& spans) const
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

std::string PortCheck::entries_used(int c, std::int16_t angle) const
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

std::string PortCheck::state_reason(const std::array<long long, 4>& their) const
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
    const auto try_word = [](StepTry t) { return std::string(STEP_TRIES[static_cast<std::size_t>(t)].words); };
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

bool PortCheck::malformed(const std::string& what)
{
    verdict_ = PortVerdict{false, theirs_ + ", line " + std::to_string(line_number_) + ": " + what};
    return false;
}

bool PortCheck::differs(const std::string& what, long agreeing)
{
    if (agreeing < 0) agreeing = frame_ - 1;
    const std::string before = agreeing == 1  ? "frame 1 agrees; "
                               : agreeing > 1 ? "frames 1 to " + std::to_string(agreeing) + " agree; "
                                              : "";
    verdict_ = PortVerdict{false, before + what};
    return false;
}
