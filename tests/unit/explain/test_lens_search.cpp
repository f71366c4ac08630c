// The search along a walk for where a lens differs, against the plain answer: every frame of
// the walk played straight through and counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explain/lens_search.h"
#include "walks/walk.h"
#include "walks/walk_timeline.h"
#include "world/motion.h"

namespace {

Walk walk_of(const char* text)
{
    Walk walk;
    WalkError error;
    EXPECT_TRUE(parse_walk(text, walk, error)) << text << ": " << error.what;
    return walk;
}

// differs[k]: whether the lens differs at frame k, 1..frames, the walk played straight through.
std::vector<bool> differing_frames(const Walk& walk, Lens lens)
{
    std::vector<bool> out(static_cast<std::size_t>(walk.frames + 1), false);
    Player at = PLAYER_START;
    std::int16_t remainder = 0;
    long k = 0;
    for (const WalkRun& run : walk.runs)
        for (long i = 0; i < run.frames; ++i) {
            out[static_cast<std::size_t>(++k)] = count_lens(lens, {{at, remainder}, run.keys}).columns > 0;
            move_player(at, remainder, run.keys);
        }
    return out;
}

long plain_next(const std::vector<bool>& differs, long from, int direction)
{
    const long frames = static_cast<long>(differs.size()) - 1;
    for (long k = from + direction; k >= 1 && k <= frames; k += direction)
        if (differs[static_cast<std::size_t>(k)]) return k;
    return 0;
}

// The walks: the committed one with its corner crack and slides, and one longer than the
// timeline's stride, whose backward search crosses the states kept.
const char* const WALKS[] = {"U60,L103,U120", "L5,U120", "U48,L17,U200,R69,U300,L30,U4000,R90,U500"};

TEST(LensSearch, FindsTheNearestDifferingFrameEachWay)
{
    for (const char* text : WALKS) {
        const Walk walk = walk_of(text);
        const WalkTimeline timeline(walk);
        for (const LensName& lens : LENSES) {
            const std::vector<bool> differs = differing_frames(walk, lens.lens);
            for (long from = 0; from <= walk.frames + 1; from += from < 20 || from > walk.frames - 20 ? 1 : 613)
                for (const int direction : {1, -1})
                    ASSERT_EQ(next_difference(timeline, from, lens.lens, direction), plain_next(differs, from, direction))
                        << text << ", " << lens.name << ", from " << from << ", direction " << direction;
        }
    }
}

TEST(LensSearch, MarksEachPartWhereAFrameOfItDiffers)
{
    for (const char* text : WALKS) {
        const Walk walk = walk_of(text);
        const WalkTimeline timeline(walk);
        for (const LensName& lens : LENSES)
            for (const int parts : {1, 7, 400}) {
                const std::vector<bool> differs = differing_frames(walk, lens.lens);
                std::vector<bool> expected(static_cast<std::size_t>(parts), false);
                for (long k = 1; k <= walk.frames; ++k)
                    if (differs[static_cast<std::size_t>(k)]) expected[static_cast<std::size_t>((k - 1) * parts / walk.frames)] = true;
                const auto marks = difference_marks(timeline, lens.lens, parts);
                ASSERT_TRUE(marks.has_value());
                EXPECT_EQ(*marks, expected) << text << ", " << lens.name << ", " << parts << " parts";
            }
    }
}

// Up held for that many frames, appended piece by piece: GCC 12 warns, wrongly, of
// overlapping copies in "U" + a number.
Walk up_for(long frames)
{
    std::string text = "U";
    text += std::to_string(frames);
    return walk_of(text.c_str());
}

TEST(LensSearch, MarksNoWalkLongerThanItsMostNorNoParts)
{
    const WalkTimeline longest(up_for(LENS_MARKED_FRAMES));
    EXPECT_TRUE(difference_marks(longest, Lens::floating_point, 10).has_value());
    const WalkTimeline longer(up_for(LENS_MARKED_FRAMES + 1));
    EXPECT_FALSE(difference_marks(longer, Lens::floating_point, 10).has_value());
    EXPECT_FALSE(difference_marks(longest, Lens::floating_point, 0).has_value());
}

}  // namespace
