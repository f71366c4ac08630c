// Draws every picture of the README into a folder but the animation, which raymaze_walk draws
// from its walk; a picture whose pixels are those of the file there is left as it is, so that
// another libpng's bytes change nothing:
//   make_pictures docs
#include <cstdio>
#include <string>

#include "file_in_place.h"
#include "pictures.h"
#include "png_file.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures FOLDER\n");
        return 2;
    }
    for (const Picture& picture : PICTURES) {
        const std::string path = std::string(argv[1]) + "/" + picture.file;
        const Image image = picture.draw();
        const std::optional<Image> there = read_png(path);
        if (there && there->width == image.width && there->height == image.height && there->pixels == image.pixels) {
            std::printf("%s: unchanged\n", path.c_str());
            continue;
        }
        FileInPlace file(path);
        if (file.ok() && !write_png(file.temporary(), image)) file.failed("libpng could not write it");
        if (!file.commit()) {
            std::fprintf(stderr, "make_pictures: cannot write %s: %s\n", path.c_str(), file.error().c_str());
            return 1;
        }
        std::printf("%s: %s\n", path.c_str(), there ? "rewritten: its pixels differ" : "written");
    }
    return 0;
}
