// Plays a walk (explain/walk.h) from the start with the program's own motion and drawing, no
// window, and says what it saw:
//   raymaze_walk [--hashes] [--png FILE] [--gif FILE] [WALK_FILE | -]
//   --hashes    a line "K HASH" for each frame K from 1: the frame's hash (explain/frame_hash.h)
//   --png FILE  the last frame
//   --gif FILE  the walk as an animation, every third frame a still, as the README's is made
// The walk is read from WALK_FILE, or from standard input when it is "-" or not given. A walk
// that does not parse is named on standard error by line and column, nothing is written
// anywhere else, and the status is 2; an output file is written only once the walk is whole.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "explain/frame_hash.h"
#include "explain/walk.h"
#include "gif_file.h"
#include "pictures.h"
#include "png_file.h"
#include "render/view_columns.h"

namespace {

constexpr const char* USAGE = "usage: raymaze_walk [--hashes] [--png FILE] [--gif FILE] [WALK_FILE | -]\n";

struct Request {
    bool hashes = false;
    std::string png, gif;
    std::string input = "-";
};

bool read_request(int argc, char** argv, Request& request)
{
    bool named_input = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--hashes") {
            request.hashes = true;
        } else if ((word == "--png" || word == "--gif") && i + 1 < argc) {
            (word == "--png" ? request.png : request.gif) = argv[++i];
        } else if ((word == "-" || word.rfind("-", 0) != 0) && !named_input) {
            request.input = word;
            named_input = true;
        } else {
            return false;
        }
    }
    return true;
}

bool read_text(const std::string& input, std::string& text)
{
    if (input == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return !std::cin.bad();
    }
    std::ifstream file(input, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

}  // namespace

int main(int argc, char** argv)
{
    Request request;
    if (!read_request(argc, argv, request)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    std::string text;
    if (!read_text(request.input, text)) {
        std::fprintf(stderr, "raymaze_walk: cannot read %s\n", request.input.c_str());
        return 1;
    }
    Walk walk;
    WalkError error;
    if (!parse_walk(text, walk, error)) {
        const std::string name = request.input == "-" ? "standard input" : request.input;
        std::fprintf(stderr, "raymaze_walk: %s, line %d, column %d: %s\n", name.c_str(), error.line, error.column,
                     error.what.c_str());
        return 2;
    }
    Player last = PLAYER_START;
    play_walk(walk, [&](long frame, const Player& at, std::int16_t) {
        last = at;
        if (request.hashes) std::printf("%ld %s\n", frame, hash_text(frame_hash(view_columns(at))).c_str());
    });
    if (!request.png.empty() && !write_png(request.png, view_from(last))) {
        std::fprintf(stderr, "raymaze_walk: cannot write %s\n", request.png.c_str());
        return 1;
    }
    if (!request.gif.empty() && !write_gif(request.gif, walk_stills(walk))) {
        std::fprintf(stderr, "raymaze_walk: cannot write %s\n", request.gif.c_str());
        return 1;
    }
    return 0;
}
