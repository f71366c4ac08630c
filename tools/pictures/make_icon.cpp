// Draws the program's icon at one size:
//   make_icon 48 raymaze.png
#include <cstdio>
#include <cstdlib>

#include "file_in_place.h"
#include "pictures.h"
#include "png_file.h"

// The icon is drawn to the temporary name first, and commit() decides the exit status: 0, or 1
// with the error printed.
int main(int argc, char** argv)
{
    // A wrong argument count becomes 0, as does text without digits, so one range check refuses
    // both.
    const int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: make_icon SIZE FILE, SIZE in pixels from 16 to 1024\n");
        return 2;
    }
    FileInPlace file(argv[2]);
    if (file.ok() && !write_png(file.temporary(), icon(size))) file.failed("libpng could not write it");
    if (!file.commit()) {
        std::fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[2], file.error().c_str());
        return 1;
    }
    return 0;
}
