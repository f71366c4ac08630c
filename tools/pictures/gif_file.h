// Animations to and from GIF files: frames of one size, each shown for its own time, looped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image.h"

struct Still {
    Image image;
    int delay;  // hundredths of a second it is shown, 2..65535
};

// Writes the stills as a looping animation: one palette of at most 255 colours for all of
// them, and each still after the first stored as the rectangle in which it differs from the
// one before, its unchanged pixels transparent. False, with nothing useful left at path, when
// the file cannot be written or the stills hold more colours or differ in size.
bool write_gif(const std::string& path, const std::vector<Still>& stills);

// The stills a GIF file shows, each composed over the one before as a viewer shows it;
// nothing when the file cannot be read or uses a disposal other than leaving the frame.
std::optional<std::vector<Still>> read_gif(const std::string& path);
