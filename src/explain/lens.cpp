// The lenses' frames, comparisons and counts, and each lens's words.
#include "explain/lens.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "explain/cells_text.h"
#include "explain/float_view.h"
#include "view/cast_ray.h"
#include "view/projection.h"
#include "world/fixed.h"
#include "world/motion.h"
#include "world/tables.h"

namespace {

// What a frame under a lens is drawn from: where the program's move leaves the player and
// where the lens's rules leave it, and whether the lens's frame is the program's there.
struct LensFrame {
    // Refers to a row of the static LENSES table, so a LensFrame can be returned by value without
    // copying the rules.
    const LensName& row;
    Player program_eye;
    Player lens_eye;
    bool alike;  // the lens draws as the program does, from where the program stands
};

// Moves the player twice from the same input, by the program's rules and by the lens's. A lens
// that changes just the motion is alike whenever both moves end at the same place, for example
// when the full step was free.
LensFrame lens_frame(Lens lens, const FrameInput& input)
{
    const LensName& row = lens_row(lens);
    const Player program_eye = after_frame(input).player;
    const Player at = after_frame(input, row.rules).player;
    return {row, program_eye, at, draw_alike(row.rules, PROGRAM_RULES) && at == program_eye};
}

// Brings a column of the plain view into the form the lenses compare, so that count_lens can test
// it against a ruled column.
LensSpan span_of(const ViewColumn& v)
{
    return {v.hit.cell, in_cells(v.distance), v.height, v.top, v.bottom};
}

// Rows a span's first or last row moved by on screen between two spans, and whether their
// pixels differ at all.
int rows_apart(const LensSpan& a, const LensSpan& b)
{
    // Both ends are clipped to the visible rows before they are compared: tops of -20 and -5 both
    // become 0 and count as no difference, while tops of 10 and 12 are 2 rows apart.
    const auto clip = [](int row) { return row < 0 ? 0 : row > SCREEN_HEIGHT - 1 ? SCREEN_HEIGHT - 1 : row; };
    return std::max(std::abs(clip(a.top) - clip(b.top)), std::abs(clip(a.bottom) - clip(b.bottom)));
}

// Distance is left out of the test: columns with the same wall code and the same visible rows
// count as equal even when their distances are not.
bool spans_differ(const LensSpan& program, const LensSpan& lens)
{
    return program.code != lens.code || rows_apart(program, lens) > 0;
}

std::string where(const LensColumn& c)
{
    return "wall " + std::to_string(c.code) + " in row " + std::to_string(c.row) + ", column " +
           std::to_string(c.column) + " at " + cells_text(c.distance) + " cells, " + std::to_string(c.height) +
           " pixels high";
}

// Appended piece by piece: GCC 12 warns, wrongly, of overlapping copies in one chain of +.
std::string place_text(Fixed x, Fixed y)
{
    std::string out = "(";
    out.append(cells_text(in_cells(x))).append(", ").append(cells_text(in_cells(y))).append(")");
    return out;
}

}  // namespace

namespace lens_words {

std::string along_the_ray(const LensWhy& why)
{
    const Player& eye = why.program_eye;
    // The ray's angle less the heading's, in ray units. When the two lie on either side of 0
    // degrees the difference is a turn out: a ray at 10 with a heading of 350 gives -340, and
    // adding a full turn makes it 20.
    int off = column_ray_angle(why.column, eye.heading) - RAY_FULL_TURN / 360 * eye.heading;
    if (off > RAY_FULL_TURN / 2) off -= RAY_FULL_TURN;
    if (off < -RAY_FULL_TURN / 2) off += RAY_FULL_TURN;
    char degrees[16];
    std::snprintf(degrees, sizeof degrees, "%.1f", ray_degrees(std::abs(off)));
    const LensColumn &p = why.program, &l = why.lens;
    return "Along the ray the wall is " + cells_text(l.distance) + " cells away, along the view direction " +
           cells_text(p.distance) + ": the ray is " + degrees + " degrees off the heading, so the view " +
           "direction's distance is the ray's times its cosine, and the wall is " + std::to_string(l.height) +
           " pixels high in place of " + std::to_string(p.height) + ".";
}

// Names the first cause that holds of three. The cell is tested first because meeting another one
// changes the distance and the height too.
std::string floating_point(const LensWhy& why)
{
    const LensColumn &p = why.program, &l = why.lens;
    if (p.row != l.row || p.column != l.column)
        return "The crossing: in double precision the ray meets " + where(l) + ", the program's 16.16 walk " +
               where(p) + ".";
    // Gives the double division the program's own distance, so a height that differs here comes
    // from the division alone. A column whose distance differs as well is still put down to the
    // division.
    if (float_height(p.distance) != p.height)
        return "The division: at the same distance, " + cells_text(p.distance) + " cells, " +
               std::to_string(WALL_SCALE / FIXED_ONE) + " / distance is " + std::to_string(p.height) +
               " in 16.16 and " + std::to_string(float_height(p.distance)) + " in double.";
    return "The distance: " + cells_text(p.distance) + " cells in 16.16 (the tables' angles and two rounded "
           "products), " + cells_text(l.distance) + " in double, so " + std::to_string(p.height) + " and " +
           std::to_string(l.height) + " pixels.";
}

std::string corners(const LensWhy& why)
{
    // The first grid corner the ray meets as geometry walks it: a crossing on both kinds of line.
    const Player& eye = why.program_eye;
    std::optional<Crossing> corner;
    // Walks the ray again by the lens's tie rule to find the corner. The callback keeps the first
    // crossing with no fraction of a cell in x or in y, and still answers with the map's value for
    // the cell.
    grid_walk(
        eye.x, eye.y, column_ray_angle(why.column, eye.heading),
        [&](std::int64_t row_start, std::int64_t column, const Crossing& c) {
            if (!corner && place_in_cell(c.x) == 0 && place_in_cell(c.y) == 0) corner = c;
            return world_map[row_start + column];
        },
        lens_row(Lens::corners).rules);
    const std::string at = corner ? place_text(corner->x, corner->y) : "a grid corner";
    return "Its ray passes exactly through the grid corner " + at + ": by the program's tie rule the walk " +
           "examines a cell beside the corner and meets " + where(why.program) + "; as geometry the ray enters " +
           "the cell beyond the corner and meets " + where(why.lens) + ".";
}

// The columns differ here because the eyes do, so the sentence gives both places before the two
// walls.
std::string no_slide(const LensWhy& why)
{
    return "The full step is blocked: sliding, the player is at " + place_text(why.program_eye.x, why.program_eye.y) +
           "; trying the full step alone it stays at " + place_text(why.lens_eye.x, why.lens_eye.y) +
           ", from where this column's ray meets " + where(why.lens) + " in place of " + where(why.program) + ".";
}

}  // namespace lens_words

// The match is exact, so the floating point lens is found as "float" and not by its enumerator's
// name.
std::optional<Lens> lens_named(std::string_view name)
{
    for (const LensName& lens : LENSES)
        if (name == lens.name) return lens.lens;
    return std::nullopt;
}

std::string lens_names()
{
    std::string out;
    for (std::size_t i = 0; i < std::size(LENSES); ++i)
        out.append(i == 0 ? "" : i + 1 == std::size(LENSES) ? " or " : ", ").append(LENSES[i].name);
    return out;
}

// Each walk goes on from its own last state, remainder included, so one blocked step can keep the
// two apart afterwards. The starting place is in neither path: entry 0 is where the first frame
// leaves the player.
LensPaths lens_paths(const FrameInput& input, long frames)
{
    LensPaths out;
    PlayerState program = input.before, lens = input.before;
    for (long k = 0; k < frames; ++k) {
        program = after_frame({program, input.keys});
        lens = after_frame({lens, input.keys}, lens_row(Lens::no_slide).rules);
        out.path.push_back(program.player);
        out.no_slide.push_back(lens.player);
    }
    return out;
}

RuledColumns lens_columns(Lens lens, const FrameInput& input)
{
    const LensFrame frame = lens_frame(lens, input);
    // When the frames are alike, lens_eye equals program_eye, so drawing by PROGRAM_RULES gives
    // the program's own frame.
    return ruled_columns(frame.lens_eye, frame.alike ? PROGRAM_RULES : frame.row.rules);
}

LensComparison compare_lens(Lens lens, const FrameInput& input)
{
    const LensFrame frame = lens_frame(lens, input);
    const RuledColumns program = ruled_columns(frame.program_eye, PROGRAM_RULES);
    // An alike lens reuses the program's columns, so the loop finds no difference and the summary
    // says so.
    const RuledColumns lensed = frame.alike ? program : ruled_columns(frame.lens_eye, frame.row.rules);
    LensComparison out{};
    for (std::size_t c = 0; c < program.size(); ++c) {
        const LensColumn &p = program[c], &l = lensed[c];
        out.program[c] = p;
        out.lens[c] = l;
        if (!spans_differ(p, l)) continue;
        out.rows = std::max(out.rows, rows_apart(p, l));
        const int column = static_cast<int>(c);
        // LensWhy holds references to this call's locals, so the sentence is made at once and the
        // finished string is kept.
        out.differences.push_back(
            {column, p, l, frame.row.why({input, frame.program_eye, frame.lens_eye, column, p, l})});
    }
    // The rows can be 0 with columns listed, when a wall code changed but the visible rows did
    // not.
    const auto count = out.differences.size();
    out.summary = count == 0 ? std::string("Under this lens the frame is the program's in every column: the rule changed "
                                           "makes no difference at this moment.")
                             : std::to_string(count) + (count == 1 ? " column differs" : " columns differ") +
                                   ", by at most " + std::to_string(out.rows) + (out.rows == 1 ? " row." : " rows.");
    return out;
}

// Applies the same test as compare_lens, but takes the program's side from view_columns, so the
// two agree as long as that gives the spans ruled_columns gives under PROGRAM_RULES. Alike frames
// return zeros before anything is drawn.
LensCount count_lens(Lens lens, const FrameInput& input)
{
    const LensFrame frame = lens_frame(lens, input);
    LensCount out{0, 0};
    if (frame.alike) return out;
    const ViewColumns program = view_columns(frame.program_eye);
    const RuledColumns lensed = ruled_columns(frame.lens_eye, frame.row.rules);
    for (std::size_t c = 0; c < program.size(); ++c) {
        const LensSpan p = span_of(program[c]);
        if (!spans_differ(p, lensed[c])) continue;
        ++out.columns;
        out.rows = std::max(out.rows, rows_apart(p, lensed[c]));
    }
    return out;
}
