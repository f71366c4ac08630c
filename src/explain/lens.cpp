// The lenses' rules, one a lens for a column, and the frames, comparisons and counts made with them.
#include "explain/lens.h"

#include <cmath>
#include <cstdio>

#include "explain/cells_text.h"
#include "explain/float_view.h"
#include "explain/frame_steps.h"
#include "view/cast_ray.h"
#include "view/projection.h"
#include "world/fixed.h"
#include "world/motion.h"
#include "world/tables.h"

namespace {

// The row and column of the cell the program's grid walk stops at, for a ray from (x, y).
std::pair<int, int> program_cell(Fixed x, Fixed y, std::int16_t angle)
{
    std::int64_t last_row = 0, last_column = 0;
    grid_walk(x, y, angle, [&](std::int64_t row_start, std::int64_t column) {
        last_row = row_start / MAP_SIZE;
        last_column = column;
        return world_map[row_start + column];
    });
    return {static_cast<int>(last_row), static_cast<int>(last_column)};
}

// The length from the eye to a hit along the ray, 16.16 cells: the square root of the sum of
// the squares, rounded to the nearest.
Fixed ray_length(const RayHit& hit, Fixed x, Fixed y)
{
    const std::int64_t dx = hit.hit_x - x, dy = hit.hit_y - y;
    const std::int64_t square = dx * dx + dy * dy;
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(square)));
    while (root * root > square) --root;
    while ((root + 1) * (root + 1) <= square) ++root;
    if (square - root * root > (root + 1) * (root + 1) - square) ++root;
    return static_cast<Fixed>(root);
}

// What a frame under a lens is drawn from: where the program's move leaves the player and the
// program's columns from there, and where the lens leaves it with what the lens needs beside.
struct LensFrame {
    Lens lens;
    Player program_eye;       // after the frame's move, as the program moves
    Player lens_eye;          // after it as the lens moves: the no-slide lens alone differs
    ViewColumns program;      // the program's columns from program_eye
    std::optional<ViewColumns> moved;  // the no-slide lens: the program's columns from lens_eye,
                                       // where that is not program_eye
    std::span<const DdaRay> rays;  // the floating-point lens: each column's ray in double
};

LensFrame lens_frame(Lens lens, const LensMoment& moment)
{
    const Player program_eye = program_move(moment).start, at = lens_eye(lens, moment);
    LensFrame out{lens, program_eye, at, view_columns(program_eye), std::nullopt, {}};
    if (lens == Lens::no_slide && (at.x != program_eye.x || at.y != program_eye.y)) out.moved = view_columns(at);
    if (lens == Lens::floating_point) out.rays = float_rays_at(program_eye.heading);
    return out;
}

LensSpan span_of(const ViewColumn& v)
{
    return {v.hit.cell, in_cells(v.distance), v.height, v.top, v.bottom};
}

LensSpan span_of_height(int code, double distance, int height)
{
    const int top = span_top(height);
    return {code, distance, height, top, top + height};
}

Fixed along_view(const RayHit& hit, const Player& eye)
{
    return view_distance(hit, eye.x, eye.y, sin_table[eye.heading], cos_table[eye.heading]);
}

// Column c, 0..VIEW_COLUMNS - 1, as the program draws it.
LensSpan program_span(const LensFrame& frame, int c)
{
    return span_of(frame.program[static_cast<std::size_t>(c)]);
}

// Column c under the frame's lens, the one place each lens's rule is applied to a column: its
// span, or none where the rule leaves the program's own (no corner met, or the no-slide lens
// leaving the player where the program does).
[[gnu::always_inline]] inline std::optional<LensSpan> lens_change(const LensFrame& frame, int c)
{
    const ViewColumn& v = frame.program[static_cast<std::size_t>(c)];
    const Player& eye = frame.program_eye;
    switch (frame.lens) {
    case Lens::ray_length: {
        const Fixed length = ray_length(v.hit, eye.x, eye.y);
        return span_of_height(v.hit.cell, in_cells(length), wall_height(length));
    }
    case Lens::floating_point: {
        const DdaHit hit = float_dda(in_cells(eye.x), in_cells(eye.y), frame.rays[static_cast<std::size_t>(c)]);
        return span_of_height(hit.cell, hit.distance, float_height(hit.distance));
    }
    case Lens::corners: {
        const GeometricHit hit = geometric_walk(eye.x, eye.y, v.angle);
        if (!hit.corner) return std::nullopt;  // the program's walk exactly
        const Fixed distance = along_view(hit.hit, eye);
        return span_of_height(hit.hit.cell, in_cells(distance), wall_height(distance));
    }
    case Lens::no_slide:
        if (!frame.moved) return std::nullopt;
        return span_of((*frame.moved)[static_cast<std::size_t>(c)]);
    }
    return std::nullopt;
}

LensSpan lens_span(const LensFrame& frame, int c)
{
    return lens_change(frame, c).value_or(program_span(frame, c));
}

// The cell column c's ray stops at, row then column, in the program's frame or the lens's.
std::pair<int, int> program_cell_of(const LensFrame& frame, int c)
{
    return program_cell(frame.program_eye.x, frame.program_eye.y,
                                     frame.program[static_cast<std::size_t>(c)].angle);
}

std::pair<int, int> lens_cell_of(const LensFrame& frame, int c)
{
    const std::int16_t angle = frame.program[static_cast<std::size_t>(c)].angle;
    switch (frame.lens) {
    case Lens::floating_point: {
        const DdaHit hit = float_dda(in_cells(frame.program_eye.x), in_cells(frame.program_eye.y),
                                     frame.rays[static_cast<std::size_t>(c)]);
        return {hit.row, hit.column};
    }
    case Lens::corners: {
        const GeometricHit hit = geometric_walk(frame.program_eye.x, frame.program_eye.y, angle);
        return {hit.row, hit.column};
    }
    case Lens::ray_length: break;
    case Lens::no_slide: return program_cell(frame.lens_eye.x, frame.lens_eye.y, angle);
    }
    return program_cell_of(frame, c);
}

// Rows a span's first or last row moved by on screen between two spans, and whether their
// pixels differ at all.
int rows_apart(const LensSpan& a, const LensSpan& b)
{
    const auto clip = [](int row) { return row < 0 ? 0 : row > SCREEN_HEIGHT - 1 ? SCREEN_HEIGHT - 1 : row; };
    return std::max(std::abs(clip(a.top) - clip(b.top)), std::abs(clip(a.bottom) - clip(b.bottom)));
}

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

// Why column c differs under the frame's lens, from the two results' numbers.
std::string why_differs(const LensFrame& frame, int c, const LensColumn& p, const LensColumn& l)
{
    const Player& eye = frame.program_eye;
    switch (frame.lens) {
    case Lens::ray_length: {
        int off = column_ray_angle(c, eye.heading) - RAY_FULL_TURN / 360 * eye.heading;
        if (off > RAY_FULL_TURN / 2) off -= RAY_FULL_TURN;
        if (off < -RAY_FULL_TURN / 2) off += RAY_FULL_TURN;
        char degrees[16];
        std::snprintf(degrees, sizeof degrees, "%.1f", ray_degrees(std::abs(off)));
        return "Along the ray the wall is " + cells_text(l.distance) + " cells away, along the view direction " +
               cells_text(p.distance) + ": the ray is " + degrees + " degrees off the heading, so the view " +
               "direction's distance is the ray's times its cosine, and the wall is " + std::to_string(l.height) +
               " pixels high in place of " + std::to_string(p.height) + ".";
    }
    case Lens::floating_point:
        if (p.row != l.row || p.column != l.column)
            return "The crossing: in double precision the ray meets " + where(l) + ", the program's 16.16 walk " +
                   where(p) + ".";
        if (float_height(p.distance) != p.height)
            return "The division: at the same distance, " + cells_text(p.distance) + " cells, " + std::to_string(WALL_SCALE / FIXED_ONE) + " / distance is " +
                   std::to_string(p.height) + " in 16.16 and " + std::to_string(float_height(p.distance)) +
                   " in double.";
        return "The distance: " + cells_text(p.distance) + " cells in 16.16 (the tables' angles and two rounded "
               "products), " + cells_text(l.distance) + " in double, so " + std::to_string(p.height) + " and " +
               std::to_string(l.height) + " pixels.";
    case Lens::corners: {
        const GeometricHit hit = geometric_walk(eye.x, eye.y, frame.program[static_cast<std::size_t>(c)].angle);
        const std::string corner = hit.corner ? place_text(hit.corner->first, hit.corner->second) : "a grid corner";
        return "Its ray passes exactly through the grid corner " + corner + ": by the program's tie rule the walk " +
               "examines a cell beside the corner and meets " + where(p) + "; as geometry the ray enters the cell " +
               "beyond the corner and meets " + where(l) + ".";
    }
    case Lens::no_slide:
        return "The full step is blocked: sliding, the player is at " + place_text(eye.x, eye.y) +
               "; trying the full step alone it stays at " + place_text(frame.lens_eye.x, frame.lens_eye.y) +
               ", from where this column's ray meets " + where(l) + " in place of " + where(p) + ".";
    }
    return "";
}

}  // namespace

std::optional<Lens> lens_named(std::string_view name)
{
    for (const LensName& lens : LENSES)
        if (name == lens.name) return lens.lens;
    return std::nullopt;
}

GeometricHit geometric_walk(Fixed x, Fixed y, std::int16_t angle)
{
    // The program's slopes, each with the sign of the step along its own axis, never 0.
    const RaySlopes slopes = ray_slopes(angle);
    const auto column_slope = static_cast<Fixed>(slopes.column_slope);
    const auto row_slope = static_cast<Fixed>(slopes.row_slope);
    const int step_x = row_slope > 0 ? 1 : -1;
    const int step_y = column_slope > 0 ? 1 : -1;
    const Fixed first_x = step_x > 0 ? FIXED_ONE - place_in_cell(x) : place_in_cell(x);
    const Fixed first_y = step_y > 0 ? FIXED_ONE - place_in_cell(y) : place_in_cell(y);
    int next_column = cell_of(x) + step_x;
    int next_row = cell_of(y) + step_y;
    Fixed cross_y = y + fixed_mul(column_slope, first_x);
    Fixed cross_x = x + fixed_mul(row_slope, first_y);
    const auto column_goes_on = [&] { return step_y * (next_row - cell_of(cross_y)) > 0; };
    const auto row_goes_on = [&] { return step_x * (cell_of(cross_x) - next_column) < 0; };
    // The line into a cell: at its index times a cell going forward, one more going back.
    const auto line_of = [](int cell, int step) { return (step > 0 ? cell : cell + 1) * FIXED_ONE; };
    GeometricHit out{};
    bool column_walk = column_goes_on();
    for (;;) {
        if (column_walk) {
            int row = cell_of(cross_y);
            const bool corner = place_in_cell(cross_y) == 0;
            if (corner) {
                // Through the corner (the vertical line, y = cross_y): the cell beyond it on
                // both axes; the row walk steps past the same corner.
                row = step_y > 0 ? cell_of(cross_y) : cell_of(cross_y) - 1;
                if (!out.corner) out.corner = std::pair{line_of(next_column, step_x), cross_y};
            }
            const std::uint8_t cell = world_map[row * MAP_SIZE + next_column];
            if (cell != 0) {
                out.hit = {cell, line_of(next_column, step_x), cross_y};
                out.row = row;
                out.column = next_column;
                return out;
            }
            if (corner) {
                next_row = row + step_y;
                cross_x = line_of(next_column, step_x) + row_slope;
            }
            next_column += step_x;
            cross_y += column_slope;
            column_walk = column_goes_on();
        } else {
            int column = cell_of(cross_x);
            const bool corner = place_in_cell(cross_x) == 0;
            if (corner) {
                column = step_x > 0 ? cell_of(cross_x) : cell_of(cross_x) - 1;
                if (!out.corner) out.corner = std::pair{cross_x, line_of(next_row, step_y)};
            }
            const std::uint8_t cell = world_map[next_row * MAP_SIZE + column];
            if (cell != 0) {
                out.hit = {cell, cross_x, line_of(next_row, step_y)};
                out.row = next_row;
                out.column = column;
                return out;
            }
            if (corner) {
                next_column = column + step_x;
                cross_y = line_of(next_row, step_y) + column_slope;
            }
            next_row += step_y;
            cross_x += row_slope;
            column_walk = !row_goes_on();
        }
    }
}

// The moment after its frame's move, as the program moves the player: the next frame's start
// and remainder, the keys held on.
LensMoment program_move(const LensMoment& moment)
{
    LensMoment next = moment;
    move_player(next.start, next.remainder, moment.keys);
    return next;
}

// The same under the no-slide lens: the turn as the program turns, then only the full step of
// each held step; blocked, the player stays.
LensMoment no_slide_move(const LensMoment& moment)
{
    LensMoment next = moment;
    move_player(next.start, next.remainder, {.turn_left = moment.keys.turn_left, .turn_right = moment.keys.turn_right});
    Player& eye = next.start;
    for (const auto& [held, angle] : {std::pair{moment.keys.forward != 0, int{eye.heading}},
                                      std::pair{moment.keys.backward != 0, opposite_heading(eye.heading)}}) {
        if (!held) continue;
        Player probe = eye;
        const StepResult tried = step_player(probe, angle);
        if (position_is_free(tried.target_x, tried.target_y)) {
            eye.x = tried.target_x;
            eye.y = tried.target_y;
        }
    }
    return next;
}

// Where the player stands for a lens's frame: after the frame's move, as the program moves it
// but for the no-slide lens.
Player lens_eye(Lens lens, const LensMoment& moment)
{
    return (lens == Lens::no_slide ? no_slide_move(moment) : program_move(moment)).start;
}

LensPaths lens_paths(const LensMoment& moment, long frames)
{
    LensPaths out;
    LensMoment program = moment, lens = moment;
    for (long k = 0; k < frames; ++k) {
        program = program_move(program);
        lens = no_slide_move(lens);
        out.path.push_back(program.start);
        out.no_slide.push_back(lens.start);
    }
    return out;
}

// Every column of the frame under a lens, with its cell.
std::array<LensColumn, VIEW_COLUMNS> lens_columns(Lens lens, const LensMoment& moment)
{
    const LensFrame frame = lens_frame(lens, moment);
    std::array<LensColumn, VIEW_COLUMNS> out{};
    for (int c = 0; c < VIEW_COLUMNS; ++c) {
        const auto [row, column] = lens_cell_of(frame, c);
        out[static_cast<std::size_t>(c)] = {lens_span(frame, c), row, column};
    }
    return out;
}

LensComparison compare_lens(Lens lens, const LensMoment& moment)
{
    const LensFrame frame = lens_frame(lens, moment);
    LensComparison out{};
    for (int c = 0; c < VIEW_COLUMNS; ++c) {
        const LensSpan p = program_span(frame, c), l = lens_span(frame, c);
        out.program[static_cast<std::size_t>(c)] = p;
        out.lens[static_cast<std::size_t>(c)] = l;
        if (!spans_differ(p, l)) continue;
        out.rows = std::max(out.rows, rows_apart(p, l));
        const auto [program_row, program_column] = program_cell_of(frame, c);
        const auto [lens_row, lens_column] = lens_cell_of(frame, c);
        const LensColumn pc{p, program_row, program_column}, lc{l, lens_row, lens_column};
        out.differences.push_back({c, pc, lc, why_differs(frame, c, pc, lc)});
    }
    const auto count = out.differences.size();
    out.summary = count == 0 ? std::string("Under this lens the frame is the program's in every column: the rule changed "
                                           "makes no difference at this moment.")
                             : std::to_string(count) + (count == 1 ? " column differs" : " columns differ") +
                                   ", by at most " + std::to_string(out.rows) + (out.rows == 1 ? " row." : " rows.");
    return out;
}

LensCount count_lens(Lens lens, const LensMoment& moment)
{
    const LensFrame frame = lens_frame(lens, moment);
    LensCount out{0, 0};
    for (int c = 0; c < VIEW_COLUMNS; ++c) {
        const std::optional<LensSpan> l = lens_change(frame, c);
        if (!l) continue;
        const LensSpan p = program_span(frame, c);
        if (!spans_differ(p, *l)) continue;
        ++out.columns;
        out.rows = std::max(out.rows, rows_apart(p, *l));
    }
    return out;
}
