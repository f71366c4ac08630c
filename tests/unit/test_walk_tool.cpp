// The walk tool and the frame hash: the hash is zlib's CRC-32 of the frame the renderer draws,
// the tool's hash of every frame is that of the frame drawn independently of the tool, and a
// walk that does not parse is refused with its place, status 2 and no file written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "dummy_video.h"
#include "explain/frame_hash.h"
#include "player_states.h"
#include "world/motion.h"

namespace {

namespace fs = std::filesystem;

// zlib's CRC-32 of a frame's pixels as three bytes each, row by row.
std::uint32_t zlib_hash(const Frame& frame)
{
    std::vector<unsigned char> rgb;
    // Each pixel gives its bits 16 to 23, then 8 to 15, then 0 to 7, and the top byte is dropped,
    // so 0x00FF8000 goes in as FF, 80, 00. CRC-32 depends on byte order, so this order must stay
    // that of frame_hash.
    for (const std::uint32_t pixel : frame.pixels)
        for (int shift : {16, 8, 0}) rgb.push_back(static_cast<unsigned char>(pixel >> shift));
    return static_cast<std::uint32_t>(crc32(0L, rgb.data(), static_cast<uInt>(rgb.size())));
}

TEST(FrameHash, IsZlibsCrc32)
{
    const char* check = "123456789";
    // A fixed value, so this line holds without calling zlib; the loop below then compares with
    // the library itself.
    EXPECT_EQ(crc32_of(reinterpret_cast<const std::uint8_t*>(check), 9), 0xCBF43926u);
    std::mt19937 random(7);
    // The sizes run from an empty buffer, whose data() may be null and for which zlib returns 0,
    // to 192000 bytes, a whole frame of 320 x 200 pixels at three bytes each. The seed is fixed,
    // so a failure repeats with the same bytes.
    for (std::size_t size : {0u, 1u, 3u, 255u, 4096u, 192000u}) {
        std::vector<std::uint8_t> bytes(size);
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(crc32_of(bytes.data(), bytes.size()),
                  static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()))))
            << size << " bytes";
    }
    // Leading zeros are kept and the letters are lower case; the walk test below builds its
    // expected lines with this function.
    EXPECT_EQ(hash_text(0x0000abcd), "0000abcd");
}

// The hash of the frame as the renderer draws it into an SDL surface, from many places,
// walls in the face among them, where spans are clipped.
TEST(FrameHash, IsThatOfTheFrameTheRendererDraws)
{
    DummyVideo video;
    const Player eyes[] = {PLAYER_START, AT_NORTH_WALL, AT_SOUTH_WALL, ACROSS, {91750, 91750, 135},
                           {960511, 960511, 225}, {300000, 700000, 300}};
    // The two sides reach the hash by separate paths: the left from the columns of the view, the
    // right from pixels the renderer has drawn.
    for (const Player& eye : eyes)
        EXPECT_EQ(frame_hash(view_columns(eye)), zlib_hash(view_frame(eye))) << eye.x << ", " << eye.y;
}

// Runs the tool with a walk on standard input; its status, standard output and error.
struct ToolRun {
    // The exit status, or -1 when the command did not exit normally.
    int status;
    std::string output, errors;
};

// The shell splits the arguments at spaces, which is how one string carries several options. The
// process id in the folder name keeps test processes running at the same time apart.
ToolRun run_tool(const std::string& arguments, const std::string& walk)
{
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool opens it.
    std::ofstream(folder / "walk") << walk;
    const std::string command = std::string(WALK_TOOL) + " " + arguments + " < " + (folder / "walk").string() + " > " +
                                (folder / "out").string() + " 2> " + (folder / "err").string();
    // This waits for the command to end, so both output files are complete when read. It returns a
    // wait status, which has to be unpacked below to get the exit code.
    const int status = std::system(command.c_str());
    const auto slurp = [](const fs::path& path) {
        std::ifstream file(path);
        // Stream buffer iterators keep spaces and newlines, which the tests compare exactly. A
        // file that cannot be opened reads as an empty string.
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    };
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(folder / "out"), slurp(folder / "err")};
    fs::remove_all(folder);
    return run;
}

// The frames of a walk drawn without the walk's code: the motion frame by frame, each frame
// drawn by the renderer into the dummy video's surface.
std::vector<std::uint32_t> drawn_hashes(const std::vector<std::pair<ControlState, int>>& runs)
{
    DummyVideo video;
    // The remainder lives outside both loops because it carries over from frame to frame and from
    // one run to the next.
    Player player = PLAYER_START;
    std::int16_t remainder = 0;
    std::vector<std::uint32_t> hashes;
    for (const auto& [keys, frames] : runs)
        for (int i = 0; i < frames; ++i) {
            // The move comes before the drawing, so the first hash is of the view after one move,
            // and the starting view itself has no hash.
            move_player(player, remainder, keys);
            hashes.push_back(zlib_hash(view_frame(player)));
        }
    return hashes;
}

TEST(WalkTool, HashesEveryFrameAsTheRendererDrawsIt)
{
    const ControlState up{.forward = 1}, left{.turn_left = 1}, up_left{.turn_left = 1, .forward = 1}, down{.backward = 1},
        none{};
    struct Case {
        std::string text;
        std::vector<std::pair<ControlState, int>> runs;
    };
    // Between them these texts use commas and spaces as separators, letters of both cases and '.'
    // for no keys. The second gives 12 + 5 + 3 = 20 hashes.
    std::vector<Case> cases = {
        {"U60,L26,U72", {{up, 60}, {left, 26}, {up, 72}}},
        {"UL12 .5 d3", {{up_left, 12}, {none, 5}, {down, 3}}},
    };
    // Random runs of every combination of keys.
    std::mt19937 random(2026);
    Case mixed;
    for (int i = 0; i < 40; ++i) {
        // The count is 1 to 9, never the 0 that the tool refuses.
        const int bits = static_cast<int>(random() % 16), frames = 1 + static_cast<int>(random() % 9);
        const ControlState keys{.turn_left = static_cast<std::uint8_t>(bits & 1),
                                .turn_right = static_cast<std::uint8_t>(bits >> 1 & 1),
                                .forward = static_cast<std::uint8_t>(bits >> 2 & 1),
                                .backward = static_cast<std::uint8_t>(bits >> 3 & 1)};
        mixed.runs.push_back({keys, frames});
        // Opposite keys may be held together: bits of 13 is 1101 in binary, which sets left,
        // forward and backward and is written "UdL".
        std::string letters = std::string(keys.forward ? "U" : "") + (keys.backward ? "d" : "") +
                              (keys.turn_left ? "L" : "") + (keys.turn_right ? "r" : "");
        // Every fifth run starts a new line, so the 40 runs also cover walks of several lines.
        mixed.text += (i == 0 ? "" : i % 5 == 0 ? "\n" : " ") + (letters.empty() ? "." : letters) + std::to_string(frames);
    }
    cases.push_back(mixed);
    for (const Case& c : cases) {
        const ToolRun run = run_tool("--hashes", c.text);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::vector<std::uint32_t> expected = drawn_hashes(c.runs);
        std::string lines;
        // Frames are numbered from 1 in the output, while the vector counts from 0.
        for (std::size_t k = 0; k < expected.size(); ++k) lines += std::to_string(k + 1) + " " + hash_text(expected[k]) + "\n";
        EXPECT_EQ(run.output, lines) << c.text;
        EXPECT_EQ(run.errors, "");
    }
}

TEST(WalkTool, WritesTheLastFrameAndTheAnimation)
{
    // This folder is separate from the one run_tool uses, which is deleted before run_tool
    // returns; the pictures have to outlast the call to be looked for.
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-files-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const ToolRun run = run_tool("--png " + (folder / "last.png").string() + " --gif " + (folder / "walk.gif").string(), "U9");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(fs::exists(folder / "last.png"));
    EXPECT_TRUE(fs::exists(folder / "walk.gif"));
    fs::remove_all(folder);
}

struct RefusalCase {
    const char* name;
    const char* walk;
    // Only the part that varies: the test adds the program and input names in front and the
    // newline behind.
    const char* said;  // what standard error says, whole
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class WalkToolRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WalkToolRefuses, AWalkThatDoesNotParse)
{
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-refused-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // Hashes, picture and animation are all asked for, so a refusal that came after any of them
    // had been written would show.
    const ToolRun run = run_tool("--hashes --png " + (folder / "last.png").string() + " --gif " +
                                 (folder / "walk.gif").string() + " -",
                             GetParam().walk);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "") << "something was written to standard output";
    EXPECT_EQ(run.errors, std::string("raymaze_walk: standard input, ") + GetParam().said + "\n");
    EXPECT_FALSE(fs::exists(folder / "last.png")) << "a picture was written for a walk refused";
    EXPECT_FALSE(fs::exists(folder / "walk.gif")) << "an animation was written for a walk refused";
    fs::remove_all(folder);
}

// Columns count from 1 and comment lines count as lines. In "U1000000 D1" the first run alone
// reaches the limit, so the place given is the second count, at column 11. In "U5 L" the place is
// column 5, one past the last character, where a count was due.
INSTANTIATE_TEST_SUITE_P(
    , WalkToolRefuses,
    ::testing::Values(
        RefusalCase{"UnknownLetter", "U60,X3", "line 1, column 5: an unknown key 'X': keys are U, D, L, R, or '.' for none"},
        RefusalCase{"KeyTwice", "# twice\nUDU4", "line 2, column 3: the key 'U' twice in one run"},
        RefusalCase{"CountOfZero", "L0", "line 1, column 2: a count of 0: a run holds its keys for 1 to 1000000 frames"},
        RefusalCase{"CountAboveTheMost", "R1000001",
                    "line 1, column 2: a count above 1000000: a run holds its keys for 1 to 1000000 frames"},
        RefusalCase{"TooManyInAll", "U1000000 D1", "line 1, column 11: too many frames in all: a walk has at most 1000000"},
        RefusalCase{"NoFrames", "# nothing\n", "line 2, column 1: no frames: a walk has at least one run"},
        RefusalCase{"RunWithNoCount", "U5 L",
                    "line 1, column 5: a run with no count: keys must be followed by the frames they are held"}),
    [](const auto& info) { return info.param.name; });

TEST(WalkTool, RefusesAnUnknownOption)
{
    const ToolRun run = run_tool("--frames", "U1");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the usage text free to change.
    EXPECT_EQ(run.errors.rfind("usage: raymaze_walk", 0), 0u) << run.errors;
}

}  // namespace
