// The port check: a port's lines checked as one text, as the page checks them, say what they say
// line by line, in whatever pieces they come; and where their lines part, the cause named is a
// rule that makes them, or none.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "port/port_check.h"
#include "explain/lens.h"
#include "port/port_lines.h"
#include "view/frame_hash.h"
#include "walks/walk_replay.h"
#include "world/motion.h"

namespace {

// A port's lines for a walk as this program's own would be, K X Y HEADING REMAINDER and
// K spans, with change applied to each frame's spans before they are written.
std::string lines_of(const Walk& walk, const std::function<void(long, std::vector<PortSpan>&)>& change)
{
    std::string out;
    play_walk(walk, [&](long k, const FrameInput&, const PlayerState& after) {
        const Player& player = after.player;
        const std::int16_t remainder = after.remainder;
        std::vector<PortSpan> spans;
        for (const ViewColumn& v : view_columns(player)) spans.push_back({v.top, v.bottom, v.hit.cell});
        change(k, spans);
        // Number by number: GCC 12 warns falsely of a chain of concatenations in Release.
        for (const long long v : {static_cast<long long>(k), static_cast<long long>(player.x), static_cast<long long>(player.y),
                                  static_cast<long long>(player.heading), static_cast<long long>(remainder)})
            out.append(std::to_string(v)).append(" ");
        out.back() = '\n';
        out.append(std::to_string(k)).append(" spans");
        for (const PortSpan& s : spans)
            for (const long long v : {s.top, s.bottom, s.code}) out.append(" ").append(std::to_string(v));
        out.append("\n");
    });
    return out;
}

Walk walk_of(std::string_view text)
{
    Walk walk;
    WalkError error;
    EXPECT_TRUE(parse_walk(text, walk, error)) << error.what;
    return walk;
}

PortVerdict line_by_line(const Walk& walk, std::string_view text)
{
    PortCheck check(walk, "yours");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (!check.line(text.substr(at, end - at))) break;
        at = end + 1;
    }
    return check.finish();
}

// A text checked whole says what its lines checked one by one say, however it ends, and the
// frame where it parts carries both frames' spans and the columns that differ.
TEST(PortCheck, AWholeTextIsCheckedAsItsLinesAreAndNamesWhereItParts)
{
    const Walk walk = walk_of("U3,L2,U2\n");
    const std::string agreeing = lines_of(walk, [](long, std::vector<PortSpan>&) {});
    const std::string parting = lines_of(walk, [](long k, std::vector<PortSpan>& spans) {
        if (k == 4) {
            spans[72].top -= 1;
            spans[200].code = 3;
        }
    });
    for (const std::string& text : {agreeing, parting}) {
        for (const std::string& given : {text, text.substr(0, text.size() - 1), text + "\n\n"}) {
            const PortVerdict whole = PortCheck(walk, "yours").check_text(given);
            const PortVerdict lines = line_by_line(walk, given);
            EXPECT_EQ(whole.agrees, lines.agrees);
            EXPECT_EQ(whole.said, lines.said);
        }
    }
    // And fed in any pieces, as a file is read, the same.
    for (const std::string& text : {agreeing, parting})
        for (const std::size_t piece : {std::size_t{1}, std::size_t{13}, std::size_t{4096}}) {
            PortCheck check(walk, "yours");
            for (std::size_t at = 0; at < text.size(); at += piece) check.feed(std::string_view(text).substr(at, piece));
            EXPECT_EQ(check.finish().said, PortCheck(walk, "yours").check_text(text).said) << "pieces of " << piece;
        }
    const PortVerdict agrees = PortCheck(walk, "yours").check_text(agreeing);
    EXPECT_TRUE(agrees.agrees);
    EXPECT_FALSE(agrees.parting.has_value());

    const PortVerdict parts = PortCheck(walk, "yours").check_text(parting);
    ASSERT_TRUE(parts.parting.has_value()) << parts.said;
    EXPECT_EQ(parts.parting->frame, 4);
    EXPECT_EQ(parts.parting->columns, (std::vector<int>{72, 200}));
    EXPECT_NE(parts.said.find("column 72 differs first"), std::string::npos)
        << "the porter is sent to another column than the first that differs: " << parts.said;
    ASSERT_TRUE(parts.parting->theirs.has_value());
    Player player = PLAYER_START;
    std::int16_t remainder = 0;
    for (long k = 0; k < 4; ++k) move_player(player, remainder, walk.runs[k < 3 ? 0 : 1].keys);
    const ViewColumns ours = view_columns(player);
    for (int c = 0; c < VIEW_COLUMNS; ++c) {
        const ViewColumn& v = ours[static_cast<std::size_t>(c)];
        const PortSpan program{v.top, v.bottom, v.hit.cell};
        EXPECT_EQ(parts.parting->ours[static_cast<std::size_t>(c)], program) << c;
        if (c != 72 && c != 200) {
            EXPECT_EQ((*parts.parting->theirs)[static_cast<std::size_t>(c)], program) << c;
        }
    }
    EXPECT_EQ((*parts.parting->theirs)[72].top, ours[72].top - 1);
    EXPECT_EQ((*parts.parting->theirs)[200].code, 3);
}

// A port that draws a frame as a frame lens does, its player right, is told that lens's rule is
// a likely cause at the first frame where the lens differs, on the first committed walk that
// reaches it: also where another rule draws the same frame, as floating point draws corners.
TEST(PortCheck, AFrameDrawnAsALensDrawsItNamesThatLensesRule)
{
    std::vector<Walk> walks;
    for (const char* name : {"start", "turns", "corners", "corner-wall", "convex-corner", "cap", "slides", "random"}) {
        std::ifstream file(std::string(WALKS_FOLDER) + "/" + name + ".txt");
        walks.push_back(walk_of(std::string(std::istreambuf_iterator<char>(file), {})));
    }
    for (const Lens lens : {Lens::ray_length, Lens::floating_point, Lens::corners}) {
        const char* name = lens_row(lens).name;
        const RuleChoice* rule = nullptr;
        for (const RuleChoice& choice : RULE_CHOICES)
            if (choice.rules == lens_row(lens).rules) rule = &choice;
        ASSERT_NE(rule, nullptr) << "the " << name << " lens draws by no rule a port is searched for";
        std::string lines;
        long parting = 0;
        for (const Walk& walk : walks) {
            lines.clear();
            play_walk(walk, [&](long k, const FrameInput& input, const PlayerState& after) {
                const LensComparison lensed = compare_lens(lens, input);
                const std::array<LensSpan, VIEW_COLUMNS>& drawn = lensed.differences.empty() ? lensed.program : lensed.lens;
                for (const long long v : {static_cast<long long>(k), static_cast<long long>(after.player.x),
                                          static_cast<long long>(after.player.y),
                                          static_cast<long long>(after.player.heading),
                                          static_cast<long long>(after.remainder)})
                    lines.append(std::to_string(v)).append(" ");
                lines.append("\n").append(std::to_string(k)).append(" spans");
                for (const LensSpan& span : drawn)
                    for (const int v : {span.top, span.bottom, span.code}) lines.append(" ").append(std::to_string(v));
                lines.append("\n");
                if (!lensed.differences.empty()) parting = k;
                return parting == 0;
            });
            if (parting != 0) {
                const PortVerdict verdict = PortCheck(walk, "yours").check_text(lines);
                EXPECT_NE(verdict.said.find("frame " + std::to_string(parting) + " ("), std::string::npos) << verdict.said;
                EXPECT_NE(verdict.said.find("\nLikely cause: "), std::string::npos) << verdict.said;
                EXPECT_NE(verdict.said.find(std::string(" this program's with ") + rule->with + ": "), std::string::npos)
                    << "a port drawing as the " << name << " lens does is not told so: " << verdict.said;
                break;
            }
        }
        EXPECT_NE(parting, 0) << "no committed walk reaches the " << name << " lens";
    }
}

// This program's own lines for a walk, hash, state and spans, one string a line.
std::vector<std::string> program_lines(const Walk& walk)
{
    std::vector<std::string> out;
    play_walk(walk, [&](long k, const FrameInput&, const PlayerState& after) {
        const ViewColumns columns = view_columns(after.player);
        std::string line;
        append_frame_line(line, k, frame_hash(columns), &after);
        line.pop_back();
        out.push_back(line);
        line.clear();
        append_spans_line(line, k, columns);
        line.pop_back();
        out.push_back(line);
    });
    return out;
}

// The words of a line, and a line of words.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// Their lines made from this program's by a change, and what the check must say of them and
// must not.
struct Changed {
    const char* name;
    const char* walk;
    std::function<void(std::vector<std::string>&)> change;
    std::vector<std::string> said;
    std::vector<std::string> not_said = {};
};

void PrintTo(const Changed& c, std::ostream* out)
{
    *out << c.name;
}

class PortCheckSays : public ::testing::TestWithParam<Changed> {};

TEST_P(PortCheckSays, WhatTheirLinesAre)
{
    const Changed& c = GetParam();
    const Walk walk = walk_of(c.walk);
    std::vector<std::string> lines = program_lines(walk);
    c.change(lines);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    const PortVerdict verdict = PortCheck(walk, "yours").check_text(text);
    EXPECT_FALSE(verdict.agrees);
    for (const std::string& words : c.said) EXPECT_NE(verdict.said.find(words), std::string::npos) << words << "\n" << verdict.said;
    for (const std::string& words : c.not_said) EXPECT_EQ(verdict.said.find(words), std::string::npos) << words << "\n" << verdict.said;
}

// Line i (from 0) with word w (from 0) changed.
std::function<void(std::vector<std::string>&)> word_changed(std::size_t line, std::size_t word, std::function<std::string(const std::string&)> to)
{
    return [=](std::vector<std::string>& lines) {
        std::vector<std::string> w = words(lines[line]);
        w[word] = to(w[word]);
        lines[line] = joined(w);
    };
}

std::string plus(const std::string& word, long long by)
{
    return std::to_string(std::stoll(word) + by);
}

INSTANTIATE_TEST_SUITE_P(
    , PortCheckSays,
    ::testing::Values(
        // A state no rule makes is named no cause: a heading or a remainder wrong, the place
        // right, with no step key held (line 2 is frame 2's, words 2 to 5 its state).
        Changed{"AHeadingNoRuleMakes", "R3", word_changed(2, 4, [](const std::string& w) { return plus(w, 5); }),
                {"frame 1 agrees; frame 2 (keys R): the state differs.", "The turn: from heading", "\nNo known rule explains it."},
                {"Likely cause", "multiply"}},
        Changed{"ARemainderNoRuleMakes", "R3", word_changed(4, 5, [](const std::string& w) { return plus(w, 5); }),
                {"frame 3 (keys R): the state differs.", "The turn: from heading", "\nNo known rule explains it."},
                {"Likely cause"}},
        // A span one row off, the state right and the hash changed with it: no rule draws it.
        Changed{"ASpanNoRuleDraws", "U3",
                [](std::vector<std::string>& lines) {
                    std::vector<std::string> w = words(lines[5]);
                    w[2 + 3 * 100] = plus(w[2 + 3 * 100], -1);
                    lines[5] = joined(w);
                    std::vector<std::string> f = words(lines[4]);
                    f[1] = "00000000";
                    lines[4] = joined(f);
                },
                {"frame 3 (keys U): with the state right, column 100 differs first", "\nNo known rule explains it. The nearest"},
                {"Likely cause"}},
        // The hash right and a span not: what differs is what they print.
        Changed{"SpansPrintedOtherwiseThanTheFrame", "U3", word_changed(1, 2 + 3 * 7 + 1, [](const std::string& w) { return plus(w, 0) + "0"; }),
                {"frame 1 (keys U): with the state right, column 7 differs first", "Your hash is this program's"}},
        // Lines of another walk move otherwise from its first frame: the check asks whether the
        // walk is the right one; lines that part later, or draw otherwise with the motion right,
        // are not asked it.
        Changed{"LinesOfAnotherWalk", "U3", [](std::vector<std::string>& lines) { lines = program_lines(walk_of("D3")); },
                {"frame 1 (keys U)", "is this the right walk"}},
        Changed{"LinesThatPartLater", "R3", word_changed(2, 4, [](const std::string& w) { return plus(w, 5); }),
                {"frame 2"}, {"is this the right walk"}},
        Changed{"ASpanOffAtTheFirstFrame", "U3", word_changed(1, 2 + 3 * 9, [](const std::string& w) { return plus(w, -1); }),
                {"frame 1 (keys U)"}, {"is this the right walk"}},
        // A frame that differs is what is said, whatever line comes after it.
        Changed{"AFrameDiffersThenALineThatIsNone", "U3",
                [](std::vector<std::string>& lines) {
                    lines.resize(1);
                    lines[0] = "1 00000000";
                    lines.push_back("junk");
                },
                {"frame 1 (keys U): the pixels differ"}, {"line 2"}},
        Changed{"AFrameDiffersThenALineTooLong", "U3",
                [](std::vector<std::string>& lines) {
                    lines.resize(1);
                    lines[0] = "1 00000000";
                    lines.push_back(std::string(CHECK_LINE_BYTES + 1, '7'));
                },
                {"frame 1 (keys U): the pixels differ"}, {"longer than"}},
        // Any frame after the walk's last is one the walk does not have, whatever its number.
        Changed{"AFrameAfterTheLast", "U3", [](std::vector<std::string>& lines) { lines.push_back("1 1c152848"); },
                {"frames 1 to 3 agree; yours has a frame 4; the walk has 3"}},
        // Numbers quoted as they were written, cut as the tool cuts them, never rounded.
        // Leading zeros write the same number: that frame agrees, and the walk's last is
        // then missing.
        Changed{"ARightNumberWithLeadingZeros", "U3",
                [](std::vector<std::string>& lines) {
                    std::vector<std::string> w = words(lines[1]);
                    w[3] = "000" + w[3];
                    lines[1] = joined(w);
                    lines.resize(4);
                },
                {"frames 1 to 2 agree; yours ends after frame 2"}},
        Changed{"AStateNumberTooLongForAnyValue", "U3", word_changed(2, 2, [](const std::string&) { return std::string("12345678901234567890123"); }),
                {"yours 12345678901234567890123 "}},
        Changed{"ASpanNumberTooLongForAnyValue", "U3", word_changed(1, 2, [](const std::string&) { return std::string("99999999999999999999"); }),
                {"yours is a span 99999999999999999999 to"}},
        Changed{"AWrongNumberWithLeadingZeros", "U3", word_changed(1, 3, [](const std::string& w) { return "000" + plus(w, 1); }),
                {" to 000"}}),
    [](const auto& info) { return info.param.name; });

// The tables alone, before a port writes any frame, are checked and said to agree; fewer than
// all of them, or any line of a frame, and the frames are what is checked.
TEST(PortCheck, TheTablesAloneAreCheckedBeforeAnyFrame)
{
    const Walk walk = walk_of("U3");
    std::string tables;
    for (const PortTable& table : PORT_TABLES) tables += port_table_line(table) + "\n";
    const PortVerdict alone = PortCheck(walk, "yours").check_text(tables);
    EXPECT_TRUE(alone.agrees) << alone.said;
    EXPECT_EQ(alone.said, "all " + std::to_string(std::size(PORT_TABLES)) +
                              " tables agree; your lines give no frame, so no frame is checked");
    const PortVerdict fewer = PortCheck(walk, "yours").check_text(tables.substr(0, tables.rfind("column_angle_table")));
    EXPECT_FALSE(fewer.agrees);
    EXPECT_EQ(fewer.said, "yours ends after frame 0; the walk has 3 frames");
    const PortVerdict twice = PortCheck(walk, "yours").check_text(port_table_line(PORT_TABLES[0]) + "\n" +
                                                                 port_table_line(PORT_TABLES[0]) + "\n" +
                                                                 port_table_line(PORT_TABLES[1]) + "\n");
    EXPECT_FALSE(twice.agrees) << "a table given twice is not the three";
}

// A line one byte longer than the longest the check reads is said to be too long, as the walk
// tool says it of a stream; one of that length exactly is read, and is only malformed.
TEST(PortCheck, ALineTooLongForTheCheckEndsAWholeText)
{
    const Walk walk = walk_of("U1\n");
    const PortVerdict longest = PortCheck(walk, "yours").check_text(std::string(CHECK_LINE_BYTES, 'x') + "\n1 spans");
    EXPECT_EQ(longest.said.find("longer than"), std::string::npos) << longest.said;
    EXPECT_NE(longest.said.find("yours, line 1: expected"), std::string::npos) << longest.said;
    const PortVerdict beyond = PortCheck(walk, "yours").check_text("\n" + std::string(CHECK_LINE_BYTES + 1, 'x'));
    EXPECT_EQ(beyond.said, "yours, line 2 is longer than " + std::to_string(CHECK_LINE_BYTES) +
                               " bytes, more than any line of the forms it reads");
    EXPECT_FALSE(beyond.parting.has_value());
}

}  // namespace
