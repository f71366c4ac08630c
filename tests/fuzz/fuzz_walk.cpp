// Any bytes as a walk's text: the parser never fails but by saying where, and a walk it reads
// written down reads back as the same runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "walks/walk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Walk walk;
    WalkError error;
    if (!parse_walk(text, walk, error)) {
        // Where it is wrong lies in the text, or just past its end.
        if (error.line < 1 || error.column < 1 || error.what.empty() || !walk.runs.empty()) std::abort();
        return 0;
    }
    long frames = 0;
    for (const WalkRun& run : walk.runs) {
        if (run.frames < 1 || run.frames > MAX_RUN_FRAMES || run.keys.quit != 0) std::abort();
        frames += run.frames;
    }
    if (frames != walk.frames || frames < 1 || frames > MAX_WALK_FRAMES) std::abort();
    Walk again;
    if (!parse_walk(walk_text(walk.runs), again, error) || walk_text(again.runs) != walk_text(walk.runs) ||
        again.frames != walk.frames)
        std::abort();
    return 0;
}
