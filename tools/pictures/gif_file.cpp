/*
 * Writes animated GIFs through giflib and reads them back as whole pictures. A GifStream fixes one
 * palette for the whole animation when it opens the file; each add then stores only the rectangle
 * that changed, with unchanged pixels inside it transparent. A failed add makes later ones do
 * nothing, so a caller can add every still and ask close for the result. write_gif does just that
 * with a palette gathered from its stills, and read_gif replays the frames on one canvas.
 */
#include "gif_file.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// The palette index that stands for "as the still before".
constexpr int TRANSPARENT = 255;

// The rectangle, inclusive, in which two stills of one size differ; at least one pixel, so
// that a still like the one before is still a frame with its own delay.
struct Box {
    int left, top, right, bottom;
};

// Both images must have the same size, which GifStream::add checks. The box starts inside out, so
// the first differing pixel sets all four edges.
Box changed(const Image& before, const Image& now)
{
    Box box{now.width, now.height, -1, -1};
    for (int row = 0; row < now.height; ++row)
        for (int column = 0; column < now.width; ++column)
            if (before.at(column, row) != now.at(column, row)) {
                box.left = std::min(box.left, column);
                box.top = std::min(box.top, row);
                box.right = std::max(box.right, column);
                box.bottom = std::max(box.bottom, row);
            }
    // Still -1 when no pixel differed: the top left pixel alone then makes the frame.
    if (box.right < 0) return {0, 0, 0, 0};
    return box;
}

bool put_loop_forever(GifFileType* gif)
{
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};  // sub-block 1: repeat count 0, for ever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

using Index = std::vector<std::pair<std::uint32_t, int>>;

// The palette entry of a colour; -1 when it has none.
int entry_of(const Index& index, std::uint32_t pixel)
{
    // The index is sorted by colour and its entries are 0 or more, so a pair with -1 sorts just
    // before the colour's own entry and the search lands on that entry if it exists.
    const auto at = std::lower_bound(index.begin(), index.end(), std::make_pair(pixel, -1));
    return at != index.end() && at->first == pixel ? at->second : -1;
}

bool put_still(GifFileType* gif, const Image* before, const Still& still, const Index& index)
{
    const Image& image = still.image;
    const Box box = before != nullptr ? changed(*before, image) : Box{0, 0, image.width - 1, image.height - 1};
    // Each frame is left standing when the next is drawn, which the transparent pixels depend on.
    // The first has nothing beneath it and so no transparent index. The delay counts hundredths of
    // a second.
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, still.delay, before != nullptr ? TRANSPARENT : NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The control extension applies to the image that follows it, so it goes out before the
    // description.
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK) return false;
    const int width = box.right - box.left + 1;
    if (EGifPutImageDesc(gif, box.left, box.top, width, box.bottom - box.top + 1, false, nullptr) != GIF_OK) return false;
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int row = box.top; row <= box.bottom; ++row) {
        for (int column = box.left; column <= box.right; ++column) {
            const std::uint32_t pixel = image.at(column, row);
            const bool same = before != nullptr && before->at(column, row) == pixel;
            const int entry = same ? TRANSPARENT : entry_of(index, pixel);
            // A colour missing from the palette fails the still instead of being replaced by a
            // near one.
            if (entry < 0) return false;
            line[static_cast<std::size_t>(column - box.left)] = static_cast<GifPixelType>(entry);
        }
        if (EGifPutLine(gif, line.data(), width) != GIF_OK) return false;
    }
    return true;
}

}  // namespace

GifStream::GifStream(const std::string& path, int width, int height, const std::vector<std::uint32_t>& palette)
    : before_(width, height, BLACK), width_(width), height_(height)
{
    // Sorted for the binary search in entry_of, with duplicates removed so that each colour has
    // one index, its place in this list.
    std::vector<std::uint32_t> colours = palette;
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    // At most 255 colours fit, indices 0 to 254, as 255 is kept for transparency. Returning here
    // leaves a file already at the path untouched.
    if (colours.empty() || colours.size() > TRANSPARENT) return;
    // giflib takes only a power of two as the size of a map.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (map == nullptr) return;
    palette_ = map;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        index_.emplace_back(colours[i], static_cast<int>(i));
        // The cast keeps the low eight bits: 0x123456 shifted right by 8 is 0x1234, giving green
        // 0x34.
        map->Colors[i] = {static_cast<GifByteType>(colours[i] >> 16), static_cast<GifByteType>(colours[i] >> 8),
                          static_cast<GifByteType>(colours[i])};
    }
    int error = 0;
    // Opened here rather than by giflib, which would make the file readable by its owner only.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    GifFileType* gif = fd >= 0 ? EGifOpenFileHandle(fd, &error) : nullptr;
    if (fd >= 0 && gif == nullptr) ::close(fd);
    if (gif == nullptr) return;
    gif_ = gif;
    // Extensions need GIF89a, and the version is written with the screen description, so it is
    // chosen before that.
    EGifSetGifVersion(gif, true);
    ok_ = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK && put_loop_forever(gif);
}

GifStream::~GifStream()
{
    close();
    // giflib keeps a copy of its own, so this map is freed separately.
    if (palette_ != nullptr) GifFreeMapObject(static_cast<ColorMapObject*>(palette_));
}

bool GifStream::add(const Still& still)
{
    if (!ok_) return false;
    if (still.image.width != width_ || still.image.height != height_) return ok_ = false;
    // The first still is written whole; the black picture before_ starts with is not compared
    // against.
    ok_ = put_still(static_cast<GifFileType*>(gif_), first_ ? nullptr : &before_, still, index_);
    // The next still is compared with this one, so it must be what the file now shows.
    before_ = still.image;
    first_ = false;
    return ok_;
}

// Works once: a second call finds no file and gives false, whatever the first gave.
bool GifStream::close()
{
    if (gif_ == nullptr) return false;
    int error = 0;
    const bool closed = EGifCloseFile(static_cast<GifFileType*>(gif_), &error) == GIF_OK;
    gif_ = nullptr;
    // A stream that never had a still added counts as failed.
    ok_ = ok_ && closed && !first_;
    return ok_;
}

bool write_gif(const std::string& path, const std::vector<Still>& stills)
{
    if (stills.empty()) return false;
    std::vector<std::uint32_t> colours;
    for (const Still& still : stills) colours.insert(colours.end(), still.image.pixels.begin(), still.image.pixels.end());
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    GifStream gif(path, stills.front().image.width, stills.front().image.height, colours);
    // The results can be ignored here, since a failure stays in ok_ and close reports it.
    for (const Still& still : stills) gif.add(still);
    return gif.close();
}

// Gives nothing when the file cannot be opened or decoded, or when one frame uses a feature not
// handled here; stills already read are then dropped too.
std::optional<std::vector<Still>> read_gif(const std::string& path)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) return std::nullopt;
    std::optional<std::vector<Still>> stills;
    if (DGifSlurp(gif) == GIF_OK) {
        stills.emplace();
        Image canvas(gif->SWidth, gif->SHeight, BLACK);
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& frame = gif->SavedImages[i];
            // These values, no delay and nothing transparent, hold for a frame without a control
            // extension.
            GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
            DGifSavedExtensionToGCB(gif, i, &control);
            // A frame's own palette goes before the one shared by the file.
            const ColorMapObject* palette = frame.ImageDesc.ColorMap != nullptr ? frame.ImageDesc.ColorMap : gif->SColorMap;
            const GifImageDesc& at = frame.ImageDesc;
            // Keeps the pixel writes below inside the canvas.
            const bool fits = at.Left >= 0 && at.Top >= 0 && at.Left + at.Width <= canvas.width &&
                              at.Top + at.Height <= canvas.height;
            if (palette == nullptr || !fits || at.Interlace ||
                (control.DisposalMode != DISPOSAL_UNSPECIFIED && control.DisposalMode != DISPOSE_DO_NOT)) {
                stills.reset();
                break;
            }
            for (int row = 0; row < at.Height; ++row)
                for (int column = 0; column < at.Width; ++column) {
                    const int entry = frame.RasterBits[row * at.Width + column];
                    // A skipped pixel goes on showing what earlier frames left there, or black.
                    if (entry == control.TransparentColor || entry >= palette->ColorCount) continue;
                    const GifColorType& c = palette->Colors[entry];
                    canvas.pixels[static_cast<std::size_t>((at.Top + row) * canvas.width + at.Left + column)] =
                        std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
                }
            // Stores a copy of the canvas, which the next frame draws over.
            stills->push_back({canvas, control.DelayTime});
        }
    }
    DGifCloseFile(gif, &error);
    return stills;
}
