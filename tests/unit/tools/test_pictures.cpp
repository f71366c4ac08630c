// The pictures in docs/ are what the code draws today: each is drawn again and compared with
// the committed file pixel by pixel, decoded, so that only the pixels count.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "dummy_video.h"
#include "gif_file.h"
#include "pictures.h"
#include "png_file.h"

// Names a picture by its file in the test's output.
void PrintTo(const Picture& picture, std::ostream* out)
{
    *out << picture.file;
}

namespace {

::testing::AssertionResult same_pixels(const std::string& file, const Image& drawn)
{
    const std::string path = std::string(DOCS_FOLDER) + "/" + file;
    const std::optional<Image> stored = read_png(path);
    if (!stored) return ::testing::AssertionFailure() << "cannot read " << path;
    if (stored->width != drawn.width || stored->height != drawn.height)
        return ::testing::AssertionFailure() << path << " is " << stored->width << "x" << stored->height << ", the code draws "
                                             << drawn.width << "x" << drawn.height << "; remake it with scripts/pictures";
    for (int row = 0; row < drawn.height; ++row)
        for (int column = 0; column < drawn.width; ++column)
            if (stored->at(column, row) != drawn.at(column, row))
                return ::testing::AssertionFailure() << path << " differs from what the code draws at " << column << ", "
                                                     << row << "; remake it with scripts/pictures";
    return ::testing::AssertionSuccess();
}

class Pictures : public ::testing::TestWithParam<Picture> {};

TEST_P(Pictures, TheCommittedFileIsWhatTheCodeDraws)
{
    EXPECT_TRUE(same_pixels(GetParam().file, GetParam().draw()));
}

INSTANTIATE_TEST_SUITE_P(, Pictures, ::testing::ValuesIn(PICTURES), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::erase(name, '-');
    return name;
});

// The picture at the top of the README, taken from the real window, is the start view the
// renderer draws.
TEST(StartViewPicture, IsTheStartViewTheRendererDraws)
{
    EXPECT_TRUE(same_pixels("start-view.png", view_frame_alone(PLAYER_START)));
}

// At 200 pixels, the height of the view, the icon is the middle of the start view pixel for
// pixel: columns 60 to 259.
TEST(Icon, IsTheMiddleOfTheStartView)
{
    const Frame view = view_frame_alone(PLAYER_START);
    const Image drawn = icon(200);
    ASSERT_EQ(drawn.width, 200);
    ASSERT_EQ(drawn.height, 200);
    for (int row = 0; row < 200; ++row)
        for (int column = 0; column < 200; ++column)
            ASSERT_EQ(drawn.at(column, row), view.at(60 + column, row)) << column << ", " << row;
}

// The animation at the top of the README is its walk, kept in docs/walk.txt, as the renderer
// draws it: the decoded stills compared with the renderer's frames of the walk's states.
TEST(WalkAnimation, IsTheWalkAsTheRendererDrawsIt)
{
    std::ifstream kept(std::string(DOCS_FOLDER) + "/" + WALK_TEXT_FILE);
    const std::string text{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
    Walk walk;
    WalkError error;
    ASSERT_TRUE(parse_walk(text, walk, error)) << "docs/" << WALK_TEXT_FILE << ": " << error.what;
    const std::optional<std::vector<Still>> stills = read_gif(std::string(DOCS_FOLDER) + "/" + WALK_FILE);
    ASSERT_TRUE(stills.has_value()) << "cannot read docs/" << WALK_FILE << "; remake it with scripts/pictures";
    const std::vector<Player> states = walk_path(walk);
    ASSERT_EQ(stills->size(), states.size());
    // It goes through the northern opening, turns, and ends against the north wall.
    EXPECT_LT(states[20].y, 6 * FIXED_ONE);
    EXPECT_NE(states.back().heading, PLAYER_START.heading);
    EXPECT_LT(states.back().y, 2 * FIXED_ONE);

    DummyVideo video;
    const std::size_t last = states.size() - 1;
    for (std::size_t i : {std::size_t{0}, last / 3, last / 2, 2 * last / 3, last})
        EXPECT_TRUE((*stills)[i].image == view_frame(states[i])) << "still " << i << " is not the view the renderer draws";
    EXPECT_EQ(stills->front().delay, WALK_STILL_DELAY);
    EXPECT_EQ(stills->back().delay, WALK_LAST_DELAY);
}

// The animation in docs is, byte for byte, what the pictures tool (the walk tool) writes from
// docs/walk.txt on any machine: its palette is the floor's and the walls' colours, in that
// order, whatever the frames.
TEST(WalkAnimation, IsWhatTheWalkToolWrites)
{
    const std::string made = ::testing::TempDir() + "raymaze-walk-" + std::to_string(getpid()) + ".gif";
    const std::string command = std::string(WALK_TOOL) + " --gif " + made + " " + DOCS_FOLDER + "/" + WALK_TEXT_FILE;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto bytes = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    };
    const std::string written = bytes(made);
    std::remove(made.c_str());
    EXPECT_FALSE(written.empty());
    EXPECT_TRUE(written == bytes(std::string(DOCS_FOLDER) + "/" + WALK_FILE))
        << "docs/" << WALK_FILE << " is not what the walk tool writes: remake it with scripts/pictures";
}

// The animation plays for ever: its looping extension, read from the file's bytes, holds a
// repeat count of 0. A count of 1 would stop it after two plays.
TEST(WalkAnimation, LoopsForEver)
{
    std::ifstream file(std::string(DOCS_FOLDER) + "/" + WALK_FILE, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty()) << "cannot read docs/" << WALK_FILE;
    // Application extension 21 FF 0B "NETSCAPE2.0", then the sub-block 03 01 COUNT-LOW COUNT-HIGH 00.
    const std::string extension = std::string("\x21\xFF\x0B") + "NETSCAPE2.0";
    const std::size_t at = bytes.find(extension);
    ASSERT_NE(at, std::string::npos) << "no looping extension: the animation plays once";
    ASSERT_GE(bytes.size(), at + extension.size() + 5);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + extension.size() + i]); };
    EXPECT_EQ(byte(0), 3);
    EXPECT_EQ(byte(1), 1);
    EXPECT_EQ(byte(2) | byte(3) << 8, 0) << "the repeat count is not 0, for ever";
    EXPECT_EQ(byte(4), 0);
}

}  // namespace
