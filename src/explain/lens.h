// Lenses: the moment on show drawn by the program's own code with one rule changed, beside the
// frame the program draws, every column that differs accounted for with the two results and a
// sentence, from their numbers, saying why. Each lens is a row of LENSES: its name, its title,
// the rules it draws by (world/rules.h) and its words. A rule of the drawing changes the frame
// from where the program's move leaves the player; a rule of the motion moves the player again
// and draws the frame from where that leaves it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explain/ruled_view.h"
#include "view/view_columns.h"
#include "world/player_state.h"
#include "world/rules.h"
#include "world/world.h"

enum class Lens : std::uint8_t { ray_length, floating_point, corners, no_slide };

// What a lens's words for a column that differs are made from: the frame's input, where the
// program and the lens leave the player, the column, and its two results.
struct LensWhy {
    const FrameInput& input;
    const Player& program_eye;
    const Player& lens_eye;
    int column;  // 0..VIEW_COLUMNS - 1
    const LensColumn& program;
    const LensColumn& lens;
};

namespace lens_words {

std::string along_the_ray(const LensWhy& why);
std::string floating_point(const LensWhy& why);
std::string corners(const LensWhy& why);
std::string no_slide(const LensWhy& why);

}  // namespace lens_words

struct LensName {
    Lens lens;
    const char* name;   // as a link and the walk tool name it
    const char* title;  // as the page shows it
    Rules rules;        // what it draws by: this program's with one rule changed
    std::string (*why)(const LensWhy&);  // the sentence for a column that differs
};

// Every lens, in the order the page and the walk tool number them.
inline constexpr LensName LENSES[] = {
    {Lens::ray_length, "ray_length", "Distance along the ray", {.distance = Distance::along_ray}, lens_words::along_the_ray},
    {Lens::floating_point, "float", "Floating point", {.distance = Distance::floating_point}, lens_words::floating_point},
    {Lens::corners, "corners", "Corners as geometry", {.tie = Tie::corner}, lens_words::corners},
    {Lens::no_slide, "no_slide", "No slide", {.tries = Tries::none}, lens_words::no_slide},
};

constexpr bool lenses_in_order()
{
    for (std::size_t i = 0; i < std::size(LENSES); ++i)
        if (static_cast<std::size_t>(LENSES[i].lens) != i) return false;
    return true;
}
static_assert(lenses_in_order(), "LENSES lists every lens at its own number");

// A lens's row.
constexpr const LensName& lens_row(Lens lens)
{
    return LENSES[static_cast<std::size_t>(lens)];
}

std::optional<Lens> lens_named(std::string_view name);

// Every lens's name in order, as a sentence lists them: "ray_length, float, corners or no_slide".
std::string lens_names();

// The places a walk from a moment takes, frame by frame, its keys held on: the program's own
// (path) and the one where only the full step is tried (no_slide), the no-slide lens's two
// paths on the plan.
struct LensPaths {
    std::vector<Player> path, no_slide;
};

LensPaths lens_paths(const FrameInput& input, long frames);

// Every column of the frame under a lens, with its cell.
RuledColumns lens_columns(Lens lens, const FrameInput& input);

struct LensDifference {
    int column;       // 0..VIEW_COLUMNS - 1
    LensColumn program, lens;
    std::string why;  // a sentence from the two results' numbers
};

// The frame and the lens's frame, column by column: each column's span in both, the columns
// whose pixels differ (wall or span), the most rows any span moved by, and a sentence for each,
// or one saying that the lens differs from the program nowhere at this moment.
struct LensComparison {
    std::array<LensSpan, VIEW_COLUMNS> program, lens;
    std::vector<LensDifference> differences;
    int rows = 0;  // the largest difference, in rows, of a span's first or last row on screen
    std::string summary;
};

LensComparison compare_lens(Lens lens, const FrameInput& input);

// How many columns differ under a lens at a moment and by how many rows at most, as
// compare_lens finds them, without the cells and the words: what the walk tool prints for
// every frame of a walk, and what the page's search along a walk asks.
struct LensCount {
    int columns;
    int rows;
};

LensCount count_lens(Lens lens, const FrameInput& input);
