// Pictures written to PNG and GIF files read back as they were: every channel in its place,
// and each still of an animation with its own delay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gif_file.h"
#include "png_file.h"

namespace {

// A file of the test's own, removed at the end.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& suffix)
        : path_(std::filesystem::temp_directory_path() / ("raymaze-" + std::to_string(getpid()) + suffix))
    {
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Three columns by two rows, no two pixels alike and no channel equal to another in any
// pixel, so that a channel stored in the wrong place, or a row or column swapped, shows.
Image distinct_pixels()
{
    Image image(3, 2, BLACK);
    image.pixels = {0x123456, 0xABCDEF, 0x010203, 0xF0E0D0, 0x0A0B0C, 0x7F3F1F};
    return image;
}

TEST(PngFile, ReadsBackWhatWasWritten)
{
    const TemporaryFile file(".png");
    const Image image = distinct_pixels();
    ASSERT_TRUE(write_png(file.path(), image));
    const std::optional<Image> read = read_png(file.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 3);
    EXPECT_EQ(read->height, 2);
    EXPECT_EQ(read->pixels, image.pixels);
}

TEST(GifFile, ReadsBackEachStillWithItsDelay)
{
    const TemporaryFile file(".gif");
    Image second = distinct_pixels();
    second.pixels[4] = 0x123456;  // one pixel changed, and to a colour already in use
    Image third = second;         // none changed
    const std::vector<Still> stills{{distinct_pixels(), 7}, {second, 2}, {third, 300}};
    ASSERT_TRUE(write_gif(file.path(), stills));
    const std::optional<std::vector<Still>> read = read_gif(file.path());
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), stills.size());
    for (std::size_t i = 0; i < stills.size(); ++i) {
        EXPECT_EQ((*read)[i].image, stills[i].image) << "still " << i;
        EXPECT_EQ((*read)[i].delay, stills[i].delay) << "still " << i;
    }
}

TEST(GifFile, RefusesStillsItCannotStore)
{
    const TemporaryFile file(".gif");
    Image many(16, 16, BLACK);
    for (std::size_t i = 0; i < many.pixels.size(); ++i) many.pixels[i] = static_cast<std::uint32_t>(i);
    EXPECT_FALSE(write_gif(file.path(), {{many, 4}})) << "256 colours and the transparent index do not fit";
    EXPECT_FALSE(std::filesystem::exists(file.path())) << "a file was made for a palette that cannot be";
    EXPECT_FALSE(write_gif(file.path(), {}));
    // Found only once the file is open: what was written is left for the caller, who writes
    // into a temporary file of its own.
    EXPECT_FALSE(write_gif(file.path(), {{distinct_pixels(), 4}, {Image(2, 3, BLACK), 4}})) << "sizes differ";
}

}  // namespace
