// The module's answers to the page, as page/answers.h writes them for its exports: each holds
// what the page reads from it by name, worked out here from the program's own code.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "page/answers.h"
#include "view/frame_hash.h"

namespace {

// Runs one of the page's writers on a fresh Json and returns the text it wrote. The arguments are
// forwarded, so a named variable reaches the writer as itself and not as a copy: that is how a
// test can look at a Walk after write_walk_reading has filled it.
template <typename Write, typename... Given>
std::string answered(Write write, Given&&... given)
{
    Json json;
    write(json, std::forward<Given>(given)...);
    return json.str();
}

// Counts matches that do not overlap, as each search resumes just past the last match. The part
// must not be empty: the search would then resume where it stood and never end.
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(Answers, TheMapIsEveryCellEmptyOrInItsWallsColour)
{
    int empty = 0;
    for (const std::uint8_t code : world_map) empty += code == 0;
    const std::string map = answered(write_map);
    // A flat list of n values has n - 1 commas, so the commas give the number of cells without
    // parsing the answer.
    EXPECT_EQ(count(map, ","), static_cast<std::size_t>(MAP_SIZE * MAP_SIZE - 1)) << map;
    EXPECT_EQ(count(map, "-1"), static_cast<std::size_t>(empty));
    EXPECT_NE(map.find(std::to_string(rgb_of(wall_colour(1, FIRST_COLOUR)))), std::string::npos);
}

TEST(Answers, ATextReadAsAWalkOrAMomentSaysWhatItIsOrWhereItIsWrong)
{
    Walk walk;
    // The runs come back in the walk's own spelling, capitals with commas between, and the frames
    // are the sum of the runs: 60 + 2 = 62.
    EXPECT_EQ(answered(write_walk_reading, "U60 l2", walk), R"({"frames":62,"runs":"U60,L2"})");
    EXPECT_EQ(walk.frames, 62) << "the walk read is kept for the replay";
    // Columns count from 1 and include the space: U, 6, 0 and the space take 1 to 4, so X is at 5.
    EXPECT_EQ(answered(write_walk_reading, "U60 X", walk), R"({"error":{"line":1,"column":5,"what":")" +
                                                                    std::string("an unknown key 'X': keys are U, D, L, R, or '.' for none\"}}"));
    EXPECT_EQ(answered(write_moment_reading, "557056,557056,90,-15"),
              R"({"moment":{"x":557056,"y":557056,"heading":90,"remainder":-15},"shown":"557056,557056,90,-15"})");
    // Here x and y are out of range as well as the heading, so the heading's phrase is looked for
    // anywhere in the list, not as the whole answer.
    const std::string wrong = answered(write_moment_reading, "1,2,400,0");
    EXPECT_NE(wrong.find(R"("problems":[)"), std::string::npos) << wrong;
    EXPECT_NE(wrong.find("has a heading of 400"), std::string::npos) << wrong;
}

TEST(Answers, TheTourIsEachStopWithItsMomentColumnAndKeys)
{
    const auto stops = tour_stops();
    const std::string tour = answered(write_tour, stops);
    EXPECT_EQ(count(tour, R"("name":)"), static_cast<std::size_t>(TOUR_STOPS));
    for (const TourStop& stop : stops) {
        // The fragment runs from the name through the part to x, so it matches only if the three
        // stand together in that order.
        const std::string expected = std::string(R"({"name":")") + stop.name + R"(","part":")" + stop.part + R"(","x":)" +
                                     std::to_string(stop.input.before.player.x);
        EXPECT_NE(tour.find(expected), std::string::npos) << stop.name << ": " << tour;
    }
    EXPECT_NE(tour.find(R"("keys":"L")"), std::string::npos) << "the turn's stop holds Left for its frame";
}

TEST(Answers, ALensComparisonHasTheNoSlidePathsAloneAmongTheLenses)
{
    const FrameInput at_start{START_STATE, {}};
    for (const LensName& lens : LENSES) {
        const std::string seen = answered(write_lens_comparison, lens.lens, at_start);
        EXPECT_EQ(count(seen, R"("program":[)"), 1u) << lens.name;
        // Comparing two truths checks both ways at once: the no_slide lens must have the list, and
        // every other lens must lack it.
        EXPECT_EQ(seen.find(R"("no_slide":[)") != std::string::npos, lens.lens == Lens::no_slide) << lens.name;
    }
}

// A port check as the module answers it: refused for a walk's text that is no walk, and the
// check's verdict for their lines.
std::string port_check(std::string_view walk_text, std::string_view name, std::string_view lines)
{
    Walk walk;
    WalkError error;
    // A walk that does not parse is answered here, before a PortCheck is made, so the lines are
    // never looked at.
    if (!parse_walk(walk_text, walk, error)) return answered(write_walk_refused, error);
    PortCheck check(walk, port_lines_name(name));
    return answered(write_port_verdict, check.check_text(lines), walk);
}

TEST(Answers, APortCheckOfAWalkThatIsNoneSaysWhereAndOfLinesTheToolsVerdict)
{
    EXPECT_EQ(port_check("U5 X", "yours", "1 00000000\n"),
              R"({"agrees":false,"said":"your walk, line 1, column 4: an unknown key 'X': keys are U, D, L, R, or '.' for none",)"
              R"("parting":null,"error":{"line":1,"column":4,"what":"an unknown key 'X': keys are U, D, L, R, or '.' for none"}})");
    // The one line a correct port would give for this walk: the frame's number, a space, and the
    // hash of the view after one forward move from the start state.
    const std::string agreed = port_check("U1", "yours", "1 " + hash_text(frame_hash(view_columns(
                                                                                 after_frame({START_STATE, {.forward = 1}}).player))));
    EXPECT_EQ(agreed, R"({"agrees":true,"said":"frame 1 agrees","parting":null})");
}

}  // namespace
