// Animations to and from GIF files: frames of one size, each shown for its own time, looped.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "image.h"

struct Still {
    Image image;
    int delay;  // hundredths of a second it is shown, 2..65535
};

// An animation written still by still, so that only the still before is held: a palette of at
// most 255 colours given at the start, each still after the first stored as the rectangle in
// which it differs from the one before, its unchanged pixels transparent, looped for ever.
class GifStream {
public:
    // Opens path for writing, truncated; ok() says whether it could be.
    GifStream(const std::string& path, int width, int height, const std::vector<std::uint32_t>& palette);
    ~GifStream();
    GifStream(const GifStream&) = delete;
    GifStream& operator=(const GifStream&) = delete;

    // Adds a still; false, and every call after it false, when it cannot be written or holds
    // a colour outside the palette or is of another size.
    bool add(const Still& still);
    // Ends the file; true when every still and the end were written.
    bool close();
    bool ok() const { return ok_; }

private:
    void* gif_ = nullptr;  // giflib's GifFileType
    void* palette_ = nullptr;
    std::vector<std::pair<std::uint32_t, int>> index_;  // each colour and its entry, sorted
    Image before_;
    bool first_ = true;
    bool ok_ = false;
    int width_, height_;
};

// Writes the stills as a looping animation: one palette of at most 255 colours for all of
// them, and each still after the first stored as the rectangle in which it differs from the
// one before, its unchanged pixels transparent. False, whatever was written left at path for
// the caller, when the file cannot be written or the stills hold more colours or differ in size.
bool write_gif(const std::string& path, const std::vector<Still>& stills);

// The stills a GIF file shows, each composed over the one before as a viewer shows it;
// nothing when the file cannot be read or uses a disposal other than leaving the frame.
std::optional<std::vector<Still>> read_gif(const std::string& path);
