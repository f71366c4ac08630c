// Walks as text: what parses and into which runs, what does not and where, and walks written
// back down.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "walks/walk.h"
#include "walks/walk_replay.h"

namespace {

// A run as the test writes it: its keys as letters, and its count.
std::string runs_of(const Walk& walk)
{
    return walk_text(walk.runs);
}

struct GoodCase {
    const char* text;
    const char* runs;  // written back down
    long frames;
};

class WalkParses : public ::testing::TestWithParam<GoodCase> {};

TEST_P(WalkParses, IntoItsRuns)
{
    Walk walk;
    WalkError error;
    ASSERT_TRUE(parse_walk(GetParam().text, walk, error)) << error.line << ":" << error.column << " " << error.what;
    EXPECT_EQ(runs_of(walk), GetParam().runs);
    EXPECT_EQ(walk.frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    , WalkParses,
    ::testing::Values(GoodCase{"U60,L26,U72", "U60,L26,U72", 158}, GoodCase{"UL12 .5 d3", "UL12,.5,D3", 20},
                      // Keys in any order and case; commas, spaces and line breaks alike.
                      GoodCase{"rdlu1", "UDLR1", 1}, GoodCase{"\n  U1 ,\tD2\r\n,,L3  ", "U1,D2,L3", 6},
                      // Comments are whole lines whose first non-blank character is '#'.
                      GoodCase{"# a walk\nU5\n   # more\nR1", "U5,R1", 6},
                      GoodCase{"# one\nU1000000", "U1000000", 1000000},
                      // Blanks before the '#' of a comment, and a comment as the last line.
                      GoodCase{"\t # a\r\nU2\n#", "U2", 2},
                      // A carriage return alone ends a line too, and so the comment on it.
                      GoodCase{"#c\rU5\nD5", "U5,D5", 10}, GoodCase{"U1\r#c\r\rD2\r", "U1,D2", 3},
                      GoodCase{"U999999,.1", "U999999,.1", 1000000}, GoodCase{"U007", "U7", 7}));

struct BadCase {
    const char* name;
    const char* text;
    int line, column;
    const char* what;  // the start of what is said
};

void PrintTo(const BadCase& c, std::ostream* out)
{
    *out << c.name;
}

class WalkRefused : public ::testing::TestWithParam<BadCase> {};

TEST_P(WalkRefused, SayingWhereAndWhy)
{
    const BadCase& c = GetParam();
    Walk walk;
    WalkError error;
    ASSERT_FALSE(parse_walk(c.text, walk, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    EXPECT_EQ(error.what.rfind(c.what, 0), 0u) << error.what;
    EXPECT_TRUE(walk.runs.empty()) << "a walk refused is not kept in part";
}

INSTANTIATE_TEST_SUITE_P(
    , WalkRefused,
    ::testing::Values(
        BadCase{"UnknownLetter", "U60,X3", 1, 5, "an unknown key 'X'"},
        BadCase{"UnknownAfterCount", "U6x", 1, 3, "an unknown key 'x'"},
        BadCase{"KeyTwice", "U60\nLUl3", 2, 3, "the key 'l' twice"},
        BadCase{"CountOfZero", "U0", 1, 2, "a count of 0"},
        BadCase{"CountAboveTheMost", "D1000001", 1, 2, "a count above 1000000"},
        BadCase{"HugeCount", "D99999999999999999999", 1, 2, "a count above 1000000"},
        BadCase{"TooManyInAll", "U600000\nD400001", 2, 2, "too many frames in all"},
        BadCase{"NoFrames", "", 1, 1, "no frames"},
        BadCase{"OnlyComments", "# nothing\n  # here\n", 3, 1, "no frames"},
        BadCase{"RunWithNoCount", "U60, L", 1, 7, "a run with no count"},
        BadCase{"RunWithNoCountBeforeComma", "UL,R5", 1, 3, "a run with no count"},
        BadCase{"CountWithNoKeys", "60", 1, 1, "a run with no keys"},
        BadCase{"DotWithKeys", ".U5", 1, 2, "'.' stands for no keys"},
        BadCase{"KeysWithDot", "U.5", 1, 2, "'.' stands for no keys"},
        BadCase{"NoSeparator", "U6L7", 1, 3, "runs are separated"},
        // A comment is a whole line, not the end of one.
        BadCase{"CommentAfterARun", "R1 # no", 1, 4, "an unknown key '#'"},
        // A comma is not blank: what follows it on its line is no comment.
        BadCase{"CommaBeforeAHash", ", # x", 1, 3, "an unknown key '#'"},
        BadCase{"CommaThenBlanksBeforeAHash", "U1\n ,\t# x", 2, 4, "an unknown key '#'"},
        BadCase{"TwoDots", "..5", 1, 2, "'.' stands for no keys and goes alone"},
        // Bytes that are not printable are shown escaped, NUL among them.
        BadCase{"Escape", "U1,\x1b[2J", 1, 4, "an unknown key '\\x1b'"},
        BadCase{"HighByte", "\xff", 1, 1, "an unknown key '\\xff'"},
        BadCase{"Backslash", "U2\\", 1, 3, "an unknown key '\\\\'"},
        // Lines counted across every kind of line end: "\r\n" is one, "\r" alone another.
        BadCase{"LineAfterCarriageReturns", "U1\r\nD1\rL1\r\rX1", 5, 1, "an unknown key 'X'"}),
    [](const auto& info) { return info.param.name; });

// Every byte of a text is read, a NUL among them: a walk does not end at one.
TEST(WalkBytes, ANulIsAByteLikeAnyOther)
{
    using namespace std::string_view_literals;
    for (const std::string_view text : {"U5\0L3"sv, "U60\0<junk>"sv, "U5,\0"sv}) {
        Walk walk;
        WalkError error;
        ASSERT_FALSE(parse_walk(text, walk, error)) << "a text with a NUL read as a walk";
        EXPECT_EQ(error.what.rfind("an unknown key '\\x00'", 0), 0u) << error.what;
        EXPECT_EQ(error.column, static_cast<int>(text.find('\0')) + 1);
    }
}

// Random walks written down read back as the same runs.
TEST(WalkText, ReadsBackAsTheSameRuns)
{
    std::mt19937 random(30);
    for (int walk_number = 0; walk_number < 300; ++walk_number) {
        std::vector<WalkRun> runs;
        long frames = 0;
        const int count = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            WalkRun run{{}, 1 + static_cast<long>(random() % (i % 7 == 0 ? MAX_RUN_FRAMES / 100 : 30))};
            const unsigned bits = random() % 16;
            run.keys = {static_cast<std::uint8_t>(bits & 1), static_cast<std::uint8_t>(bits >> 1 & 1),
                        static_cast<std::uint8_t>(bits >> 2 & 1), static_cast<std::uint8_t>(bits >> 3 & 1), 0};
            runs.push_back(run);
            frames += run.frames;
        }
        Walk walk;
        WalkError error;
        ASSERT_TRUE(parse_walk(walk_text(runs), walk, error)) << walk_text(runs) << ": " << error.what;
        ASSERT_EQ(walk.runs.size(), runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(walk.runs[i].frames, runs[i].frames);
            for (const Control& control : CONTROLS)
                EXPECT_EQ(walk.runs[i].keys.*control.flag, runs[i].keys.*control.flag) << control.name;
        }
        EXPECT_EQ(walk.frames, frames);
    }
}

TEST(WalkPlay, IsTheMotionFrameByFrame)
{
    Walk walk;
    WalkError error;
    ASSERT_TRUE(parse_walk("U3 RL2 D1", walk, error));
    std::vector<Player> seen;
    play_walk(walk, [&](long frame, const FrameInput& input, const PlayerState& after) {
        EXPECT_EQ(frame, static_cast<long>(seen.size()) + 1);
        EXPECT_EQ(input.before.player, seen.empty() ? PLAYER_START : seen.back()) << "frame " << frame << " starts elsewhere";
        seen.push_back(after.player);
    });
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[2].y, PLAYER_START.y - 3 * MOVE_STEP);
    EXPECT_EQ(seen[4].heading, PLAYER_START.heading);
    EXPECT_EQ(seen[5].y, PLAYER_START.y - 2 * MOVE_STEP);
}

}  // namespace
