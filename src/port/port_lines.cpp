// A port's lines read and written.
#include "port/port_lines.h"

#include <charconv>

#include "explain/moment.h"
#include "view/frame_hash.h"

namespace {

// Words are parted by runs of spaces, tabs and carriage returns, so a line that ends in CR LF
// reads like one that ends in LF. The words are views into line and are valid only as long as its
// text is; none of them is empty.
std::vector<std::string_view> words_of(std::string_view line)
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

// Exactly eight hex digits of either case, so a word that passes always fits 32 bits and can't
// make the later conversion throw.
bool is_hash(std::string_view word)
{
    if (word.size() != 8) return false;
    for (const char c : word)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// Whether a whole number's word is the text its value is written as: at most the 18 digits a
// value keeps, no leading zero, no sign on 0.
bool as_its_value(std::string_view word)
{
    // Reads word[0], so the word must not be empty. "-12" and "0" pass; "007" and "-0" do not, so
    // their text is kept as written.
    const std::size_t sign = word[0] == '-' ? 1 : 0;
    const std::size_t digits = word.size() - sign;
    return digits <= 18 && !(word[sign] == '0' && (digits > 1 || sign == 1));
}

// The numbers of words first, first + 1, ... into values, each odd one's text kept; false at
// the first that is no whole number.
template <std::size_t N>
bool read_numbers(const std::vector<std::string_view>& words, std::size_t first, std::array<long long, N>& values,
                  WrittenNumbers& written)
{
    // The caller must have checked that words first to first + N - 1 exist. An odd text is filed
    // under its place among these N numbers, not its place in the line.
    for (std::size_t i = 0; i < N; ++i) {
        const std::string_view word = words[first + i];
        const std::optional<long long> value = port_number(word);
        if (!value) return false;
        values[i] = *value;
        if (!as_its_value(word)) written.odd.emplace_back(i, std::string(word));
    }
    return true;
}

PortLine malformed(std::string what)
{
    PortLine line;
    line.kind = PortLine::Kind::malformed;
    line.what = std::move(what);
    return line;
}

void append_number(std::string& out, long long value)
{
    // The longest value, a sign and 19 digits, takes 20 characters, so to_chars can't run out of
    // room and its error needs no test. It writes no closing zero, hence the append up to end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

// Gives a number back as the port wrote it, so a message quotes "007" and not 7. Numbers missing
// from odd were written plainly and are rebuilt from their value.
std::string WrittenNumbers::text(std::size_t i, long long value) const
{
    for (const auto& [index, written] : odd)
        if (index == i) return written;
    return std::to_string(value);
}

// The columns come out in ascending order, and PortCheck relies on it when it takes the first one
// as the leftmost that differs.
std::vector<int> spans_differing(const PortSpans& theirs, const ViewColumns& ours)
{
    std::vector<int> out;
    for (std::size_t c = 0; c < ours.size(); ++c)
        if (!(theirs[c] == PortSpan{ours[c].top, ours[c].bottom, ours[c].hit.cell})) out.push_back(static_cast<int>(c));
    return out;
}

std::optional<long long> port_number(std::string_view word)
{
    std::int64_t value = 0;
    if (!moment_detail::whole_number(word, value)) return std::nullopt;
    return value;
}

// Tells a line's form from its first word and its count of words. Table entries are left for
// PortCheck to check. The words returned are views into text, so the caller must keep text alive
// while it uses them.
PortLine read_port_line(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos) return malformed(PORT_NOT_TEXT);
    PortLine line;
    line.words = words_of(text);
    if (line.words.empty()) return line;
    for (const PortTable& table : PORT_TABLES)
        if (line.words[0] == table.name) {
            line.kind = PortLine::Kind::table;
            line.table = &table;
            return line;
        }
    const std::vector<std::string_view>& words = line.words;
    const std::optional<long long> k = port_number(words[0]);
    if (!k) return malformed(PORT_FORMS);
    line.frame.frame = *k;
    line.frame_written = std::string(words[0]);
    if (words.size() >= 2 && words[1] == "spans") {
        // For 320 columns that is 2 + 960 = 962 words; the exact count also makes every index read
        // below valid.
        if (words.size() != 2 + 3 * VIEW_COLUMNS)
            return malformed("a spans line holds K, \"spans\" and " + std::to_string(3 * VIEW_COLUMNS) +
                             " numbers, a first row, a last row and a wall code for each column");
        PortSpansGiven given{};
        for (int c = 0; c < VIEW_COLUMNS; ++c) {
            std::array<long long, 3> span{};
            WrittenNumbers odd;
            if (!read_numbers(words, static_cast<std::size_t>(2 + 3 * c), span, odd))
                return malformed("column " + std::to_string(c) + "'s span is not three whole numbers");
            given.spans[static_cast<std::size_t>(c)] = {span[0], span[1], span[2]};
            // Moves the index from within the column to within the line: column 2's bottom is
            // number 1 of its span and 3 x 2 + 1 = 7 of the line.
            for (auto& [i, written] : odd.odd) given.written.odd.emplace_back(3 * static_cast<std::size_t>(c) + i, std::move(written));
        }
        line.kind = PortLine::Kind::spans;
        line.frame.spans = std::move(given);
        return line;
    }
    std::size_t state_from = 0;
    // Two words are K and a hash, six add the state from word 2, and five are K with the state
    // from word 1. With five words the second is X even if it looks like a hash, such as 12345678.
    // state_from stays 0 when there is no state, as word 0 is K.
    if ((words.size() == 2 || words.size() == 6) && is_hash(words[1])) {
        line.frame.hash = static_cast<std::uint32_t>(std::stoul(std::string(words[1]), nullptr, 16));
        if (words.size() == 6) state_from = 2;
    } else if (words.size() == 5) {
        state_from = 1;
    } else {
        return malformed(PORT_FORMS);
    }
    if (state_from != 0) {
        PortState state{};
        if (!read_numbers(words, state_from, state.values, state.written))
            return malformed("the state is not four whole numbers, X Y HEADING REMAINDER");
        line.frame.state = std::move(state);
    }
    line.kind = PortLine::Kind::frame;
    return line;
}

// Writes the order read_port_line() expects, the hash before the state. At least one of them
// should be given, because a line with the frame number alone is none of the forms it reads.
void append_frame_line(std::string& out, long frame, std::optional<std::uint32_t> hash, const PlayerState* state)
{
    append_number(out, frame);
    if (hash) out.append(" ").append(hash_text(*hash));
    if (state)
        for (const long long v : {static_cast<long long>(state->player.x), static_cast<long long>(state->player.y),
                                  static_cast<long long>(state->player.heading), static_cast<long long>(state->remainder)}) {
            out.push_back(' ');
            append_number(out, v);
        }
    out.push_back('\n');
}

void append_spans_line(std::string& out, long frame, const ViewColumns& columns)
{
    append_number(out, frame);
    out.append(" spans");
    for (const ViewColumn& column : columns)
        for (const long long v : {static_cast<long long>(column.top), static_cast<long long>(column.bottom),
                                  static_cast<long long>(column.hit.cell)}) {
            out.push_back(' ');
            append_number(out, v);
        }
    out.push_back('\n');
}

// The view is worked out once for both the hash and the spans, and not at all when only states are
// asked for.
void append_frame_lines(std::string& out, long frame, const PlayerState& after, PortLinesAsked asked)
{
    if (!asked.hashes && !asked.states && !asked.spans) return;
    const std::optional<ViewColumns> columns =
        asked.hashes || asked.spans ? std::optional(view_columns(after.player)) : std::nullopt;
    if (asked.hashes || asked.states)
        append_frame_line(out, frame, asked.hashes ? std::optional(frame_hash(*columns)) : std::nullopt,
                          asked.states ? &after : nullptr);
    // The spans line must follow the frame line, since PortCheck joins spans only to a frame it
    // has already read.
    if (asked.spans) append_spans_line(out, frame, *columns);
}
