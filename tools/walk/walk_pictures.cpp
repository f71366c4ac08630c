/*
 * Draws the walk's pictures from the player's positions and writes them to temporary files, which
 * replace their targets only at the end. Calls go open, then frame from 0 upwards, then finish. An
 * output that was not asked for stays a null pointer, and the later steps test for that.
 */
#include "walk_pictures.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "file_in_place.h"
#include "gif_file.h"
#include "pictures.h"
#include "png_file.h"
#include "view/frame_hash.h"
#include "view/view_columns.h"
#include "view/wall_colour.h"
#include "world/shown_text.h"

struct WalkPictures::Files {
    std::unique_ptr<FileInPlace> png, gif;
    std::unique_ptr<GifStream> animation;
    std::optional<Image> waiting;  // the still made last, out once the next is known
};

bool WalkPictures::offered()
{
    return true;
}

WalkPictures::WalkPictures() : files_(std::make_unique<Files>()) {}
// Defined here because unique_ptr can delete Files only where the type is complete.
WalkPictures::~WalkPictures() = default;

bool WalkPictures::open(const std::string& png, const std::string& gif, std::string& error)
{
    // Comes before the first temporary file is made, so that no signal finds one without its
    // clean-up.
    if (!png.empty() || !gif.empty()) remove_temporaries_on_signals();
    for (auto [name, file] : {std::pair{&png, &files_->png}, std::pair{&gif, &files_->gif}}) {
        if (name->empty()) continue;
        *file = std::make_unique<FileInPlace>(*name);
        if (!(*file)->ok()) {
            error = "cannot write " + shown_text(*name) + ": " + (*file)->error();
            return false;
        }
    }
    if (files_->gif) {
        // Four entries: FIRST_COLOUR at index 0, then wall codes 1 to 3 at their own index.
        std::vector<std::uint32_t> palette = {rgb_of(FIRST_COLOUR)};
        for (std::uint8_t code = 1; code <= 3; ++code) palette.push_back(rgb_of(wall_colour(code, FIRST_COLOUR)));
        files_->animation = std::make_unique<GifStream>(files_->gif->temporary(), VIEW_COLUMNS, FRAME_ROWS, palette);
    }
    return true;
}

// The stills go out as they are made, each one once the next is known, the last held longest.
void WalkPictures::frame(long k, const Player& at)
{
    if (!files_->animation || k % WALK_FRAMES_PER_STILL != 0) return;
    // A still's delay is fixed when it is added, so it waits until a later still shows it is not
    // the last.
    if (files_->waiting) files_->animation->add({*files_->waiting, WALK_STILL_DELAY});
    files_->waiting = view_from(at);
}

bool WalkPictures::finish(const Player& last, std::string& error)
{
    Files& f = *files_;
    // Needs frame 0 to have been drawn, since waiting is read unchecked.
    if (f.animation && !(f.animation->add({*f.waiting, WALK_LAST_DELAY}) && f.animation->close()))
        f.gif->failed(std::string("giflib could not write it (") + std::strerror(errno) + ")");
    if (f.png && !write_png(f.png->temporary(), view_from(last)))
        f.png->failed(std::string("libpng could not write it (") + std::strerror(errno) + ")");
    std::vector<FileInPlace*> files;
    for (const std::unique_ptr<FileInPlace>* file : {&f.png, &f.gif})
        if (*file) {
            // Both files are checked before either is committed, so one failed picture keeps back
            // the other.
            if (!(**file).ok()) {
                error = "cannot write " + shown_text((**file).target()) + ": " + (**file).error();
                return false;
            }
            files.push_back(file->get());
        }
    if (FileInPlace::commit_all(files)) return true;
    for (FileInPlace* file : files)
        if (!file->ok()) error = "cannot put " + shown_text(file->target()) + " in place: " + file->error();
    return false;
}
