// The walk tool and the frame hash: the hash is zlib's CRC-32 of the frame the renderer draws,
// the tool's hash of every frame is that of the frame drawn independently of the tool, and a
// walk that does not parse is refused with its place, status 2 and no file written.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "dummy_video.h"
#include "gif_file.h"
#include "png_file.h"
#include "port/port_tables.h"
#include "view/frame_hash.h"
#include "player_states.h"
#include "world/motion.h"

namespace {

namespace fs = std::filesystem;

// zlib's CRC-32 of a frame's pixels as three bytes each, row by row.
std::uint32_t zlib_hash(const Frame& frame)
{
    std::vector<unsigned char> rgb;
    for (const std::uint32_t pixel : frame.pixels)
        for (int shift : {16, 8, 0}) rgb.push_back(static_cast<unsigned char>(pixel >> shift));
    return static_cast<std::uint32_t>(crc32(0L, rgb.data(), static_cast<uInt>(rgb.size())));
}

TEST(FrameHash, IsZlibsCrc32)
{
    const char* check = "123456789";
    EXPECT_EQ(crc32_of(reinterpret_cast<const std::uint8_t*>(check), 9), 0xCBF43926u);
    std::mt19937 random(7);
    for (std::size_t size : {0u, 1u, 3u, 255u, 4096u, 192000u}) {
        std::vector<std::uint8_t> bytes(size);
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(crc32_of(bytes.data(), bytes.size()),
                  static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()))))
            << size << " bytes";
    }
    EXPECT_EQ(hash_text(0x0000abcd), "0000abcd");
}

// The hash of the frame as the renderer draws it into an SDL surface, from many places,
// walls in the face among them, where spans are clipped.
TEST(FrameHash, IsThatOfTheFrameTheRendererDraws)
{
    DummyVideo video;
    const Player viewers[] = {PLAYER_START, AT_NORTH_WALL, AT_SOUTH_WALL, ACROSS, {91750, 91750, 135},
                           {960511, 960511, 225}, {300000, 700000, 300}};
    for (const Player& viewer : viewers)
        EXPECT_EQ(frame_hash(view_columns(viewer)), zlib_hash(view_frame(viewer))) << viewer.x << ", " << viewer.y;
}

// The hash from the spans is the hash of the pixels, at random places and headings, walls in
// the face among them, and for spans of any colour and rows, clipped or empty.
TEST(FrameHash, FromTheSpansIsThatOfThePixels)
{
    std::mt19937 random(31);
    std::uniform_int_distribution<Fixed> coordinate(FIXED_ONE + COLLISION_RADIUS, 15 * FIXED_ONE - COLLISION_RADIUS - 1);
    for (int i = 0; i < 2000; ++i) {
        const Player viewer{coordinate(random), coordinate(random), static_cast<std::int16_t>(random() % 360)};
        if (!position_is_free(viewer.x, viewer.y)) continue;
        const ViewColumns columns = view_columns(viewer);
        ASSERT_EQ(frame_hash(columns), frame_hash_of_pixels(columns)) << viewer.x << ", " << viewer.y << ", " << viewer.heading;
    }
    ViewColumns made = view_columns(PLAYER_START);
    for (std::size_t column = 0; column < made.size(); ++column) {
        ViewColumn& c = made[column];
        c.top = static_cast<int>(random() % 260) - 30;
        c.bottom = c.top + static_cast<int>(random() % 240) - 10;
        const std::uint8_t levels[] = {0, 255, 255, 17};
        c.colour = {levels[random() % 3], levels[random() % 3], levels[random() % 3]};
    }
    EXPECT_EQ(frame_hash(made), frame_hash_of_pixels(made)) << "spans of 0 and 255";
    made[77].colour = {255, 17, 0};
    EXPECT_EQ(frame_hash(made), frame_hash_of_pixels(made)) << "a channel neither 0 nor 255";
}

// Runs the tool with a walk on standard input; its status, standard output and error.
struct ToolRun {
    int status;
    std::string output, errors;
};

ToolRun run_tool(const std::string& arguments, const std::string& walk, const std::string& output = "")
{
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "walk") << walk;
    const std::string command = std::string(WALK_TOOL) + " " + arguments + " < " + (folder / "walk").string() + " > " +
                                (output.empty() ? (folder / "out").string() : output) + " 2> " + (folder / "err").string();
    const int status = std::system(command.c_str());
    const auto slurp = [](const fs::path& path) {
        std::ifstream file(path);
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
    Player player = PLAYER_START;
    std::int16_t remainder = 0;
    std::vector<std::uint32_t> hashes;
    for (const auto& [keys, frames] : runs)
        for (int i = 0; i < frames; ++i) {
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
    std::vector<Case> cases = {
        {"U60,L26,U72", {{up, 60}, {left, 26}, {up, 72}}},
        {"UL12 .5 d3", {{up_left, 12}, {none, 5}, {down, 3}}},
    };
    // Random runs of every combination of keys.
    std::mt19937 random(2026);
    Case mixed;
    for (int i = 0; i < 40; ++i) {
        const int bits = static_cast<int>(random() % 16), frames = 1 + static_cast<int>(random() % 9);
        const ControlState keys{.turn_left = static_cast<std::uint8_t>(bits & 1),
                                .turn_right = static_cast<std::uint8_t>(bits >> 1 & 1),
                                .forward = static_cast<std::uint8_t>(bits >> 2 & 1),
                                .backward = static_cast<std::uint8_t>(bits >> 3 & 1)};
        mixed.runs.push_back({keys, frames});
        std::string letters = std::string(keys.forward ? "U" : "") + (keys.backward ? "d" : "") +
                              (keys.turn_left ? "L" : "") + (keys.turn_right ? "r" : "");
        // Appended piece by piece: GCC 12 warns, wrongly, of overlapping copies in one chain of +.
        if (i > 0) mixed.text += i % 5 == 0 ? '\n' : ' ';
        mixed.text.append(letters.empty() ? std::string(1, '.') : letters).append(std::to_string(frames));
    }
    cases.push_back(mixed);
    for (const Case& c : cases) {
        const ToolRun run = run_tool("--hashes", c.text);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::vector<std::uint32_t> expected = drawn_hashes(c.runs);
        std::string lines;
        for (std::size_t k = 0; k < expected.size(); ++k) lines += std::to_string(k + 1) + " " + hash_text(expected[k]) + "\n";
        EXPECT_EQ(run.output, lines) << c.text;
        EXPECT_EQ(run.errors, "");
    }
}

// The picture is the walk's last frame, and the animation is every third frame from the start,
// The animation is written as it is made: ten times the frames take no more memory. (Held
// whole, each still is 256 KB: 10,000 of them would be 2.5 GB.)
TEST(WalkTool, MemoryStaysFlatWithTheFrames)
{
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-memory-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const auto peak_kb = [&](long frames) {
        const ToolRun run = run_tool("--hashes --png " + (folder / "last.png").string() + " --gif " +
                                         (folder / "walk.gif").string(),
                                     "UL" + std::to_string(frames / 2) + " DR" + std::to_string(frames / 2));
        EXPECT_EQ(run.status, 0) << run.errors;
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);  // the most any child waited for has held, so far
        return usage.ru_maxrss;
    };
    const long short_walk = peak_kb(3000);
    const long long_walk = peak_kb(30000);
    EXPECT_LT(long_walk, short_walk + 16 * 1024) << short_walk << " KB, then " << long_walk << " KB";
    fs::remove_all(folder);
}

// The check's memory is the same for any input of theirs: a line of 100 MB, or zeros without
// end, are where theirs part, said at once, in a few megabytes.
TEST(WalkTool, CheckMemoryStaysFlatForAnyInput)
{
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-check-memory-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "walk.txt") << "U30";
    const auto peak_kb = [&](const std::string& theirs, const std::string& said) {
        const std::string command = theirs + " | " + WALK_TOOL + " --check - " + (folder / "walk.txt").string() + " > " +
                                    (folder / "said").string();
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
            _exit(98);
        }
        int status = 0;
        rusage usage{};
        EXPECT_EQ(wait4(child, &status, 0, &usage), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << theirs;
        std::ifstream file(folder / "said");
        const std::string out{std::istreambuf_iterator<char>(file), {}};
        EXPECT_NE(out.find(said), std::string::npos) << out;
        return usage.ru_maxrss;
    };
    EXPECT_LT(peak_kb("head -c 100000000 /dev/zero | tr \"\\\\0\" 1", "line 1 is longer than"), 16 * 1024);
    EXPECT_LT(peak_kb("cat /dev/zero", "line 1: it holds a NUL byte"), 16 * 1024);
    fs::remove_all(folder);
}

// Each frame's state is the motion's, on the same line as its hash; and a moment link made of
// it opens on the frame the hash names.
TEST(WalkTool, StatesAreTheMotionsFrameByFrameBesideTheHashes)
{
    const ToolRun run = run_tool("--states --hashes", "U40,RL3,L25,DR12,.2");
    ASSERT_EQ(run.status, 0) << run.errors;
    const ControlState up{.forward = 1}, both{.turn_left = 1, .turn_right = 1}, left{.turn_left = 1},
        down_right{.turn_right = 1, .backward = 1}, none{};
    const std::pair<ControlState, int> runs[] = {{up, 40}, {both, 3}, {left, 25}, {down_right, 12}, {none, 2}};
    Player player = PLAYER_START;
    std::int16_t remainder = 0;
    std::string lines;
    int frame = 0;
    for (const auto& [keys, frames] : runs)
        for (int i = 0; i < frames; ++i) {
            move_player(player, remainder, keys);
            lines += std::to_string(++frame) + " " + hash_text(frame_hash_of_pixels(view_columns(player))) + " " +
                     std::to_string(player.x) + " " + std::to_string(player.y) + " " + std::to_string(player.heading) +
                     " " + std::to_string(remainder) + "\n";
        }
    EXPECT_EQ(run.output, lines);
    EXPECT_EQ(run_tool("--states", "U2").output,
              "1 " + std::to_string(PLAYER_START.x) + " " + std::to_string(PLAYER_START.y - MOVE_STEP) + " 90 0\n2 " +
                  std::to_string(PLAYER_START.x) + " " + std::to_string(PLAYER_START.y - 2 * MOVE_STEP) + " 90 0\n");
}

// looped for ever, the last still held longest: the writer's own output, read back.
TEST(WalkTool, WritesTheLastFrameAndTheAnimation)
{
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-files-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string walk = "U30,L20,U25";
    const ToolRun run = run_tool("--png " + (folder / "last.png").string() + " --gif " + (folder / "walk.gif").string(),
                                 walk);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "");
    DummyVideo video;
    Player player = PLAYER_START;
    std::int16_t remainder = 0;
    std::vector<Frame> every_third{view_frame(player)};
    const std::pair<ControlState, int> runs[] = {{{.forward = 1}, 30}, {{.turn_left = 1}, 20}, {{.forward = 1}, 25}};
    int frame = 0;
    for (const auto& [keys, frames] : runs)
        for (int i = 0; i < frames; ++i) {
            move_player(player, remainder, keys);
            if (++frame % 3 == 0) every_third.push_back(view_frame(player));
        }
    const std::optional<Image> png = read_png((folder / "last.png").string());
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->pixels, view_frame(player).pixels) << "the picture is not the walk's last frame";
    const std::optional<std::vector<Still>> gif = read_gif((folder / "walk.gif").string());
    ASSERT_TRUE(gif.has_value());
    ASSERT_EQ(gif->size(), every_third.size());
    for (std::size_t i = 0; i < gif->size(); ++i) {
        EXPECT_EQ((*gif)[i].image.pixels, every_third[i].pixels) << "still " << i;
        if (i + 1 < gif->size()) {
            EXPECT_LT((*gif)[i].delay, gif->back().delay) << "still " << i << " held as long as the last";
        }
    }
    std::ifstream file(folder / "walk.gif", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(bytes.find(std::string("NETSCAPE2.0\x03\x01\x00\x00", 15)), std::string::npos) << "it does not loop for ever";
    fs::remove_all(folder);
}

struct RefusalCase {
    const char* name;
    const char* walk;
    const char* said;  // what standard error says, whole
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class WalkToolRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WalkToolRefuses, AWalkThatDoesNotParse)
{
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-refused-" + std::to_string(getpid()));
    fs::create_directories(folder);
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

// Bad input of every other kind: each said on standard error with its reason and the right
// status, and nothing that was there harmed.
struct MisuseCase {
    const char* name;
    std::string arguments;  // {} stands for the case's own folder
    int status;
    std::string said;       // in standard error
    bool full_output = false;  // standard output to /dev/full
};

void PrintTo(const MisuseCase& c, std::ostream* out)
{
    *out << c.name;
}

class WalkToolMisused : public ::testing::TestWithParam<MisuseCase> {};

TEST_P(WalkToolMisused, SaysWhyAndHarmsNothing)
{
    const MisuseCase& c = GetParam();
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-misused-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "empty");
    std::ofstream(folder / "kept.png") << "not mine";
    std::string arguments = c.arguments;
    for (std::size_t at; (at = arguments.find("{}")) != std::string::npos;) arguments.replace(at, 2, folder.string());
    const ToolRun run = run_tool(arguments, "U9", c.full_output ? "/dev/full" : "");
    EXPECT_EQ(run.status, c.status) << run.errors;
    EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
    EXPECT_TRUE(fs::is_directory(folder / "empty")) << "a directory was harmed";
    std::ifstream kept(folder / "kept.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not mine") << "a file was harmed";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"empty", "kept.png"})) << "a file was left behind";
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    , WalkToolMisused,
    ::testing::Values(
        MisuseCase{"PngIntoADirectory", "--png {}/empty", 2, "cannot write " "/tmp"},
        MisuseCase{"GifOntoADevice", "--gif /dev/full", 2, "cannot write /dev/full: is not a regular file"},
        MisuseCase{"OneOfTwoUnwritable", "--png {}/ok.png --gif /nonexistent/x.gif", 2,
                   "cannot write /nonexistent/x.gif: No such file or directory"},
        MisuseCase{"OverAFileWhenTheOtherFails", "--png {}/kept.png --gif {}/empty", 2, "empty: is a directory"},
        MisuseCase{"ADirectoryToRead", "--hashes {}/empty", 2, "empty: Is a directory"},
        MisuseCase{"AFileThatIsNot", "--hashes {}/missing.txt", 2, "missing.txt: No such file or directory"},
        MisuseCase{"HashesOntoAFullDevice", "--hashes", 2, "cannot write standard output: No space left", true},
        MisuseCase{"AnEmptyName", "--png ''", 2, "--png needs a file name"},
        MisuseCase{"NoNameAtAll", "--gif", 2, "--gif needs a file name"},
        MisuseCase{"AnUnknownArgument", "--frames", 2, "an unknown argument '--frames'; see raymaze_walk --help"},
        MisuseCase{"BytesNotPrintable", "$(printf -- '--\\033[2J\\377')", 2, "'--\\x1b[2J\\xff'"},
        MisuseCase{"AVeryLongArgument", "--" + std::string(5000, 'x'), 2, std::string(198, 'x') + "..."},
        MisuseCase{"NothingAskedFor", "", 2, "nothing asked for: it writes the --tables, a walk's --hashes"},
        MisuseCase{"ALensTwice", "--lens float --lens corners", 2, "--lens is given twice"},
        MisuseCase{"TheirLinesNotThere", "--check {}/missing.txt -", 2, "cannot read " "/tmp"}),
    [](const auto& info) { return info.param.name; });

// A walk that does not parse gets no line of any output, the tables' included: what was
// written would read as the start of a walk's lines.
TEST(WalkTool, WritesNothingForAWalkThatDoesNotParse)
{
    for (const char* outputs : {"--tables --hashes", "--hashes", "--states --spans", "--tables --spans"}) {
        const ToolRun run = run_tool(outputs, "U5 X");
        EXPECT_EQ(run.status, 2) << outputs;
        EXPECT_EQ(run.output, "") << outputs << " wrote for a walk that does not parse";
        EXPECT_NE(run.errors.find("line 1, column 4"), std::string::npos) << run.errors;
    }
}

// What the tool answers without a walk: it reads no standard input for them, so on a terminal
// it does not wait, and whatever the input holds it answers the same; the version names the
// tool, so that a script reading it knows which program answered.
TEST(WalkTool, AnswersWithoutAWalkAndNamesItself)
{
    struct Answer {
        const char* argument;
        std::string starts;  // what standard output starts with
    };
    for (const Answer& answer : {Answer{"--help", "usage: raymaze_walk"},
                                 Answer{"--version", "raymaze_walk " RAYMAZE_VERSION "\n"},
                                 Answer{"--tables", port_table_line(PORT_TABLES[0]) + "\n"}}) {
        const ToolRun run = run_tool(answer.argument, "no walk at all");
        EXPECT_EQ(run.status, 0) << answer.argument << " read standard input as a walk: " << run.errors;
        EXPECT_EQ(run.output.rfind(answer.starts, 0), 0u) << answer.argument << " answered " << run.output.substr(0, 80);
        EXPECT_EQ(run.errors, "") << answer.argument;
    }
    EXPECT_EQ(run_tool("--version", "").output, "raymaze_walk " RAYMAZE_VERSION "\n")
        << "the version is one line naming the tool";
}

// Either every output asked for is there, whole, over what was there, or none is changed.
TEST(WalkTool, ReplacesFilesThatWereThereWhole)
{
    const fs::path folder = fs::temp_directory_path() / ("raymaze-walk-over-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "last.png") << "old";
    const ToolRun run = run_tool("--png " + (folder / "last.png").string(), "U9");
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::optional<Image> png = read_png((folder / "last.png").string());
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1) << "a temporary file was left";
    fs::remove_all(folder);
}

}  // namespace
