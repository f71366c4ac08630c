// A walk read from its text, and written down again.
#include "walks/walk.h"

namespace {

// Turns a walk's text into runs a byte at a time, and runs back into text. Each byte fed goes to
// look, which judges it by the state and moves the state on, and only then to advance, so that an
// error names the byte's own line and column. A run gathers its keys in run_ and its count in
// count_, and joins the walk in end_run once a separator or the text's end closes the count. The
// first failure is final: it empties the walk, and feed and finish answer false from then on.
constexpr bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool is_separator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}

// The control a letter names, either case; null for any other character.
constexpr const Control* key_of(char c)
{
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (const Control& control : CONTROLS)
        if (control.letter == upper) return &control;
    return nullptr;
}

constexpr bool is_key(char c)
{
    return key_of(c) != nullptr;
}

std::string unknown_key(char c)
{
    return "an unknown key '" + shown_byte(c) + "': keys are U, D, L, R, or '.' for none";
}

}  // namespace

bool WalkParser::feed(std::string_view piece)
{
    for (const char c : piece)
        if (!take(c)) return false;
    return !failed_;
}

bool WalkParser::finish()
{
    if (failed_) return false;
    switch (state_) {
    case State::between:
    case State::comment:
        if (walk_.frames == 0) return fail(line_, column_, "no frames: a walk has at least one run");
        return true;
    case State::after_dot:
    case State::keys: return fail(line_, column_, NO_COUNT);
    // No separator need follow the last count, so the run still open in "U60" is ended here.
    case State::count: return end_run() && (walk_.frames > 0 || fail(line_, column_, "no frames: a walk has at least one run"));
    }
    return false;
}

bool WalkParser::take(char c)
{
    if (failed_) return false;
    if (!look(c)) return false;
    advance(c);
    return true;
}

bool WalkParser::look(char c)
{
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
        const Control* key = key_of(c);
        if (key == nullptr) return fail(line_, column_, unknown_key(c));
        // A flag already set means the letter came before in this run, in either case: "Uu5" fails
        // at its second letter.
        std::uint8_t& flag = run_.keys.*key->flag;
        if (flag) return fail(line_, column_, std::string("the key '") + c + "' twice in one run");
        flag = 1;
        return true;
    }
    case State::count:
        if (is_digit(c)) {
            // Once above MAX_RUN_FRAMES the count stops growing, however many digits follow, and
            // stays high enough for check_count to refuse it.
            if (count_ <= MAX_RUN_FRAMES) count_ = count_ * 10 + (c - '0');
            return true;
        }
        // Checked before the byte after it is judged, so that "U0x" is reported for its 0.
        if (!check_count()) return false;
        if (!is_separator(c)) {
            if (is_key(c) || c == NO_KEYS) return fail(line_, column_, "runs are separated by commas, spaces, tabs or line breaks");
            return fail(line_, column_, unknown_key(c));
        }
        // The separator is handed on to between, so that a line break here lets the next line open
        // with a comment.
        return end_run() && between(c);
    }
    return false;
}

bool WalkParser::between(char c)
{
    state_ = State::between;
    if (is_separator(c)) {
        // Blanks keep a line's start open and a comma closes it: "#" after two spaces starts a
        // comment, but after a comma it is read as a key and fails.
        line_start_ = c == '\n' || c == '\r' || (line_start_ && c != ',');
        return true;
    }
    if (c == '#' && line_start_) {
        state_ = State::comment;
        return true;
    }
    line_start_ = false;
    // Cleared before the first key, or in "U60,U5" the second U would find its flag still set.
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

bool WalkParser::start_count(char c)
{
    state_ = State::count;
    count_line_ = line_;
    count_column_ = column_;
    count_ = c - '0';
    return true;
}

bool WalkParser::check_count()
{
    const std::string most = std::to_string(MAX_RUN_FRAMES);
    if (count_ == 0) return fail(count_line_, count_column_, "a count of 0: a run holds its keys for 1 to " + most + " frames");
    if (count_ > MAX_RUN_FRAMES)
        return fail(count_line_, count_column_,
                    "a count above " + most + ": a run holds its keys for 1 to " + most + " frames");
    return true;
}

bool WalkParser::end_run()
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

void WalkParser::advance(char c)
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

bool WalkParser::fail(int at_line, int at_column, std::string what)
{
    error_ = {at_line, at_column, std::move(what)};
    walk_ = Walk{};
    failed_ = true;
    return false;
}

bool parse_walk(std::string_view text, Walk& walk, WalkError& error)
{
    WalkParser parser;
    const bool read = parser.feed(text) && parser.finish();
    // Moved out on failure too, when it is the empty walk, so the caller's earlier walk is
    // replaced either way.
    walk = std::move(parser.walk());
    if (!read) error = parser.error();
    return read;
}

std::string walk_letters(const ControlState& keys)
{
    std::string out;
    for (const Control& control : CONTROLS)
        if (keys.*control.flag) out += control.letter;
    return out;
}

std::string walk_text(const std::vector<WalkRun>& runs)
{
    std::string out;
    for (const WalkRun& run : runs) {
        if (!out.empty()) out += ',';
        const std::string letters = walk_letters(run.keys);
        // A bare count would not parse again, so five frames of no keys are written ".5".
        out += letters.empty() ? std::string(1, NO_KEYS) : letters;
        out += std::to_string(run.frames);
    }
    return out;
}

std::string walk_error_text(std::string_view name, const WalkError& error)
{
    std::string out(name);
    out.append(", line ").append(std::to_string(error.line)).append(", column ").append(std::to_string(error.column));
    return out.append(": ").append(error.what);
}
