// Draws every picture of the README into a folder but the animation, which raymaze_walk draws
// from its walk:
//   make_pictures docs
#include <cstdio>
#include <string>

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
        if (!write_png(path, picture.draw())) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return 0;
}
