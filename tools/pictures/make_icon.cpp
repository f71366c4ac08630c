// Draws the program's icon at one size:
//   make_icon 48 raymaze.png
#include <cstdio>
#include <cstdlib>

#include "pictures.h"
#include "png_file.h"

int main(int argc, char** argv)
{
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: make_icon SIZE FILE, SIZE in pixels from 16 to 1024\n");
        return 2;
    }
    if (!write_png(argv[2], icon(size))) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
