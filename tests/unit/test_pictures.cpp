// The pictures in docs/ are what the code draws today: each is drawn again and compared with
// the committed file pixel by pixel, decoded, so that only the pixels count.
#include <gtest/gtest.h>

#include <string>

#include "dummy_video.h"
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

}  // namespace
