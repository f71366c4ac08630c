// Lenses: the moment on show drawn by the program's own code with one rule changed, beside the
// frame the program draws, every column that differs accounted for with the two results and a
// sentence, from their numbers, saying why. A frame lens changes the drawing (the distance
// along the ray, floating point, corners as geometry); the no-slide lens changes the motion
// (only the full step is tried) and draws the frame from where that leaves the player.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "view/cast_ray.h"
#include "view/view_columns.h"
#include "world/control_state.h"
#include "world/fixed.h"
#include "world/world.h"

enum class Lens : std::uint8_t { ray_length, floating_point, corners, no_slide };

struct LensName {
    Lens lens;
    const char* name;   // as a link and the walk tool name it
    const char* title;  // as the page shows it
};
constexpr LensName LENSES[] = {{Lens::ray_length, "ray_length", "Distance along the ray"},
                               {Lens::floating_point, "float", "Floating point"},
                               {Lens::corners, "corners", "Corners as geometry"},
                               {Lens::no_slide, "no_slide", "No slide"}};

std::optional<Lens> lens_named(std::string_view name);

// One column's span as a lens draws it: the wall's code, the distance (cells, as the lens
// measures it), the height (pixels, 0..MAX_WALL_HEIGHT) and the span's rows, top to top +
// height, as the program's columns hold them. Two frames differ in a column where their spans'
// pixels do.
struct LensSpan {
    int code;         // the wall's, 1..3
    double distance;  // cells
    int height;       // pixels
    int top, bottom;  // rows; the screen shows 0..SCREEN_HEIGHT - 1 of them
};

// A span with the cell its ray stops at, as the explanations name it.
struct LensColumn : LensSpan {
    int row, column;  // of the cell hit, 0..15
};

// The program's grid walk, plain, with corners as geometry: where a crossing lies exactly on a
// grid corner, the ray enters the cell diagonally beyond it, both walks stepping past the
// corner at once, where the program's tie rule examines a cell beside it. corner is set to
// the first such corner met, when there is one.
struct GeometricHit {
    RayHit hit;
    int row, column;
    std::optional<std::pair<Fixed, Fixed>> corner;  // 16.16 cells
};

GeometricHit geometric_walk(Fixed x, Fixed y, std::int16_t angle);

// A moment: the player and remainder a frame started from and the keys it sampled. The frame
// lenses draw from where the program's move left the player; the no-slide lens moves it again.
struct LensMoment {
    Player start;
    std::int16_t remainder;  // twentieths of a degree
    ControlState keys;
};

// The moment after its frame's move, as the program moves the player: the next frame's start
// and remainder, the keys held on.
LensMoment program_move(const LensMoment& moment);

// The same under the no-slide lens: the turn as the program turns, then only the full step of
// each held step; blocked, the player stays.
LensMoment no_slide_move(const LensMoment& moment);

// Where the player stands for a lens's frame: after the frame's move, as the program moves it
// but for the no-slide lens.
Player lens_eye(Lens lens, const LensMoment& moment);

// The places a walk from a moment takes, frame by frame, its keys held on: the program's own
// (path) and the one where only the full step is tried (no_slide), the no-slide lens's two
// paths on the plan.
struct LensPaths {
    std::vector<Player> path, no_slide;
};

LensPaths lens_paths(const LensMoment& moment, long frames);

// Every column of the frame under a lens, with its cell.
std::array<LensColumn, VIEW_COLUMNS> lens_columns(Lens lens, const LensMoment& moment);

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

LensComparison compare_lens(Lens lens, const LensMoment& moment);

// How many columns differ under a lens at a moment and by how many rows at most, as
// compare_lens finds them, without the cells and the words: what the walk tool prints for
// every frame of a walk, and what the page's search along a walk asks.
struct LensCount {
    int columns;
    int rows;
};

LensCount count_lens(Lens lens, const LensMoment& moment);
